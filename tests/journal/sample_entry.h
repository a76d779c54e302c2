#pragma once

#include "journal/journal_entry.h"

#include <QDateTime>
#include <QString>

// The entry that the test writer records as its n-th, so that a test in another process knows every
// field it must find.
inline JournalEntry sampleEntry(int n)
{
    JournalEntry entry;
    entry.time = QDateTime(QDate(2026, 12, 16), QTime(14, 30, 5, 123), Qt::UTC).addSecs(n);
    entry.kind = ChangeKind::Adjustment;
    entry.customerId = QStringLiteral("C1001");
    entry.accountId = QStringLiteral("A5001");
    entry.customerName = QStringLiteral("Zoë Ångström-Łukasik");
    entry.points = 25 + n;
    entry.reason = QStringLiteral("Welcome bonus №%1 – café").arg(n);
    entry.outcome = ChangeOutcome::Pending;
    entry.balanceBefore = 1250;
    return entry;
}
