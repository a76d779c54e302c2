#pragma once

#include <QSqlDatabase>

// The layout version this build writes, stored as SQLite's user_version. A later version migrates
// from it; a file of a newer version than this build knows is refused rather than misread.
inline constexpr int journalSchemaVersion = 1;

// Brings the journal on `db` to journalSchemaVersion (creates it in a new file) in one transaction, so
// that several connections opening a new file at once create it once. Throws StorageError.
void prepareJournalSchema(const QSqlDatabase& db);
