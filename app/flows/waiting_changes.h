#pragma once

#include "journal/journal_entry.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <memory>

class API;
class JournalThread;

// Sends the changes that the journal keeps waiting (additions of points kept, with the cashier's
// consent, while the rewards service could not be reached), oldest first and each at most once. A
// change is taken from Waiting to Pending before its request goes, so that a counter killed meanwhile
// leaves it to be learned by a read-back, never to be sent again; it then settles as Applied (with the
// balance read back), Refused, or Unknown when the request may have reached the service. When the
// service cannot be reached at all, the change waits again and sending stops until the next try.
//
// Runs when started, goes on after each change it settles, and tries again after `retryInterval`
// while changes wait. Never sends two changes at once.
class WaitingChanges final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WaitingChanges)

public:
    static constexpr std::chrono::milliseconds defaultRetryInterval{30'000};

    WaitingChanges(std::shared_ptr<API> api, std::shared_ptr<JournalThread> journal,
                   std::chrono::milliseconds retryInterval = defaultRetryInterval, QObject* parent = nullptr);
    ~WaitingChanges() override;

    // Sends what waits now. While a pass runs, another pass follows it, for changes kept meanwhile.
    void start();
    bool isSending() const { return sending; }

Q_SIGNALS:
    // A waiting change left Waiting for good: `entry` as the journal now holds it.
    void settled(const JournalEntry& entry);
    // A pass ended, whether or not anything was sent.
    void passEnded();

private:
    QCoro::Task<> _run();
    QCoro::Task<> _retryIfWaiting();

    const std::shared_ptr<API> api;
    const std::shared_ptr<JournalThread> journal;
    QTimer retry;
    bool sending = false;
    bool startedWhileSending = false;
};
