#pragma once

#include "journal/journal_entry.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// The day's figures, shown on the Activity screen and printed on the end-of-day slip.
struct DayTotals
{
    qint64 pointsAdded = 0;   // applied adjustments that added, as a positive number
    qint64 pointsRemoved = 0; // applied adjustments and redemptions that removed, as a positive number
    int rewardsRedeemed = 0;
    int customersEnrolled = 0;
    int unknown = 0; // Pending and Unknown entries: their outcome is still to be learned
    int waiting = 0;
};

// This workstation's durable record of the changes it asked the rewards service for: a SQLite file in
// the user's data folder, readable by the user alone, written so that a kill or a power loss leaves
// every entry whole. Several Journal objects may be open on one file at once. No secret goes into it.
// Every operation throws StorageError when the file cannot be opened, read or written.
class Journal final
{
    Q_DISABLE_COPY_MOVE(Journal)

public:
    // Opens (and creates, when missing) the journal at `path`.
    explicit Journal(const QString& path = defaultPath());
    ~Journal();

    // "journal.sqlite" in the user's application data folder.
    static QString defaultPath();

    // Writes `entry` with its own outcome (Pending or Waiting) and its time, or now when it has none;
    // returns its id.
    qint64 record(const JournalEntry& entry);
    // Sets the outcome of entry `id`, and the balance after it when known.
    void settle(qint64 id, ChangeOutcome outcome, std::optional<qint64> balanceAfter = std::nullopt);

    std::optional<JournalEntry> entry(qint64 id) const;
    // The entries of one local day, newest first.
    std::vector<JournalEntry> day(QDate date) const;
    // The local days that have entries, newest first.
    std::vector<QDate> days() const;
    DayTotals totals(QDate date) const;
    // The Pending and Unknown entries of one customer, oldest first.
    std::vector<JournalEntry> unsettled(const QString& customerId) const;
    // The Waiting entries, oldest first: the order in which they go out.
    std::vector<JournalEntry> waiting() const;
    // An applied change that no other entry reverses yet.
    bool canReverse(qint64 id) const;

    // Removes the entries older than `days` days before `now`.
    void prune(int days, const QDateTime& now = QDateTime::currentDateTimeUtc());

private:
    QString connectionName;
};
