#pragma once

#include "journal/journal_entry.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>

// How one journal entry reads, in the cashier's language and number forms: the same words on the
// Activity screen, on the end-of-day slip and in the exported file.
class ActivityTexts final
{
    Q_DECLARE_TR_FUNCTIONS(ActivityTexts)

public:
    // The local time of the change, hours and minutes.
    static QString time(const JournalEntry& entry);
    // "Ada Park (C1001)"; the identifier alone when the name is not known.
    static QString customer(const JournalEntry& entry);
    // The points, signed: "+25", "-1,000"; empty for an enrolment.
    static QString change(const JournalEntry& entry);
    // The reason of an adjustment, the reward of a redemption, on one line.
    static QString what(const JournalEntry& entry);
    // The outcome in words, and whether the change was reversed since.
    static QString outcome(const JournalEntry& entry);
    // The balance after the change; empty when it is not known.
    static QString balanceAfter(const JournalEntry& entry);

    static QString number(qint64 value);
    static QString day(QDate date);
};
