#pragma once

#include "failure/failure.h"
#include "journal/journal_entry.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <QVariant>
#include <limits>
#include <optional>
#include <vector>

class QSqlDatabase;

// The day's figures, shown on the Activity screen and printed on the end-of-day slip.
struct DayTotals
{
    qint64 pointsAdded = 0;    // applied adjustments that added, as a positive number
    qint64 pointsRemoved = 0;  // applied adjustments and redemptions that removed, as a positive number
    int rewardsRedeemed = 0;   // applied redemptions
    int customersEnrolled = 0; // applied enrolments
    int unknown = 0;           // Pending and Unknown entries: their outcome is still to be learned
    int waiting = 0;
};

// The journal would not take an entry or an outcome: a second reversal of one change, a reversal of a
// change that was not applied, or a removal or redemption kept to be sent later. Nothing was written.
class RefusedEntry final : public Failure
{
public:
    using Failure::Failure;
};

// This workstation's durable record of the changes it asked the rewards service for: a SQLite file in
// the user's data folder, readable by the user alone, written so that a kill or a power loss leaves
// every entry whole. Several Journal objects may be open on one file at once, in this process or
// others; each is used on the thread that made it. No secret goes into it. Every operation throws
// StorageError when the file cannot be opened, read or written; each write is one transaction, synced
// to disk before it returns (several ms on a busy disk).
class Journal final
{
    Q_DISABLE_COPY_MOVE(Journal)
    Q_DECLARE_TR_FUNCTIONS(Journal)

public:
    // Opens (and creates, when missing) the journal at `path`.
    explicit Journal(const QString& path = defaultPath());
    ~Journal();

    // "journal.sqlite" in the user's application data folder; empty when the system names none.
    static QString defaultPath();
    const QString& path() const { return filePath; }

    // Writes `entry` with its own outcome (Pending or Waiting before its request goes, as a rule) and its
    // time, or now when it has none; returns its id. The entry's day is the local date of its time. Throws
    // RefusedEntry for a Waiting entry that is not an addition of points (kind Adjustment, points above 0),
    // and for an entry that reverses one that canReverse() refuses: the check and the write are one
    // transaction, so two reversals of one change cannot both be taken.
    qint64 record(const JournalEntry& entry);
    // Sets the outcome of entry `id`, and the balance after it when known (a balance already stored
    // stays when none is given). Throws StorageError when there is no such entry, RefusedEntry when a
    // removal or redemption would become Waiting.
    void settle(qint64 id, ChangeOutcome outcome, std::optional<qint64> balanceAfter = std::nullopt);
    // As settle(), only while the entry's outcome is still `from`, checked and written at once: false,
    // and nothing written, when it is not (or there is no such entry). A Waiting change is taken for
    // sending with settleFrom(id, Waiting, Pending) and cancelled with settleFrom(id, Waiting,
    // Cancelled), so that a change is either sent or cancelled, never both.
    bool settleFrom(qint64 id, ChangeOutcome from, ChangeOutcome to,
                    std::optional<qint64> balanceAfter = std::nullopt);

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
    // An applied points change (an adjustment or a redemption) that no other entry reverses yet. A
    // reversal counts until it certainly did not apply (neverApplies): then the change may be
    // reversed again.
    bool canReverse(qint64 id) const;

    // Removes the settled entries older than `days` days before `now`, the oldest first and at most
    // `limit` of them, and returns how many it removed: a long backlog (after the retention was
    // shortened) can go in slices that each keep the window responsive. Pending, Unknown and Waiting
    // entries stay whatever their age: their outcome is still to be learned or their change still to be
    // sent. Keeps everything when `days` is below 1.
    int prune(int days, const QDateTime& now = QDateTime::currentDateTimeUtc(),
              int limit = std::numeric_limits<int>::max());

private:
    void _open();
    void _close() noexcept;
    QSqlDatabase _database() const;
    std::vector<JournalEntry> _select(const QString& condition, const QVariantList& values) const;
    bool _update(qint64 id, std::optional<ChangeOutcome> from, ChangeOutcome to,
                 std::optional<qint64> balanceAfter);

    QString connectionName;
    QString filePath;
};
