#pragma once

#include <QString>

// Readies the journal's place on disk before SQLite opens it: the folder, readable by the user alone
// (mode 0700), and the file, created empty with mode 0600 when missing. SQLite gives its write-ahead
// log and shared-memory files the mode of the database file. A folder or files found wider are
// narrowed; a folder that is not the user's, or that users share on purpose (sticky, as /tmp), is left
// as it is. Throws StorageError naming the file.
void prepareJournalFile(const QString& path);
