#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

// Statements on a connection to the people file. Every failure throws StorageError naming the file and
// what SQLite said, never a value: no passcode hash reaches a message.

// Prepares and runs `sql` with `values` bound in order; the query is forward only.
QSqlQuery runPeopleSql(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

[[noreturn]] void throwPeopleOpenFailure(const QString& path, const QString& reason);
[[noreturn]] void throwPeopleUseFailure(const QString& path, const QString& reason);

// One write transaction, taken with BEGIN IMMEDIATE so that a check and the write that depends on it
// hold together also against another process; rolled back unless committed.
class PeopleTransaction final
{
    Q_DISABLE_COPY_MOVE(PeopleTransaction)

public:
    explicit PeopleTransaction(QSqlDatabase db);
    ~PeopleTransaction();

    // Every query of the transaction must be finished or gone before this.
    void commit();

private:
    QSqlDatabase db;
    bool done = false;
};
