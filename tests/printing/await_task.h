#pragma once

#include <QCoro/QCoroTask>
#include <QTest>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

// Runs a task to its end from a test function: a failure inside it is rethrown here, and a task that
// does not end within the limit fails instead of hanging (QCoro::waitFor would hang on both).
template <typename T>
T awaitTask(QCoro::Task<T> task, std::chrono::milliseconds limit = std::chrono::seconds(60))
{
    struct Outcome
    {
        std::optional<T> value;
        std::exception_ptr failure;
        bool done = false;
    };
    const auto outcome = std::make_shared<Outcome>();
    [](QCoro::Task<T> running, std::shared_ptr<Outcome> result) -> QCoro::Task<> {
        try {
            result->value.emplace(co_await running);
        } catch (...) {
            result->failure = std::current_exception();
        }
        result->done = true;
    }(std::move(task), outcome);
    if (!QTest::qWaitFor([&] { return outcome->done; }, int(limit.count())))
        throw std::runtime_error("the task did not end in time");
    if (outcome->failure)
        std::rethrow_exception(outcome->failure);
    return std::move(*outcome->value);
}
