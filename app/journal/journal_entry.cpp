/*
 * Sorts outcomes into the groups that decide what may still happen to a change, and converts them
 * to and from their stored text through one table, so that a name written by outcomeName() reads
 * back as the same outcome.
 */
#include "journal/journal_entry.h"

#include <array>
#include <utility>

namespace {

// The stored names: they are part of the file's format, never translated or renamed.
constexpr std::array<std::pair<ChangeOutcome, const char*>, 9> outcomeNames{{
    {ChangeOutcome::Pending, "pending"},
    {ChangeOutcome::Applied, "applied"},
    {ChangeOutcome::Refused, "refused"},
    {ChangeOutcome::NotSent, "not-sent"},
    {ChangeOutcome::Unknown, "unknown"},
    {ChangeOutcome::AppliedAfterReadBack, "applied-after-read-back"},
    {ChangeOutcome::NotAppliedAfterReadBack, "not-applied-after-read-back"},
    {ChangeOutcome::Waiting, "waiting"},
    {ChangeOutcome::Cancelled, "cancelled"},
}};

} // namespace

// Relies on reversedBy as the journal filled it at reading, so an entry read earlier can still
// pass after a reversal was recorded.
bool isReversible(const JournalEntry& entry)
{
    return isApplied(entry.outcome) && entry.kind != ChangeKind::Enrollment && entry.points != 0 &&
           !entry.reversedBy;
}

bool isApplied(ChangeOutcome outcome)
{
    return outcome == ChangeOutcome::Applied || outcome == ChangeOutcome::AppliedAfterReadBack;
}

bool isUnsettled(ChangeOutcome outcome)
{
    return outcome == ChangeOutcome::Pending || outcome == ChangeOutcome::Unknown;
}

// Waiting is in none of the three groups: it has not been applied, yet it may still go out.
bool neverApplies(ChangeOutcome outcome)
{
    return outcome == ChangeOutcome::Refused || outcome == ChangeOutcome::NotSent ||
           outcome == ChangeOutcome::NotAppliedAfterReadBack || outcome == ChangeOutcome::Cancelled;
}

QString outcomeName(ChangeOutcome outcome)
{
    for (const auto& [value, name] : outcomeNames) {
        if (value == outcome)
            return QString::fromLatin1(name);
    }
    // A value outside the table gives a null string.
    return {};
}

std::optional<ChangeOutcome> outcomeFromName(const QString& name)
{
    for (const auto& [value, stored] : outcomeNames) {
        if (name == QLatin1StringView(stored))
            return value;
    }
    return std::nullopt;
}
