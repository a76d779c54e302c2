#pragma once

#include "failure/failure.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

// What a person may do at the counter: a cashier within the limits managers set, a manager anything.
enum class StaffRole
{
    Cashier,
    Manager,
};

// Someone who signs in at this workstation. The id is made once, when the person is added, and never
// changes: it names the person in records kept elsewhere, also after a rename.
struct Person
{
    QString id;
    QString name;
    StaffRole role = StaffRole::Cashier;
    bool active = true;

    bool isManager() const { return role == StaffRole::Manager; }
};

// A manager's passcode was typed and found right: what a cashier may not do alone can go ahead.
struct Approval
{
    Person manager;
};

// How a typed passcode was taken.
struct PasscodeCheck
{
    enum class Result
    {
        Accepted,
        Wrong,
        // Typed during a wait after too many wrong passcodes: not even looked at.
        Waiting,
        // The person is unknown, no longer active, or not a manager where one is asked for.
        Refused,
    };

    Result result = Result::Refused;
    Person person; // the person checked, when known
    // Wrong passcodes still allowed before a wait; 0 once every further one starts a wait.
    int attemptsLeft = 0;
    // The end of the wait that this attempt started or ran into.
    std::optional<QDateTime> waitUntil;

    bool accepted() const { return result == Result::Accepted; }
};

// The staff store would not take a change: a name that is empty or taken, a passcode too short or
// typed differently twice, the last active manager demoted or deactivated. Nothing was written; the
// text says why, for the person at the counter.
class StaffRefusal final : public Failure
{
public:
    using Failure::Failure;
};

// The time the staff store counts waits by, in UTC; tests give a clock of their own.
using StaffClock = std::function<QDateTime()>;
