/*
 * Holds the SQLite statements that build the database and reads back the number that marks it as
 * built. Workstations, customers and catalogue rewards belong to a merchant. A customer has at
 * most one account, because account.customer_id is UNIQUE, and ledger entries, messages and
 * enrollments hang on that account. customerid is unique per merchant without regard to ASCII
 * case, so "c1001" and "C1001" cannot both exist. The current balance is account.points, where the
 * CHECK refuses a negative value, while each ledger row records the balance after its own change.
 */
#include "schema.h"

#include "database.h"

#include <QStringList>

namespace {

// Workstation secrets, enrollment codes and enrollment secrets are kept only as SHA-256 digests;
// the dashboard password only as a salted PBKDF2 digest.
const QStringList statements = {
    QStringLiteral(R"(CREATE TABLE merchant (
        id INTEGER PRIMARY KEY,
        schema TEXT NOT NULL UNIQUE,
        business_name TEXT NOT NULL,
        email TEXT NOT NULL UNIQUE COLLATE NOCASE,
        password_salt BLOB NOT NULL,
        password_hash BLOB NOT NULL,
        password_iterations INTEGER NOT NULL))"),
    QStringLiteral(R"(CREATE TABLE workstation (
        id INTEGER PRIMARY KEY,
        merchant_id INTEGER NOT NULL REFERENCES merchant(id),
        machine TEXT NOT NULL,
        description TEXT NOT NULL,
        secret_hash BLOB NOT NULL,
        registered_at TEXT NOT NULL,
        UNIQUE (merchant_id, machine)))"),
    QStringLiteral(R"(CREATE TABLE customer (
        id INTEGER PRIMARY KEY,
        merchant_id INTEGER NOT NULL REFERENCES merchant(id),
        customerid TEXT NOT NULL COLLATE NOCASE,
        firstname TEXT NOT NULL,
        lastname TEXT NOT NULL,
        email TEXT,
        phone1 TEXT NOT NULL DEFAULT '',
        phone2 TEXT NOT NULL DEFAULT '',
        birthdate TEXT,
        devices INTEGER NOT NULL DEFAULT 0,
        search_name TEXT NOT NULL,
        search_email TEXT NOT NULL,
        search_phone_digits TEXT NOT NULL,
        UNIQUE (merchant_id, customerid)))"),
    QStringLiteral(R"(CREATE TABLE account (
        id INTEGER PRIMARY KEY,
        customer_id INTEGER NOT NULL UNIQUE REFERENCES customer(id),
        accountid TEXT NOT NULL UNIQUE COLLATE NOCASE,
        points INTEGER NOT NULL DEFAULT 0 CHECK (points >= 0),
        enrolled_at TEXT NOT NULL))"),
    QStringLiteral(R"(CREATE TABLE enrollment (
        id INTEGER PRIMARY KEY,
        account_id INTEGER NOT NULL REFERENCES account(id),
        workstation_id INTEGER REFERENCES workstation(id),
        code_hash BLOB NOT NULL,
        secret_hash BLOB NOT NULL,
        created_at TEXT NOT NULL))"),
    QStringLiteral(R"(CREATE TABLE ledger (
        id INTEGER PRIMARY KEY,
        account_id INTEGER NOT NULL REFERENCES account(id),
        workstation_id INTEGER REFERENCES workstation(id),
        points INTEGER NOT NULL,
        reason TEXT NOT NULL,
        balance_after INTEGER NOT NULL,
        created_at TEXT NOT NULL))"),
    QStringLiteral(R"(CREATE TABLE reward (
        id INTEGER PRIMARY KEY,
        merchant_id INTEGER NOT NULL REFERENCES merchant(id),
        title TEXT NOT NULL,
        points INTEGER NOT NULL,
        position INTEGER NOT NULL))"),
    QStringLiteral(R"(CREATE TABLE message (
        id INTEGER PRIMARY KEY,
        account_id INTEGER NOT NULL REFERENCES account(id),
        messageid TEXT NOT NULL UNIQUE COLLATE NOCASE,
        title TEXT NOT NULL,
        shortbody TEXT NOT NULL,
        points INTEGER NOT NULL,
        expires_at TEXT,
        redeemed_at TEXT,
        redeemed_by INTEGER REFERENCES workstation(id)))"),
    QStringLiteral(R"(CREATE TABLE purchase (
        id INTEGER PRIMARY KEY,
        customer_id INTEGER NOT NULL REFERENCES customer(id),
        finishdate TEXT NOT NULL,
        description TEXT NOT NULL))"),
    QStringLiteral(R"(CREATE TABLE integration (
        id INTEGER PRIMARY KEY,
        name TEXT NOT NULL UNIQUE COLLATE NOCASE,
        position INTEGER NOT NULL))"),
    QStringLiteral(R"(CREATE TABLE integration_value (
        integration_id INTEGER NOT NULL REFERENCES integration(id),
        name TEXT NOT NULL,
        value TEXT NOT NULL,
        position INTEGER NOT NULL,
        PRIMARY KEY (integration_id, name)))"),
    QStringLiteral("CREATE INDEX ledger_by_account ON ledger (account_id)"),
    QStringLiteral("CREATE INDEX message_by_account ON message (account_id)"),
    QStringLiteral("CREATE INDEX purchase_by_customer ON purchase (customer_id, finishdate)"),
    QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion),
};

} // namespace

int storedSchemaVersion(const Database& database)
{
    // SQLite keeps user_version in the database header and reports 0 until it is set, so a new
    // file gives 0 and one built by createSchema() gives 1. The fallback treats a query without a
    // result as 0 too.
    return database.scalar(QStringLiteral("PRAGMA user_version")).value_or(QVariant(0)).toInt();
}

// Expects an empty database: the statements have no IF NOT EXISTS, so SQLite refuses the first
// CREATE TABLE when the schema is already there. Tables and user_version both roll back with a
// transaction in SQLite, so after a failure half-way and a rollback the version is 0 again.
void createSchema(const Database& database)
{
    // The list order matters: an index needs its table, and the version comes last, after
    // everything it stands for.
    for (const QString& statement : statements)
        database.run(statement);
}
