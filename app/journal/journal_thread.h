#pragma once

#include "journal/journal.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QString>
#include <QThreadPool>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

// The journal on a thread of its own. Each write waits for the disk to sync, several milliseconds on a
// busy one, and reading a year of entries takes longer than a frame: neither may hold the window. Work
// runs in the order it was given, one at a time, on the same thread, which owns the journal's
// connection; the caller resumes on its own thread.
class JournalThread final
{
    Q_DISABLE_COPY_MOVE(JournalThread)

public:
    // The journal at `path` is opened, and created when missing, by the first work given.
    explicit JournalThread(QString path = Journal::defaultPath());
    // Waits for the work already given: a write asked for is on the disk when the counter ends.
    ~JournalThread();

    const QString& path() const { return filePath; }

    // Runs `work` with the journal and returns what it returns, or throws what it threw: StorageError
    // among others, also when the journal could not be opened (each work tries again).
    template <typename Work>
    QCoro::Task<std::invoke_result_t<Work&, Journal&>> run(Work work);

    // Resolves once the journal is open; throws StorageError, saying why, when it cannot be.
    QCoro::Task<> opened();

private:
    struct State;

    // Runs `work` on the thread; the future's result is the exception it threw, or none.
    QFuture<std::exception_ptr> _post(std::function<void(Journal&)> work);

    const QString filePath;
    const std::shared_ptr<State> state; // used on the thread alone, once made
    QThreadPool thread;
};

template <typename Work>
QCoro::Task<std::invoke_result_t<Work&, Journal&>> JournalThread::run(Work work)
{
    using Result = std::invoke_result_t<Work&, Journal&>;
    // Made before the co_await, not inside it: g++ 12 destroys a temporary made there twice.
    if constexpr (std::is_void_v<Result>) {
        QFuture<std::exception_ptr> done = _post(std::move(work));
        const std::exception_ptr failure = co_await done;
        if (failure)
            std::rethrow_exception(failure);
    } else {
        // Written on the thread before the future finishes, read here after: the future orders the two.
        auto result = std::make_shared<std::optional<Result>>();
        QFuture<std::exception_ptr> done = _post(
            [work = std::move(work), result](Journal& journal) mutable { result->emplace(work(journal)); });
        const std::exception_ptr failure = co_await done;
        if (failure)
            std::rethrow_exception(failure);
        co_return std::move(**result);
    }
}
