#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

// Statements on a journal connection. Every failure throws StorageError naming the journal file and
// what SQLite said; the journal holds no secret, so that text may be shown.

// What SQLite said, without Qt's words around it.
QString sqlReason(const QSqlError& error);

// Prepares and runs `sql` with `values` bound in order; the query is forward only.
QSqlQuery runSql(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

[[noreturn]] void throwOpenFailure(const QString& path, const QString& reason);
[[noreturn]] void throwUseFailure(const QString& path, const QString& reason);

// One write transaction: taken with BEGIN IMMEDIATE, so that a check and the write that depends on it
// hold together even against another connection to the file; rolled back unless committed.
class WriteTransaction final
{
    Q_DISABLE_COPY_MOVE(WriteTransaction)

public:
    explicit WriteTransaction(QSqlDatabase db);
    ~WriteTransaction();

    // Every query of the transaction must be finished or gone before this.
    void commit();

private:
    QSqlDatabase db;
    bool done = false;
};
