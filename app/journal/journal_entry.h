#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// What kind of change the workstation asked the rewards service for.
enum class ChangeKind
{
    Adjustment, // points added or removed with a reason
    Redemption, // a reward marked redeemed, with its points removed
    Enrollment, // a customer enrolled
};

// How a change ended, as far as this workstation knows.
enum class ChangeOutcome
{
    Pending,                 // written before its request went; no outcome yet
    Applied,                 // the service answered that it was applied
    Refused,                 // the service answered with an error: nothing changed
    NotSent,                 // no byte of the request left the workstation
    Unknown,                 // the request went, and its reply was lost, late or unreadable
    AppliedAfterReadBack,    // unknown at first; the balance read back shows it applied
    NotAppliedAfterReadBack, // unknown at first; the balance read back shows it did not apply
    Waiting,                 // kept, with the cashier's consent, to be sent when the service answers
    Cancelled,               // a waiting change the cashier cancelled before it was sent
};

// One change this workstation asked for. Entries are written as Pending (or Waiting) before the
// request goes, and their outcome is settled afterwards.
struct JournalEntry
{
    qint64 id = 0;  // given by the journal
    QDateTime time; // when the change was asked for, in UTC
    ChangeKind kind = ChangeKind::Adjustment;
    QString customerId;
    QString accountId;
    QString customerName;
    qint64 points = 0; // signed: negative removes
    QString reason;
    QString rewardTitle; // for a redemption
    QString messageId;   // the reward message marked redeemed, for a redemption
    ChangeOutcome outcome = ChangeOutcome::Pending;
    std::optional<qint64> balanceBefore;
    std::optional<qint64> balanceAfter;
    std::optional<qint64> reverses;   // the entry this one reverses
    std::optional<qint64> reversedBy; // the entry that reverses this one (read only: set by the journal)
};

// True for the outcomes after which the service holds the change.
bool isApplied(ChangeOutcome outcome);
// True for the outcomes that still need a read-back to be known: Pending and Unknown.
bool isUnsettled(ChangeOutcome outcome);
// True for the outcomes after which the change certainly never reaches the service: Refused, NotSent,
// NotAppliedAfterReadBack and Cancelled.
bool neverApplies(ChangeOutcome outcome);
// An applied points change (an adjustment or a redemption) that no other entry reverses yet, as read.
bool isReversible(const JournalEntry& entry);
// The stored name of an outcome ("applied", "not-sent", ...), and back; nullopt for an unknown name.
QString outcomeName(ChangeOutcome outcome);
std::optional<ChangeOutcome> outcomeFromName(const QString& name);
