/*
 * Reads single values from a SQLite database while the service may be writing to it, and searches
 * its raw files for a text. The constructor opens a connection under a random name, scalar() finds
 * it again by that name, and the destructor closes and unregisters it. The file search uses no
 * connection.
 */
#include "sandbox/database_reader.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <stdexcept>

DatabaseReader::DatabaseReader(const QString& filePath)
    : connectionName(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(filePath);
    // A locked database is retried for up to five seconds before a statement fails.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        throw std::runtime_error("cannot open the database: " + db.lastError().text().toStdString());
}

DatabaseReader::~DatabaseReader()
{
    // The handle is a temporary, so none is left when the connection is removed, as Qt requires.
    QSqlDatabase::database(connectionName, false).close();
    QSqlDatabase::removeDatabase(connectionName);
}

QVariant DatabaseReader::scalar(const QString& sql, const QVariantList& values) const
{
    QSqlQuery query(QSqlDatabase::database(connectionName, false));
    if (!query.prepare(sql))
        throw std::runtime_error("cannot prepare: " + query.lastError().text().toStdString());
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw std::runtime_error("statement failed: " + query.lastError().text().toStdString());
    return query.next() ? query.value(0) : QVariant();
}

bool databaseFilesContain(const QString& databaseFile, const QString& text)
{
    // Recent changes may still be only in the write-ahead log. Files that cannot be opened are
    // skipped.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        QFile file(databaseFile + suffix);
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8()))
            return true;
    }
    return false;
}
