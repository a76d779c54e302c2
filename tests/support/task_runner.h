#pragma once

// Runs a QCoro task to its end from a test function. Unlike QCoro::waitFor, a task that throws
// rethrows here, and a task that does not end within the limit fails the wait instead of hanging.
//
//     const QString id = runTask(api->machineID());
//     QVERIFY_THROWS_EXCEPTION(ServiceError, runTask(api->customer("7")));

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace task_runner_detail {

template <typename T>
struct Outcome
{
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    std::exception_ptr failure;
    bool done = false;
    QEventLoop* waiting = nullptr;
};

template <typename T>
QCoro::Task<> settle(QCoro::Task<T> task, std::shared_ptr<Outcome<T>> outcome)
{
    try {
        if constexpr (std::is_void_v<T>)
            co_await task;
        else
            outcome->value.emplace(co_await task);
    } catch (...) {
        outcome->failure = std::current_exception();
    }
    outcome->done = true;
    if (outcome->waiting)
        outcome->waiting->quit();
}

} // namespace task_runner_detail

template <typename T>
T runTask(QCoro::Task<T> task, std::chrono::milliseconds limit = std::chrono::seconds(30))
{
    auto outcome = std::make_shared<task_runner_detail::Outcome<T>>();
    task_runner_detail::settle(std::move(task), outcome);
    if (!outcome->done) {
        QEventLoop loop;
        QTimer::singleShot(limit, &loop, &QEventLoop::quit);
        outcome->waiting = &loop;
        loop.exec();
        outcome->waiting = nullptr;
    }
    if (!outcome->done)
        throw std::runtime_error("the task did not end in time");
    if (outcome->failure)
        std::rethrow_exception(outcome->failure);
    if constexpr (!std::is_void_v<T>)
        return std::move(*outcome->value);
}
