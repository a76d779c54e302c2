/*
 * Runs one statement at a time, turning a failed prepare or execution into an exception through
 * throwUseFailure. WriteTransaction sends BEGIN and COMMIT through runSql, but ROLLBACK directly,
 * since its destructor must not throw. The done flag tells that destructor whether a rollback is
 * due.
 */
#include "journal/journal_sql.h"

#include "failure/failure.h"

#include <QCoreApplication>

QString sqlReason(const QSqlError& error)
{
    const QString database = error.databaseText();
    return database.isEmpty() ? error.text() : database;
}

QSqlQuery runSql(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throwUseFailure(db.databaseName(), sqlReason(query.lastError()));
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        throwUseFailure(db.databaseName(), sqlReason(query.lastError()));
    // Stands before the first row: the caller calls next() to read one.
    return query;
}

void throwOpenFailure(const QString& path, const QString& reason)
{
    throw StorageError(QCoreApplication::translate("Journal", "Could not open the activity journal %1: %2")
                           .arg(path, reason));
}

void throwUseFailure(const QString& path, const QString& reason)
{
    throw StorageError(
        QCoreApplication::translate("Journal", "Could not read or write the activity journal %1: %2")
            .arg(path, reason));
}

WriteTransaction::WriteTransaction(QSqlDatabase db) : db(std::move(db))
{
    // The parameter hides the member and has been moved from, so the member needs this->.
    runSql(this->db, QStringLiteral("BEGIN IMMEDIATE"));
}

WriteTransaction::~WriteTransaction()
{
    if (done)
        return;
    QSqlQuery rollback(db);
    // Nothing to report: the failure that ended the transaction early is on its way to the caller.
    rollback.exec(QStringLiteral("ROLLBACK"));
}

void WriteTransaction::commit()
{
    runSql(db, QStringLiteral("COMMIT"));
    // Set only after COMMIT succeeded: when it throws, the destructor still rolls back.
    done = true;
}
