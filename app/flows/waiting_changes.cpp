#include "flows/waiting_changes.h"

#include "api/api.h"
#include "failure/failure.h"
#include "journal/journal_thread.h"
#include "services/diagnostics.h"

#include <QPointer>
#include <utility>

namespace {

// What a failed request leaves the change as. Only a failure that proves that no byte of the request
// left may put it back to wait; any other may have reached the service, which must not get it twice.
ChangeOutcome outcomeOf(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ServiceError&) {
        return ChangeOutcome::Refused;
    } catch (const NotSentError&) {
        return ChangeOutcome::Waiting;
    } catch (...) {
        return ChangeOutcome::Unknown;
    }
}

const auto readWaiting = [](Journal& journal) { return journal.waiting(); };

// Sends one change that has been taken from Waiting, and settles it. Uses no WaitingChanges: the
// change is settled even when its owner is gone meanwhile.
QCoro::Task<> settle(JournalThread& store, qint64 id, ChangeOutcome outcome,
                     std::optional<qint64> balance = std::nullopt)
{
    const auto write = [id, outcome, balance](Journal& journal) { journal.settle(id, outcome, balance); };
    co_await store.run(write);
}

QCoro::Task<ChangeOutcome> send(std::shared_ptr<API> service, std::shared_ptr<JournalThread> store,
                                JournalEntry change)
{
    std::exception_ptr failure;
    try {
        co_await service->adjustPoints(change.accountId, change.points, change.reason);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        const ChangeOutcome outcome = outcomeOf(failure);
        co_await settle(*store, change.id, outcome);
        co_return outcome;
    }
    // Read before the one write that settles it: a counter killed in between leaves it Pending, which
    // a read-back resolves.
    std::optional<qint64> balance;
    try {
        balance = co_await service->points(change.accountId);
    } catch (...) {
        // Applied all the same; the balance is simply not known.
    }
    co_await settle(*store, change.id, ChangeOutcome::Applied, balance);
    co_return ChangeOutcome::Applied;
}

} // namespace

WaitingChanges::WaitingChanges(std::shared_ptr<API> api, std::shared_ptr<JournalThread> journal,
                               std::chrono::milliseconds retryInterval, QObject* parent)
    : QObject(parent), api(std::move(api)), journal(std::move(journal))
{
    retry.setSingleShot(true);
    retry.setInterval(retryInterval);
    connect(&retry, &QTimer::timeout, this, &WaitingChanges::start);
}

WaitingChanges::~WaitingChanges() = default;

void WaitingChanges::start()
{
    if (sending) {
        startedWhileSending = true;
        return;
    }
    _run();
}

QCoro::Task<> WaitingChanges::_run()
{
    sending = true;
    startedWhileSending = false;
    retry.stop();
    const std::shared_ptr<API> service = api;
    const std::shared_ptr<JournalThread> store = journal;
    QPointer self(this);
    try {
        co_await service->waitForSettings();
        // A workstation that is not paired any more has nowhere to send its changes.
        bool goOn = self && !service->unconfigured();
        while (goOn) {
            const std::vector<JournalEntry> waiting = co_await store->run(readWaiting);
            if (waiting.empty())
                break;
            const JournalEntry& next = waiting.front();
            // Cancelled, or taken by another counter on the same journal, since it was read.
            const auto take = [id = next.id](Journal& opened) {
                return opened.settleFrom(id, ChangeOutcome::Waiting, ChangeOutcome::Pending);
            };
            const bool taken = co_await store->run(take);
            if (!taken)
                continue;
            QCoro::Task<ChangeOutcome> sendingNext = send(service, store, next);
            const ChangeOutcome outcome = co_await sendingNext;
            if (!self)
                co_return;
            if (outcome != ChangeOutcome::Waiting) {
                const auto read = [id = next.id](Journal& opened) { return opened.entry(id); };
                const std::optional<JournalEntry> now = co_await store->run(read);
                if (self && now)
                    Q_EMIT settled(*now);
            }
            // A service that cannot be reached, or that may have lost a reply, gets nothing more until
            // the next try.
            goOn = self && (outcome == ChangeOutcome::Applied || outcome == ChangeOutcome::Refused);
        }
    } catch (const std::exception& error) {
        // The journal could not be read or written, or the settings not loaded: the next try may
        // succeed. A change taken and not settled stays Pending, for a read-back.
        diagnostic(QStringLiteral("Waiting changes were not sent: ") + displayText(error));
    }
    if (!self)
        co_return;
    co_await _retryIfWaiting();
    if (!self)
        co_return;
    sending = false;
    Q_EMIT passEnded();
    if (self && startedWhileSending)
        start();
}

QCoro::Task<> WaitingChanges::_retryIfWaiting()
{
    QPointer self(this);
    const std::shared_ptr<JournalThread> store = journal;
    bool again = true;
    try {
        const std::vector<JournalEntry> waiting = co_await store->run(readWaiting);
        again = !waiting.empty();
    } catch (const std::exception& error) {
        diagnostic(QStringLiteral("Waiting changes could not be read: ") + displayText(error));
    }
    if (self && again)
        retry.start();
}
