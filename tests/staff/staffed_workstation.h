#pragma once

#include "fake_clock.h"
#include "staff/person.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QTemporaryDir>
#include <QWidget>
#include <exception>
#include <memory>
#include <optional>

class Staff;
class StaffSession;

// A workstation with cashiers' sign-in on: a people file in a temporary folder whose waits follow a
// fake clock, Anna Kowalska as manager and Ben Okafor as cashier, and a session nobody is signed in to
// yet. The keyring's entry goes again at the end.
class StaffedWorkstation final
{
    Q_DISABLE_COPY_MOVE(StaffedWorkstation)

public:
    static inline const QString annaCode = QStringLiteral("40817293");
    static inline const QString benCode = QStringLiteral("58203716");

    StaffedWorkstation();
    ~StaffedWorkstation();

    QString path() const;
    // Counts `times` wrong passcodes against `person` as if typed.
    void failPasscode(const Person& person, int times);

    FakeClock time;
    std::shared_ptr<Staff> staff;
    std::shared_ptr<StaffSession> session;
    Person anna;
    Person ben;

private:
    QTemporaryDir folder;
};

// Removes cashiers' sign-in from the test session's keyring.
void removeCashiersEntry();

// A task started from a test, without waiting for it: its outcome, once it has ended.
template <typename T>
struct Started
{
    bool done = false;
    std::optional<T> value;
    std::exception_ptr failure;
};

namespace staffed_detail {
template <typename T>
QCoro::Task<> settle(QCoro::Task<T> task, std::shared_ptr<Started<T>> outcome)
{
    try {
        outcome->value.emplace(co_await task);
    } catch (...) {
        outcome->failure = std::current_exception();
    }
    outcome->done = true;
}
} // namespace staffed_detail

template <typename T>
std::shared_ptr<Started<T>> start(QCoro::Task<T> task)
{
    auto outcome = std::make_shared<Started<T>>();
    staffed_detail::settle(std::move(task), outcome);
    return outcome;
}

// The shown top-level widget of type T called `name`, or nullptr.
template <typename T>
T* shownWindow(const char* name)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->objectName() == QLatin1String(name))
            return qobject_cast<T*>(window);
    }
    return nullptr;
}
