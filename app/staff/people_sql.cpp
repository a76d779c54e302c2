/*
 * Runs SQL for the people file and turns a failed prepare or exec into a StorageError.
 * PeopleTransaction sends BEGIN and COMMIT through the same function, so a write lock that cannot
 * be had throws too.
 */
#include "staff/people_sql.h"

#include "failure/failure.h"

#include <QCoreApplication>
#include <QSqlError>

namespace {

QString reasonOf(const QSqlError& error)
{
    const QString database = error.databaseText();
    return database.isEmpty() ? error.text() : database;
}

} // namespace

QSqlQuery runPeopleSql(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throwPeopleUseFailure(db.databaseName(), reasonOf(query.lastError()));
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        throwPeopleUseFailure(db.databaseName(), reasonOf(query.lastError()));
    return query;
}

void throwPeopleOpenFailure(const QString& path, const QString& reason)
{
    // Both texts go into one arg() call, so a "%2" inside the path is not taken for a placeholder.
    throw StorageError(
        QCoreApplication::translate("Staff", "Could not open the people file %1: %2").arg(path, reason));
}

void throwPeopleUseFailure(const QString& path, const QString& reason)
{
    throw StorageError(QCoreApplication::translate("Staff", "Could not read or write the people file %1: %2")
                           .arg(path, reason));
}

PeopleTransaction::PeopleTransaction(QSqlDatabase db) : db(std::move(db))
{
    // The parameter has been moved from, hence `this->db`. If this throws, the destructor does not
    // run and no ROLLBACK is sent.
    runPeopleSql(this->db, QStringLiteral("BEGIN IMMEDIATE"));
}

PeopleTransaction::~PeopleTransaction()
{
    if (done)
        return;
    QSqlQuery rollback(db);
    // Nothing to report: the failure that ended the transaction early is on its way to the caller.
    rollback.exec(QStringLiteral("ROLLBACK"));
}

void PeopleTransaction::commit()
{
    runPeopleSql(db, QStringLiteral("COMMIT"));
    // Set after COMMIT has succeeded; when it throws, the destructor still rolls back.
    done = true;
}
