#pragma once

#include <QSqlDatabase>

// The layout version this build writes, stored as SQLite's user_version. A file of a newer version
// than this build knows is refused rather than misread.
inline constexpr int peopleSchemaVersion = 1;

// Brings the people file on `db` to peopleSchemaVersion (creates it in a new file) in one transaction.
// Throws StorageError.
void preparePeopleSchema(const QSqlDatabase& db);
