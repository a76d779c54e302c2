#pragma once

#include <QString>

// Readies the people file's place on disk before SQLite opens it. The folder is made readable by the
// user alone, also when it was there already (the file beside the journal holds the passcodes' hashes);
// the file is created empty with mode 0600 when missing; the file and SQLite's write-ahead log and
// shared-memory files, which take the file's mode, are narrowed to the user when found wider. Throws
// StorageError naming the file.
void preparePeopleFile(const QString& path);
