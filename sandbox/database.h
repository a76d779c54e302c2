#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>
#include <stdexcept>

// A statement failed, or the database could not be opened. The text is the driver's, which never
// holds bound values.
class DatabaseError final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One SQLite connection, used from the thread that opened it. Every statement is prepared and takes
// its values as bound parameters.
class Database final
{
    Q_DISABLE_COPY_MOVE(Database)

public:
    explicit Database(const QString& filePath);
    ~Database();

    // Prepares `sql`, binds `values` to its "?" placeholders in order and runs it.
    QSqlQuery run(const QString& sql, const QVariantList& values = {}) const;

    // The first column of the first row; absent when there is no row.
    std::optional<QVariant> scalar(const QString& sql, const QVariantList& values = {}) const;

    void begin() const;
    void commit() const;
    void rollback() const;

private:
    QString connectionName;
};

// Rolls back unless committed, so that a refused or failed change leaves nothing behind.
class Transaction final
{
    Q_DISABLE_COPY_MOVE(Transaction)

public:
    explicit Transaction(const Database& database);
    ~Transaction();

    void commit();

private:
    const Database& database;
    bool open = true;
};
