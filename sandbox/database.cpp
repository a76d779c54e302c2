/*
 * Runs SQL on one SQLite connection and turns failures into DatabaseError. Each Database registers
 * its connection with Qt under a fresh UUID and fetches it by that name for every statement, so
 * several can exist side by side. Reads, writes and transaction control all pass through run(). A
 * Transaction begins in its constructor and rolls back in its destructor unless commit() has
 * succeeded.
 */
#include "database.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QUuid>

namespace {

QSqlDatabase connection(const QString& name)
{
    // The false stops Qt from opening a closed connection again.
    return QSqlDatabase::database(name, false);
}

} // namespace

Database::Database(const QString& filePath)
    : connectionName(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(filePath);
    // A statement waits up to 5000 ms for another connection's lock before it fails.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        const QString text = db.lastError().text();
        // Qt wants no handle left when a connection is removed, so the error text is saved and the
        // handle cleared first.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw DatabaseError("cannot open the database " + filePath.toStdString() + ": " + text.toStdString());
    }
    // SQLite keeps this setting per connection, so it is made at each opening.
    run(QStringLiteral("PRAGMA foreign_keys = ON"));
    // Write-ahead logging lets readers (tests, a person with the sqlite3 shell) look in while it runs.
    run(QStringLiteral("PRAGMA journal_mode = WAL"));
}

Database::~Database()
{
    connection(connectionName).close();
    QSqlDatabase::removeDatabase(connectionName);
}

QSqlQuery Database::run(const QString& sql, const QVariantList& values) const
{
    QSqlQuery query(connection(connectionName));
    // Rows are not cached: callers can only step forward with next().
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw DatabaseError("cannot prepare a statement: " + query.lastError().text().toStdString());
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw DatabaseError("a statement failed: " + query.lastError().text().toStdString());
    return query;
}

std::optional<QVariant> Database::scalar(const QString& sql, const QVariantList& values) const
{
    QSqlQuery query = run(sql, values);
    // No row gives nullopt; a row holding NULL gives a null QVariant.
    if (!query.next())
        return std::nullopt;
    return query.value(0);
}

void Database::begin() const
{
    // IMMEDIATE takes the write lock at once, not at the first write, so what a transaction reads
    // stays true until it writes.
    run(QStringLiteral("BEGIN IMMEDIATE"));
}

void Database::commit() const
{
    run(QStringLiteral("COMMIT"));
}

void Database::rollback() const
{
    run(QStringLiteral("ROLLBACK"));
}

Transaction::Transaction(const Database& database) : database(database)
{
    database.begin();
}

Transaction::~Transaction()
{
    if (!open)
        return;
    try {
        database.rollback();
    } catch (const DatabaseError&) {
        // SQLite has already rolled back a transaction whose statement failed this way.
    }
}

void Transaction::commit()
{
    database.commit();
    // Reached only if COMMIT did not throw; otherwise the destructor still rolls back.
    open = false;
}
