/*
 * Queues work on a one-thread pool and reports each outcome through a future. _post captures the
 * shared State, and State opens the journal on first use, on the pool's thread. Exceptions travel
 * back as values, which run rethrows for the caller.
 */
#include "journal/journal_thread.h"

#include <QPromise>

struct JournalThread::State
{
    Journal& journal(const QString& path)
    {
        if (!open)
            open = std::make_unique<Journal>(path);
        return *open;
    }

    std::unique_ptr<Journal> open;
};

JournalThread::JournalThread(QString path) : filePath(std::move(path)), state(std::make_shared<State>())
{
    // One thread that stays: the journal's connection may be used only on the thread that opened it.
    thread.setMaxThreadCount(1);
    thread.setExpiryTimeout(-1);
    thread.setObjectName(QStringLiteral("journal"));
}

JournalThread::~JournalThread()
{
    // Queued last, so the journal is closed after the earlier work and on the thread that opened
    // it.
    thread.start([state = state] { state->open.reset(); });
    thread.waitForDone();
}

QCoro::Task<> JournalThread::opened()
{
    return run([](Journal&) {});
}

QFuture<std::exception_ptr> JournalThread::_post(std::function<void(Journal&)> work)
{
    // Shared because QPromise can only be moved, while the queued callable may need copying.
    auto promise = std::make_shared<QPromise<std::exception_ptr>>();
    QFuture<std::exception_ptr> future = promise->future();
    promise->start();
    thread.start([state = state, path = filePath, work = std::move(work), promise] {
        std::exception_ptr failure;
        try {
            work(state->journal(path));
        } catch (...) {
            failure = std::current_exception();
        }
        promise->addResult(failure);
        promise->finish();
    });
    return future;
}
