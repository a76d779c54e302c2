#pragma once

#include "staff/person.h"

#include <QString>
#include <QtGlobal>
#include <optional>

// How many points a cashier may change without a manager, in each direction, in one change and over a
// local day. Managers have no limits.
struct PointsLimits
{
    static constexpr qint64 highest = 1'000'000'000;

    qint64 addPerChange = 100;
    qint64 addPerDay = 500;
    qint64 removePerChange = 100;
    qint64 removePerDay = 500;

    bool operator==(const PointsLimits&) const = default;
};

// What the managers set for the cashiers; kept in the people file, beside the people.
struct StaffSettings
{
    static constexpr int fewestIdleMinutes = 1;
    static constexpr int mostIdleMinutes = 240;

    PointsLimits limits;
    // The counter locks after this many minutes without a key pressed or the pointer used.
    int idleMinutes = 5;

    bool operator==(const StaffSettings&) const = default;
};

// Why `settings` cannot be stored, for the manager who set them; none when they can.
std::optional<QString> settingsProblem(const StaffSettings& settings);

// Whether a cashier's points change may go ahead alone.
struct PointsVerdict
{
    enum class Limit
    {
        PerChange,
        PerDay,
    };

    bool needsApproval = false;
    // When approval is needed: the limit the change goes over (the change's own limit first), its
    // value, and the points it would reach (the change, or the day's total with the change).
    std::optional<Limit> limit;
    qint64 limitValue = 0;
    qint64 reached = 0;
    // The same in words for the cashier and the approving manager; empty when allowed.
    QString reason;
};

// Judges a points change of `points` (above 0 adds, below 0 removes) by someone of `role`, when that
// person has already changed `changedToday` points (a positive number) today in the same direction.
// The caller counts the day: the person's changes of the day that were not refused, not left unsent and
// not cancelled, without the points of redemptions.
PointsVerdict judgePointsChange(const PointsLimits& limits, StaffRole role, qint64 points,
                                qint64 changedToday);
