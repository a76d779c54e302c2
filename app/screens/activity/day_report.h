#pragma once

#include "journal/journal.h"
#include "services/day_slip.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <vector>

// The day's figures and changes as the cashier reads them, on screen and on the end-of-day slip.
class DayReport final
{
    Q_DECLARE_TR_FUNCTIONS(DayReport)

public:
    // Points added and removed, rewards redeemed, customers enrolled, changes still unknown (flagged
    // when there are any) and changes waiting to be sent.
    static QList<DaySlipFigure> figures(const DayTotals& totals);
    // What the cashier should do about the changes still unknown; empty when there are none.
    static QString warning(const DayTotals& totals);
    // The slip of `day`, printed at `printedAt`.
    static DaySlip slip(QDate day, const DayTotals& totals, const std::vector<JournalEntry>& entries,
                        const QDateTime& printedAt);

private:
    // The outcome, and the balance after the change when it is known.
    static QString _outcomeLine(const JournalEntry& entry);
};
