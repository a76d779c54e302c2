/*
 * Runs a rewards service through SandboxProcess inside a temporary directory and lets a test steer
 * it from outside. Faults reach it through a file that is rewritten whole, reads go through one
 * database connection and writes through a second, named one. The constructor keeps an order:
 * fault file, process, both connections, and registration last, because that needs the running
 * service. Stopping and starting replace only the process, while the directory, the port number,
 * the credentials and the connections outlive it.
 */
#include "support/local_service.h"

#include "api/api.h"
#include "platform/storage/credential_store.h"
#include "support/task_runner.h"
#include "support/test_ca.h"

#include <QFile>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <stdexcept>

namespace {

// Relative to the temporary directory; the log that faultedRequests() reads has the same name with
// ".log" added.
const QString faultFile = QStringLiteral("faults");

} // namespace

// The UUID names the writing connection. Qt keeps connections in a process-wide registry where a
// second one added under the same name replaces the first, so each object needs a name of its own.
LocalService::LocalService(Pairing pairing, RequestLimit limit)
    : limit(limit), writer(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    if (!directory.isValid())
        throw std::runtime_error("cannot create a directory for the rewards service");
    // Puts an empty fault file in place before start() hands its path to the service.
    switchOff();
    start();
    // Kept as members because a later start() replaces the object that supplied them.
    email = service->dashboardEmail();
    password = service->dashboardPassword();
    reader = std::make_unique<DatabaseReader>(service->databaseFile());

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), writer);
    db.setDatabaseName(service->databaseFile());
    // The service uses the same file, so a statement that meets a lock retries for up to 5000 ms
    // before it fails.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        throw std::runtime_error("cannot open the service's database: " +
                                 db.lastError().text().toStdString());

    if (pairing == Pairing::Unregistered)
        return;
    // Created only after start() has pointed the client at this service; an object made earlier
    // would not be covered by that.
    const std::shared_ptr<API> api = API::create();
    if (!runTask(api->registerDesktop(QStringLiteral("Suite workstation"), email, password)))
        throw std::runtime_error("the rewards service refused the registration");
}

LocalService::~LocalService()
{
    // The handle is a temporary that is gone after this statement: removeDatabase() expects no
    // QSqlDatabase for the name to be in use. The `false` keeps the lookup from opening the
    // connection again.
    QSqlDatabase::database(writer, false).close();
    QSqlDatabase::removeDatabase(writer);
    reader.reset();
    service.reset();
    // An exception leaving a destructor would terminate the process, so a failed removal only
    // warns. Removal is tried whatever the pairing was.
    try {
        CredentialStore credentials(QStringLiteral("TallyGrove"));
        runTask(credentials.remove(QStringLiteral("TallyGrove_Secret")));
    } catch (const std::exception& error) {
        qWarning("could not remove the registration's secret: %s", error.what());
    }
}

// The SandboxProcess object stays, so members that go through `service` still have one to ask
// until start() replaces it.
void LocalService::stop()
{
    if (service->stop() != 0)
        throw std::runtime_error("the rewards service did not stop cleanly");
}

void LocalService::start()
{
    // Destroys the old object first: the assignment below would otherwise construct the new one
    // while the old one still existed, with the same directory and port.
    service.reset();
    service = std::make_unique<SandboxProcess>(
        directory.filePath(QStringLiteral("service")), std::chrono::milliseconds{},
        QStringList{QStringLiteral("--faults"), directory.filePath(faultFile)}, servicePort);
    // The port is 0 for the first start and the reported one afterwards: a service that came up on
    // 40123 is asked to use 40123 again.
    servicePort = service->port();
    pointClientHere();
}

void LocalService::pointClientHere() const
{
    service->pointClientHere();
    // Short writes "2500" into the environment of this process; Usual writes nothing here.
    if (limit == RequestLimit::Short)
        qputenv("TALLYGROVE_REQUEST_TIMEOUT_MS", QByteArray::number(qint64(shortRequestLimit.count())));
}

void LocalService::switchOn(const QString& word, const QString& mode, std::chrono::milliseconds delay)
{
    // The line replaces the whole file, which is what switches every other fault off. For
    // "adjustpoints" and "slow" with the default delay it reads "adjustpoints slow 6000".
    _writeFaults(word.toUtf8() + ' ' + mode.toUtf8() + ' ' + QByteArray::number(qint64(delay.count())) +
                 '\n');
}

void LocalService::switchOff()
{
    _writeFaults({});
}

