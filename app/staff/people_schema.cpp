#include "staff/people_schema.h"

#include "staff/people_sql.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// `name_key` is the name case-folded, so that two people cannot go by one name in different cases.
// `passcode` is libsodium's Argon2id string (salt and costs included), never the passcode. `failures`
// counts the wrong passcodes since the last right one; `wait_until` (UTC, ISO-8601 with milliseconds)
// is the end of the wait they started. `setting` holds whole numbers by name: the points limits, the
// idle minutes, and whether cashiers sign in at all.
const QStringList version1 = {
    QStringLiteral(R"(CREATE TABLE person (
        id TEXT PRIMARY KEY,
        name TEXT NOT NULL,
        name_key TEXT NOT NULL UNIQUE,
        role TEXT NOT NULL,
        passcode TEXT NOT NULL,
        active INTEGER NOT NULL,
        failures INTEGER NOT NULL DEFAULT 0,
        wait_until TEXT))"),
    QStringLiteral("CREATE TABLE setting (name TEXT PRIMARY KEY, value INTEGER NOT NULL)"),
};

int storedVersion(const QSqlDatabase& db)
{
    QSqlQuery query = runPeopleSql(db, QStringLiteral("PRAGMA user_version"));
    return query.next() ? query.value(0).toInt() : 0;
}

} // namespace

void preparePeopleSchema(const QSqlDatabase& db)
{
    if (storedVersion(db) == peopleSchemaVersion)
        return;
    PeopleTransaction transaction(db);
    const int version = storedVersion(db);
    if (version > peopleSchemaVersion)
        throwPeopleOpenFailure(
            db.databaseName(),
            QCoreApplication::translate("Staff", "it was written by a newer version (%1)").arg(version));
    if (version == 0) {
        for (const QString& statement : version1)
            runPeopleSql(db, statement);
    }
    runPeopleSql(db, QStringLiteral("PRAGMA user_version = %1").arg(peopleSchemaVersion));
    transaction.commit();
}
