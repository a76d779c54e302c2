#pragma once

#include "journal/journal_entry.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <vector>

// A day's journal entries as a CSV file (RFC 4180) that a spreadsheet opens as the same rows: a header
// row, one record per entry in the order given, CRLF line ends, UTF-8 behind a byte order mark so that
// accented names read right. Dates and times are written as yyyy-MM-dd and HH:mm:ss in local time,
// points and balances as plain numbers.
class DayCsv final
{
    Q_DECLARE_TR_FUNCTIONS(DayCsv)

public:
    static QByteArray of(const std::vector<JournalEntry>& entries);

    // Writes the file at `path` whole or not at all, readable by the user alone (mode 0600); throws
    // StorageError when it cannot.
    static void write(const std::vector<JournalEntry>& entries, const QString& path);

    // One text field: quoted when it holds a comma, a quote or a line break, quotes doubled. A text a
    // spreadsheet would take for a formula (starting with =, +, -, @, a tab or a carriage return) gets
    // a leading apostrophe, so that it opens as the text it is.
    static QString textField(const QString& text);

private:
    static QString _kind(ChangeKind kind);
};
