#include "journal/journal_schema.h"

#include "journal/journal_sql.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// Times are UTC in ISO-8601 with milliseconds, so that they sort as text. `day` is the local date the
// entry was recorded on: a shop's day is the one its clock showed. `reverses` names the entry this one
// reverses; an entry is reversed by at most one entry that may still reach the service, which the
// unique partial index holds even against another process.
const QStringList version1 = {
    QStringLiteral(R"(CREATE TABLE entry (
        id INTEGER PRIMARY KEY,
        time TEXT NOT NULL,
        day TEXT NOT NULL,
        kind TEXT NOT NULL,
        customer_id TEXT NOT NULL,
        account_id TEXT NOT NULL,
        customer_name TEXT NOT NULL,
        points INTEGER NOT NULL,
        reason TEXT NOT NULL,
        reward_title TEXT NOT NULL,
        message_id TEXT NOT NULL,
        outcome TEXT NOT NULL,
        balance_before INTEGER,
        balance_after INTEGER,
        reverses INTEGER))"),
    QStringLiteral("CREATE INDEX entry_by_day ON entry (day, time)"),
    QStringLiteral("CREATE INDEX entry_by_time ON entry (time)"),
    QStringLiteral("CREATE INDEX entry_unsettled ON entry (customer_id, id) "
                   "WHERE outcome IN ('pending', 'unknown')"),
    QStringLiteral("CREATE INDEX entry_waiting ON entry (id) WHERE outcome = 'waiting'"),
    QStringLiteral("CREATE UNIQUE INDEX entry_reversal ON entry (reverses) WHERE reverses IS NOT NULL "
                   "AND outcome IN ('pending', 'applied', 'unknown', 'applied-after-read-back', 'waiting')"),
};

int storedVersion(const QSqlDatabase& db)
{
    QSqlQuery query = runSql(db, QStringLiteral("PRAGMA user_version"));
    return query.next() ? query.value(0).toInt() : 0;
}

} // namespace

void prepareJournalSchema(const QSqlDatabase& db)
{
    // Most openings find the file current: they read and write nothing more.
    if (storedVersion(db) == journalSchemaVersion)
        return;
    WriteTransaction transaction(db);
    const int version = storedVersion(db);
    if (version > journalSchemaVersion)
        throwOpenFailure(
            db.databaseName(),
            QCoreApplication::translate("Journal", "it was written by a newer version (%1)").arg(version));
    if (version == 0) {
        for (const QString& statement : version1)
            runSql(db, statement);
    }
    runSql(db, QStringLiteral("PRAGMA user_version = %1").arg(journalSchemaVersion));
    transaction.commit();
}
