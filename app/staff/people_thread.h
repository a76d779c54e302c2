#pragma once

#include "staff/people_store.h"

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

// The people file on a thread of its own. Hashing and checking a passcode takes a noticeable time by
// design, and every write waits for the disk: none of it may hold the window. Work runs in the order it
// was given, one at a time, on the same thread, which owns the file's connection; the caller resumes on
// its own thread. A file removed or replaced while open is noticed at the next work, which opens the
// file now at the path.
class PeopleThread final
{
    Q_DISABLE_COPY_MOVE(PeopleThread)

public:
    explicit PeopleThread(QString path = PeopleStore::defaultPath(), StaffClock clock = {});
    // Waits for the work already given.
    ~PeopleThread();

    const QString& path() const { return filePath; }

    // Runs `work` with the store, which is opened, and created when missing, first; returns what it
    // returns, or throws what it threw: StorageError among others.
    template <typename Work>
    QCoro::Task<std::invoke_result_t<Work&, PeopleStore&>> run(Work work);

    // Runs `work` with the store when the file is there, and with none, creating nothing, when it is
    // not: a workstation that never turned the control on keeps no people file.
    template <typename Work>
    QCoro::Task<std::invoke_result_t<Work&, PeopleStore*>> runIfPresent(Work work);

private:
    struct State;

    // Runs `work` on the thread; the future's result is the exception it threw, or none.
    QFuture<std::exception_ptr> _post(std::function<void(State&)> work);

    template <typename Result>
    QCoro::Task<Result> _run(std::function<Result(State&)> work);

    static PeopleStore& _open(State& state);
    static PeopleStore* _present(State& state);

    const QString filePath;
    const std::shared_ptr<State> state; // used on the thread alone, once made
    QThreadPool thread;
};

template <typename Result>
QCoro::Task<Result> PeopleThread::_run(std::function<Result(State&)> work)
{
    // Made before the co_await, not inside it: g++ 12 destroys a temporary made there twice.
    if constexpr (std::is_void_v<Result>) {
        QFuture<std::exception_ptr> done = _post(std::move(work));
        const std::exception_ptr failure = co_await done;
        if (failure)
            std::rethrow_exception(failure);
    } else {
        // Written on the thread before the future finishes, read here after: the future orders the two.
        auto result = std::make_shared<std::optional<Result>>();
        QFuture<std::exception_ptr> done =
            _post([work = std::move(work), result](State& opened) { result->emplace(work(opened)); });
        const std::exception_ptr failure = co_await done;
        if (failure)
            std::rethrow_exception(failure);
        co_return std::move(**result);
    }
}

template <typename Work>
QCoro::Task<std::invoke_result_t<Work&, PeopleStore&>> PeopleThread::run(Work work)
{
    using Result = std::invoke_result_t<Work&, PeopleStore&>;
    return _run<Result>([work = std::move(work)](State& opened) mutable { return work(_open(opened)); });
}

template <typename Work>
QCoro::Task<std::invoke_result_t<Work&, PeopleStore*>> PeopleThread::runIfPresent(Work work)
{
    using Result = std::invoke_result_t<Work&, PeopleStore*>;
    return _run<Result>([work = std::move(work)](State& opened) mutable { return work(_present(opened)); });
}
