/*
 * Assembles the day slip from totals and entries it is handed; it reads no journal and does no
 * printing. slip calls figures and warning for the upper part, then adds one row per entry with
 * wording from ActivityTexts.
 */
#include "screens/activity/day_report.h"

#include "screens/activity/activity_texts.h"

#include <QLocale>

QList<DaySlipFigure> DayReport::figures(const DayTotals& totals)
{
    // Only the unknown changes pass the third value, the flag, and only when their count is above
    // zero.
    return {
        {tr("Points added"), ActivityTexts::number(totals.pointsAdded)},
        {tr("Points removed"), ActivityTexts::number(totals.pointsRemoved)},
        {tr("Rewards redeemed"), ActivityTexts::number(totals.rewardsRedeemed)},
        {tr("Customers enrolled"), ActivityTexts::number(totals.customersEnrolled)},
        {tr("Changes still unknown"), ActivityTexts::number(totals.unknown), totals.unknown > 0},
        {tr("Waiting to be sent"), ActivityTexts::number(totals.waiting)},
    };
}

QString DayReport::warning(const DayTotals& totals)
{
    if (totals.unknown <= 0)
        return {};
    // The count is passed as a number rather than through arg, because tr uses it to pick the
    // plural form and %Ln writes it in the locale's form.
    return tr("%Ln change(s) may or may not have been applied. Load each of these customers to find out.",
              nullptr, int(totals.unknown));
}

DaySlip DayReport::slip(QDate day, const DayTotals& totals, const std::vector<JournalEntry>& entries,
                        const QDateTime& printedAt)
{
    DaySlip slip;
    slip.title = tr("Day slip");
    slip.day = ActivityTexts::day(day);
    slip.totals = figures(totals);
    slip.warning = warning(totals);
    slip.changesHeading = entries.empty()
                              ? tr("No changes on this day")
                              : tr("Changes: %1").arg(ActivityTexts::number(qint64(entries.size())));
    // Rows keep the order of the entries given.
    for (const JournalEntry& entry : entries)
        slip.changes.append({ActivityTexts::time(entry), ActivityTexts::customer(entry),
                             ActivityTexts::change(entry), ActivityTexts::what(entry), _outcomeLine(entry)});
    slip.printedAt = tr("Printed %1").arg(QLocale().toString(printedAt, QLocale::ShortFormat));
    return slip;
}

QString DayReport::_outcomeLine(const JournalEntry& entry)
{
    const QString outcome = ActivityTexts::outcome(entry);
    // With a known balance of 1250 an applied change reads "Applied; balance after: 1,250" in an
    // English locale.
    if (!entry.balanceAfter)
        return outcome;
    return tr("%1; balance after: %2").arg(outcome, ActivityTexts::balanceAfter(entry));
}
