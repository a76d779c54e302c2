#pragma once

// The changes the suites write into a journal before the code under test reads it, as the counter
// itself records them.

#include "journal/journal_entry.h"
#include "support/account_holder.h"

#include <QDateTime>
#include <QString>

// An adjustment of `points` (negative removes) for `holder`, with its reason and outcome, asked for at
// `time` (now, when not valid); a test sets any other field on what it returns.
inline JournalEntry pointsChange(const AccountHolder& holder, qint64 points, const QString& reason,
                                 ChangeOutcome outcome = ChangeOutcome::Applied, const QDateTime& time = {})
{
    JournalEntry entry;
    entry.time = time.isValid() ? time : QDateTime::currentDateTimeUtc();
    entry.kind = ChangeKind::Adjustment;
    entry.customerId = holder.customerId;
    entry.accountId = holder.accountId;
    entry.customerName = holder.name;
    entry.points = points;
    entry.reason = reason;
    entry.outcome = outcome;
    return entry;
}
