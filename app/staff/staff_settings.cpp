/*
 * Checks the managers' settings before they are stored and judges single points changes against
 * the limits in them. A judgement takes the size of the change and the day's total with it, picks
 * the pair of limits for its direction, and compares the change first and the day second. The
 * arithmetic saturates instead of overflowing, so extreme input still ends in a verdict. Nothing
 * is kept between calls.
 */
#include "staff/staff_settings.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <limits>

namespace {

// A count chooses the plural form; one beyond int's range takes the form of the largest.
int pluralCount(qint64 count)
{
    return int(std::clamp<qint64>(count, 0, std::numeric_limits<int>::max()));
}

PointsVerdict needsApproval(PointsVerdict::Limit limit, qint64 limitValue, qint64 reached, QString reason)
{
    // The default locale is read on each call, so the digits follow the latest
    // QLocale::setDefault. In `reason`, %1 is the points reached and %2 the limit.
    const QLocale locale;
    return {true, limit, limitValue, reached,
            reason.arg(locale.toString(reached), locale.toString(limitValue))};
}

qint64 magnitude(qint64 points)
{
    // The lowest qint64 has no positive counterpart, so negating it would overflow; it becomes the
    // highest value, one short of its true size.
    return points == std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::max()
                                                        : (points < 0 ? -points : points);
}

// Both are 0 or more.
qint64 saturatingSum(qint64 first, qint64 second)
{
    // Subtracting from the maximum cannot overflow when `second` is 0 or more, whereas testing the
    // sum itself would come too late.
    return first > std::numeric_limits<qint64>::max() - second ? std::numeric_limits<qint64>::max()
                                                               : first + second;
}

bool withinRange(qint64 value)
{
    return value >= 0 && value <= PointsLimits::highest;
}

} // namespace

std::optional<QString> settingsProblem(const StaffSettings& settings)
{
    const PointsLimits& limits = settings.limits;
    // Only the first problem found is reported, and points limits come before the idle time. Both
    // 0 and `highest` pass; a limit of 0 sends every change in that direction to a manager.
    for (const qint64 limit :
         {limits.addPerChange, limits.addPerDay, limits.removePerChange, limits.removePerDay}) {
        if (!withinRange(limit))
            return QCoreApplication::translate("Staff", "A points limit is a whole number from 0 to %1.")
                .arg(QLocale().toString(PointsLimits::highest));
    }
    if (settings.idleMinutes < StaffSettings::fewestIdleMinutes ||
        settings.idleMinutes > StaffSettings::mostIdleMinutes)
        return QCoreApplication::translate("Staff", "The counter locks after %1 to %2 minutes without use.")
            .arg(QLocale().toString(StaffSettings::fewestIdleMinutes),
                 QLocale().toString(StaffSettings::mostIdleMinutes));
    return std::nullopt;
}

PointsVerdict judgePointsChange(const PointsLimits& limits, StaffRole role, qint64 points,
                                qint64 changedToday)
{
    if (role == StaffRole::Manager || points == 0)
        return {};
    const bool adds = points > 0;
    const qint64 change = magnitude(points);
    // A negative count for the day is taken as 0, which also keeps saturatingSum's precondition.
    const qint64 day = saturatingSum(std::max<qint64>(changedToday, 0), change);
    const qint64 perChange = adds ? limits.addPerChange : limits.removePerChange;
    const qint64 perDay = adds ? limits.addPerDay : limits.removePerDay;
    // Reaching a limit exactly is allowed. With the default limits, adding 600 points on a fresh
    // day exceeds both 100 and 500, but is reported as PerChange with 600 reached.
    if (change > perChange) {
        const int n = pluralCount(change);
        return needsApproval(
            PointsVerdict::Limit::PerChange, perChange, change,
            adds ? QCoreApplication::translate(
                       "Staff", "This change adds %1 point(s); a cashier may add at most %2 in one change.",
                       nullptr, n)
                 : QCoreApplication::translate(
                       "Staff",
                       "This change removes %1 point(s); a cashier may remove at most %2 in one change.",
                       nullptr, n));
    }
    // With 450 points added today and a limit of 500, adding 60 passes the limit of 100 per change
    // but brings the day to 510, so PerDay is reported.
    if (day > perDay) {
        const int n = pluralCount(day);
        return needsApproval(
            PointsVerdict::Limit::PerDay, perDay, day,
            adds ? QCoreApplication::translate("Staff",
                                               "With this change, %1 point(s) would be added "
                                               "today; a cashier may add at most %2 a day.",
                                               nullptr, n)
                 : QCoreApplication::translate("Staff",
                                               "With this change, %1 point(s) would be removed "
                                               "today; a cashier may remove at most %2 a day.",
                                               nullptr, n));
    }
    return {};
}
