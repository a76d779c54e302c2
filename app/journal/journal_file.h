#pragma once

#include <QString>

// Readies the journal's place on disk before SQLite opens it: the folder (made readable by the user
// alone when this creates it) and the file, created empty with mode 0600 when missing. SQLite gives
// its write-ahead log and shared-memory files the mode of the database file; files left wider by an
// older version are narrowed. Throws StorageError naming the file.
void prepareJournalFile(const QString& path);
