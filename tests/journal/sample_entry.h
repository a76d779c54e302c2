#pragma once

#include "journal/journal_entry.h"
#include "support/journal_entries.h"

#include <QDateTime>
#include <QString>

// The entry that the test writer records as its n-th, so that a test in another process knows every
// field it must find.
inline JournalEntry sampleEntry(int n)
{
    const AccountHolder holder{QStringLiteral("C1001"), QStringLiteral("A5001"),
                               QStringLiteral("Zoë Ångström-Łukasik")};
    JournalEntry entry = pointsChange(
        holder, 25 + n, QStringLiteral("Welcome bonus №%1 – café").arg(n), ChangeOutcome::Pending,
        QDateTime(QDate(2026, 12, 16), QTime(14, 30, 5, 123), Qt::UTC).addSecs(n));
    entry.balanceBefore = 1250;
    return entry;
}