int LocalService::faultedRequests(const QString& word) const
{
    QFile log(directory.filePath(faultFile + QStringLiteral(".log")));
    if (!log.open(QIODevice::ReadOnly))
        return 0;
    int count = 0;
    for (const QByteArray& line : log.readAll().split('\n')) {
        // The space before the word stops a longer word with the same ending from counting:
        // "points" does not match a line ending in " adjustpoints".
        if (line.endsWith(' ' + word.toUtf8()))
            ++count;
    }
    return count;
}

QVariant LocalService::query(const QString& sql, const QVariantList& values) const
{
    return reader->scalar(sql, values);
}

qint64 LocalService::balance(const QString& customerId) const
{
    // Without a row the invalid value converts to 0, so an unknown customer reads like an empty
    // account; holder() tells them apart.
    return query(QStringLiteral("SELECT a.points FROM account a JOIN customer c ON c.id = a.customer_id "
                                "WHERE c.customerid = ?"),
                 {customerId})
        .toLongLong();
}

QString LocalService::accountId(const QString& customerId) const
{
    return query(QStringLiteral("SELECT a.accountid FROM account a JOIN customer c ON c.id = a.customer_id "
                                "WHERE c.customerid = ?"),
                 {customerId})
        .toString();
}

AccountHolder LocalService::holder(const QString& customerId) const
{
    const AccountHolder found{
        customerId, accountId(customerId),
        query(QStringLiteral("SELECT firstname || ' ' || lastname FROM customer WHERE customerid = ?"),
              {customerId})
            .toString()};
    // In SQL, joining a NULL name part gives NULL, which arrives here as an empty string and is
    // refused too.
    if (found.accountId.isEmpty() || found.name.isEmpty())
        throw std::runtime_error("the rewards service holds no account for " + customerId.toStdString());
    return found;
}

qint64 LocalService::ledgerCount(const QString& reason) const
{
    return query(QStringLiteral("SELECT COUNT(*) FROM ledger WHERE reason = ?"), {reason}).toLongLong();
}

QString LocalService::grantReward(const QString& customerId, const QString& title, int points)
{
    // Numbers run on within this object: "M-suite-1", then "M-suite-2". A customer without an
    // account selects no row, so _write() throws, and that number stays used.
    const QString messageId = QStringLiteral("M-suite-%1").arg(++grants);
    _write(QStringLiteral("INSERT INTO message (account_id, messageid, title, shortbody, points) "
                          "SELECT a.id, ?, ?, 'Granted by a test.', ? FROM account a "
                          "JOIN customer c ON c.id = a.customer_id WHERE c.customerid = ?"),
           {messageId, title, points, customerId});
    return messageId;
}

void LocalService::addCustomer(const QString& customerId, const QString& firstname, const QString& lastname)
{
    // Selecting from `merchant` inserts one row per merchant, and _write() accepts exactly one.
    // The names are bound twice because the search column holds them joined in lower case: Ada
    // Byron becomes "ada byron".
    _write(QStringLiteral("INSERT INTO customer (merchant_id, customerid, firstname, lastname, email, "
                          "search_name, search_email, search_phone_digits) "
                          "SELECT id, ?, ?, ?, NULL, lower(? || ' ' || ?), '', '' FROM merchant"),
           {customerId, firstname, lastname, firstname, lastname});
}

QSslConfiguration LocalService::serverTls() const
{
    const QString folder = service->dataDirectory();
    return serverTlsConfiguration(folder + QStringLiteral("/server.pem"),
                                  folder + QStringLiteral("/server-key.pem"));
}

void LocalService::_writeFaults(const QByteArray& content)
{
    // commit() renames a finished temporary file over the old one, so a reader finds either the
    // old content or the new, not a part.
    QSaveFile file(directory.filePath(faultFile));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw std::runtime_error("cannot write the fault file");
}

void LocalService::_write(const QString& sql, const QVariantList& values)
{
    QSqlQuery statement(QSqlDatabase::database(writer, false));
    if (!statement.prepare(sql))
        throw std::runtime_error("cannot prepare: " + statement.lastError().text().toStdString());
    for (const QVariant& value : values)
        statement.addBindValue(value);
    // Requiring one changed row also catches an INSERT ... SELECT that ran without error but
    // matched nothing.
    if (!statement.exec() || statement.numRowsAffected() != 1)
        throw std::runtime_error("the service's database was not changed: " +
                                 statement.lastError().text().toStdString());
}
