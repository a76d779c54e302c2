/*
 * Turns the fields of a journal entry into display text. Each method works from its arguments
 * alone and keeps no state; numbers, dates and times go through the default QLocale, and words
 * through tr. A value that is not there gives an empty string, so callers can place the result
 * without testing it first.
 */
#include "screens/activity/activity_texts.h"

#include <QLocale>

QString ActivityTexts::time(const JournalEntry& entry)
{
    return QLocale().toString(entry.time.toLocalTime().time(), QLocale::ShortFormat);
}

QString ActivityTexts::customer(const JournalEntry& entry)
{
    if (entry.customerName.isEmpty())
        return entry.customerId;
    // Both values go in with one call: with two chained calls, a name containing "%2" would have
    // the identifier put inside it.
    return tr("%1 (%2)", "customer name and identifier").arg(entry.customerName, entry.customerId);
}

QString ActivityTexts::change(const JournalEntry& entry)
{
    if (entry.kind == ChangeKind::Enrollment)
        return {};
    const QLocale locale;
    // toString writes the minus sign itself but no plus, so only positive points get one added: 25
    // reads "+25", -1000 carries its own sign, and 0 stays unsigned.
    return entry.points > 0 ? locale.positiveSign() + locale.toString(entry.points)
                            : locale.toString(entry.points);
}

QString ActivityTexts::what(const JournalEntry& entry)
{
    QString text;
    switch (entry.kind) {
    case ChangeKind::Enrollment:
        text = tr("Enrolled");
        break;
    case ChangeKind::Redemption:
        // A redemption recorded without a reward title falls back on its reason.
        text = entry.rewardTitle.isEmpty() ? entry.reason : tr("Reward: %1").arg(entry.rewardTitle);
        break;
    case ChangeKind::Adjustment:
        text = entry.reason;
        break;
    }
    // Runs of white space, line breaks included, become one space, so a reason typed on two lines
    // still fits one row.
    return text.simplified();
}

QString ActivityTexts::outcome(const JournalEntry& entry)
{
    QString text;
    switch (entry.outcome) {
    case ChangeOutcome::Pending:
        text = tr("Not known yet");
        break;
    case ChangeOutcome::Applied:
        text = tr("Applied");
        break;
    case ChangeOutcome::Refused:
        text = tr("Refused by the service");
        break;
    case ChangeOutcome::NotSent:
        text = tr("Not sent");
        break;
    case ChangeOutcome::Unknown:
        text = tr("Unknown: the reply was lost");
        break;
    case ChangeOutcome::AppliedAfterReadBack:
        text = tr("Applied (found by reading the balance back)");
        break;
    case ChangeOutcome::NotAppliedAfterReadBack:
        text = tr("Not applied (found by reading the balance back)");
        break;
    case ChangeOutcome::Waiting:
        text = tr("Waiting to be sent");
        break;
    case ChangeOutcome::Cancelled:
        text = tr("Cancelled before it was sent");
        break;
    }
    // Added to whichever outcome was chosen above, for example "Applied, reversed since".
    if (entry.reversedBy)
        return tr("%1, reversed since", "an outcome, then that the change was reversed").arg(text);
    return text;
}

QString ActivityTexts::balanceAfter(const JournalEntry& entry)
{
    return entry.balanceAfter ? number(*entry.balanceAfter) : QString();
}

QString ActivityTexts::number(qint64 value)
{
    return QLocale().toString(value);
}

QString ActivityTexts::day(QDate date)
{
    return QLocale().toString(date, QLocale::LongFormat);
}
