/*
 * Runs one change with a journal entry around it: the entry is recorded as pending, the change is
 * sent, and the entry is settled with what became of it. When sending leaves the outcome open, the
 * entry is first settled as unknown, then verify() reads the account back and the entry is settled
 * again with that verdict.
 */
#include "flows/recorded_change.h"

#include "failure/failure.h"
#include "journal/journal_thread.h"

#include <exception>

namespace {

// `readBack` must be set before this is called, since it alone tells the two Applied outcomes
// apart. Uncertain becomes Unknown.
ChangeOutcome settledOutcome(const ChangeResult& result)
{
    switch (result.kind) {
    case ChangeResult::Kind::Applied:
        return result.readBack ? ChangeOutcome::AppliedAfterReadBack : ChangeOutcome::Applied;
    case ChangeResult::Kind::Refused:
        return ChangeOutcome::Refused;
    case ChangeResult::Kind::NotSent:
        return ChangeOutcome::NotSent;
    case ChangeResult::Kind::NotApplied:
        return ChangeOutcome::NotAppliedAfterReadBack;
    case ChangeResult::Kind::Uncertain:
        break;
    }
    return ChangeOutcome::Unknown;
}

// After the request went, a journal that can no longer be written must not hide what the service did.
QCoro::Task<> settle(JournalThread& journal, ChangeResult& result, ChangeOutcome outcome)
{
    try {
        const auto write = [id = result.entryId, outcome, balance = result.balance](Journal& opened) {
            opened.settle(id, outcome, balance);
        };
        co_await journal.run(write);
    } catch (const StorageError& error) {
        // Kept apart from `failure`, which tells about the change itself.
        result.journalFailure = error.displayText();
    }
}

} // namespace

QCoro::Task<ChangeResult> sendRecorded(std::shared_ptr<JournalThread> journal, JournalEntry entry,
                                       std::function<QCoro::Task<>()> send,
                                       std::function<QCoro::Task<ReadBack>()> verify,
                                       std::function<void()> checking)
{
    entry.outcome = ChangeOutcome::Pending;
    ChangeResult result;
    const auto write = [entry](Journal& opened) { return opened.record(entry); };
    // Comes before send(): an exception from this write ends the coroutine with nothing sent.
    result.entryId = co_await journal->run(write);

    bool unknown = false;
    // ServiceError and NotSentError must be caught ahead of std::exception, their base, or a
    // definite answer would be treated as unknown.
    try {
        co_await send();
        result.kind = ChangeResult::Kind::Applied;
        // Calculated, not read: 100 before and 25 points give 125. Without a balance before, none
        // is set.
        if (entry.balanceBefore)
            result.balance = *entry.balanceBefore + entry.points;
    } catch (const ServiceError& error) {
        result.kind = ChangeResult::Kind::Refused;
        result.failure = error.displayText();
    } catch (const NotSentError& error) {
        result.kind = ChangeResult::Kind::NotSent;
        result.failure = error.displayText();
    } catch (const std::exception& error) {
        // Anything else may have reached the service: only reading back tells.
        unknown = true;
        result.failure = displayText(error);
    }

    // C++ does not allow co_await inside a catch handler, so the handler only sets the flag and
    // the reading back happens here.
    if (unknown) {
        // Settled before the reading back, which can take seconds, so that the entry does not stay
        // pending if the program ends meanwhile.
        co_await settle(*journal, result, ChangeOutcome::Unknown);
        checking();
        const ReadBack found = co_await verify();
        result.readBack = true;
        result.balance = found.balance;
        // A failed reading replaces the sending's failure text; otherwise that text stays, even
        // when the verdict is Applied.
        if (!found.failure.isEmpty())
            result.failure = found.failure;
        switch (found.verdict) {
        case ReadBack::Verdict::Applied:
            result.kind = ChangeResult::Kind::Applied;
            break;
        case ReadBack::Verdict::NotApplied:
            result.kind = ChangeResult::Kind::NotApplied;
            break;
        case ReadBack::Verdict::Uncertain:
            result.kind = ChangeResult::Kind::Uncertain;
            break;
        }
    }
    co_await settle(*journal, result, settledOutcome(result));
    co_return result;
}
