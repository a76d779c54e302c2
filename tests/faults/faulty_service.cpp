/*
 * Runs a rewards service in a temporary directory and steers it from outside through two files:
 * the fault file, which is rewritten to choose the fault, and the service's own database. The
 * constructor writes an empty fault file, starts the service, points the client at it, opens the
 * database and only then registers the workstation. Reads go through `reader`, while changes go
 * through a second SQLite connection, named by `writer`, and must touch exactly one row.
 */
#include "faults/faulty_service.h"

#include "api/api.h"
#include "platform/storage/credential_store.h"
#include "support/task_runner.h"

#include <QFile>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <stdexcept>

namespace {

const QString faultFile = QStringLiteral("faults");

} // namespace

// Qt keeps connection names for the whole process, so a fresh UUID keeps this object's connection
// apart from others.
FaultyService::FaultyService(Pairing pairing) : writer(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    if (!directory.isValid())
        throw std::runtime_error("cannot create a directory for the rewards service");
    // The fault file has to exist, with no fault in it, before its path is handed to the service.
    switchOff();
    service = std::make_unique<SandboxProcess>(
        directory.filePath(QStringLiteral("service")), std::chrono::milliseconds{},
        QStringList{QStringLiteral("--faults"), directory.filePath(faultFile)});
    // The address and the time limit are set before API::create() below, so that the registration
    // already runs with them.
    service->pointClientHere();
    qputenv("TALLYGROVE_REQUEST_TIMEOUT_MS", QByteArray::number(qint64(requestLimit.count())));
    email = service->dashboardEmail();
    password = service->dashboardPassword();
    reader = std::make_unique<DatabaseReader>(service->databaseFile());

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), writer);
    db.setDatabaseName(service->databaseFile());
    // The service works on the same file, so a statement here waits up to five seconds for a lock
    // instead of failing at once.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        throw std::runtime_error("cannot open the service's database: " +
                                 db.lastError().text().toStdString());

    // Without registration the object is still complete: the service runs, and faults and database
    // access work.
    if (pairing == Pairing::Unregistered)
        return;
    const std::shared_ptr<API> api = API::create();
    if (!runTask(api->registerDesktop(QStringLiteral("Fault suite"), email, password)))
        throw std::runtime_error("the rewards service refused the registration");
}

FaultyService::~FaultyService()
{
    // The temporary handle is gone at the end of this statement; removeDatabase() needs that,
    // since no handle to the connection may be left in use.
    QSqlDatabase::database(writer, false).close();
    QSqlDatabase::removeDatabase(writer);
    // An exception must not leave a destructor, as that would end the process, so a failed removal
    // is only logged.
    try {
        CredentialStore credentials(QStringLiteral("TallyGrove"));
        runTask(credentials.remove(QStringLiteral("TallyGrove_Secret")));
    } catch (const std::exception& error) {
        qWarning("could not remove the registration's secret: %s", error.what());
    }
}

void FaultyService::switchOn(const QString& word, const QString& mode, std::chrono::milliseconds delay)
{
    // commit() puts the new file in place of the old in one step, so a reader never meets a
    // half-written line. Since the whole content is replaced, one fault at most is on:
    // switchOn("adjustpoints", "slow") leaves the single line "adjustpoints slow 6000".
    QSaveFile file(directory.filePath(faultFile));
    const QByteArray line =
        word.toUtf8() + ' ' + mode.toUtf8() + ' ' + QByteArray::number(qint64(delay.count()));
    if (!file.open(QIODevice::WriteOnly) || file.write(line + '\n') < 0 || !file.commit())
        throw std::runtime_error("cannot write the fault file");
}

void FaultyService::switchOff()
{
    QSaveFile file(directory.filePath(faultFile));
    if (!file.open(QIODevice::WriteOnly) || !file.commit())
        throw std::runtime_error("cannot write the fault file");
}

int FaultyService::faultedRequests(const QString& word) const
{
    QFile log(directory.filePath(faultFile + QStringLiteral(".log")));
    // No log file counts as no faulted request.
    if (!log.open(QIODevice::ReadOnly))
        return 0;
    int count = 0;
    for (const QByteArray& line : log.readAll().split('\n')) {
        // The leading space makes the whole last word match: "points" does not count a line ending
        // in " adjustpoints".
        if (line.endsWith(' ' + word.toUtf8()))
            ++count;
    }
    return count;
}

QVariant FaultyService::query(const QString& sql, const QVariantList& values) const
{
    return reader->scalar(sql, values);
}

qint64 FaultyService::balance(const QString& customerId) const
{
    // Without an account there is no row and the result is 0, the same as for an empty balance.
    return query(QStringLiteral("SELECT a.points FROM account a JOIN customer c ON c.id = a.customer_id "
                                "WHERE c.customerid = ?"),
                 {customerId})
        .toLongLong();
}

QString FaultyService::accountId(const QString& customerId) const
{
    return query(QStringLiteral("SELECT a.accountid FROM account a JOIN customer c ON c.id = a.customer_id "
                                "WHERE c.customerid = ?"),
                 {customerId})
        .toString();
}

QString FaultyService::grantReward(const QString& customerId, const QString& title, int points)
{
    // The counter goes up before use, so the first reward is M-fault-1 and each later one from
    // this object gets a new identifier.
    const QString messageId = QStringLiteral("M-fault-%1").arg(++grants);
    // The account is looked up by the INSERT itself: a customer without one yields no row, and
    // _write throws.
    _write(QStringLiteral("INSERT INTO message (account_id, messageid, title, shortbody, points) "
                          "SELECT a.id, ?, ?, 'Granted by the fault suite.', ? FROM account a "
                          "JOIN customer c ON c.id = a.customer_id WHERE c.customerid = ?"),
           {messageId, title, points, customerId});
    return messageId;
}

void FaultyService::addCustomer(const QString& customerId, const QString& firstname, const QString& lastname)
{
    // The row takes its merchant from the SELECT, which must find exactly one. The names are bound
    // twice, the second time for search_name: "Ada" and "Lovelace" give "ada lovelace".
    _write(QStringLiteral("INSERT INTO customer (merchant_id, customerid, firstname, lastname, email, "
                          "search_name, search_email, search_phone_digits) "
                          "SELECT id, ?, ?, ?, NULL, lower(? || ' ' || ?), '', '' FROM merchant"),
           {customerId, firstname, lastname, firstname, lastname});
}

void FaultyService::_write(const QString& sql, const QVariantList& values)
{
    QSqlQuery statement(QSqlDatabase::database(writer, false));
    if (!statement.prepare(sql))
        throw std::runtime_error("cannot prepare: " + statement.lastError().text().toStdString());
    for (const QVariant& value : values)
        statement.addBindValue(value);
    // A statement that runs but matches nothing is an error too, so a test cannot go on with data
    // that was never written.
    if (!statement.exec() || statement.numRowsAffected() != 1)
        throw std::runtime_error("the service's database was not changed: " +
                                 statement.lastError().text().toStdString());
}
