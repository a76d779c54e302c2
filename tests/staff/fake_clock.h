#pragma once

#include "staff/person.h"

#include <QDateTime>
#include <chrono>
#include <memory>

// A clock that stands still until a test moves it, so that waits of minutes pass at once.
class FakeClock final
{
public:
    StaffClock clock() const
    {
        return [time = time] { return *time; };
    }
    QDateTime now() const { return *time; }
    void advance(std::chrono::seconds by) { *time = time->addSecs(by.count()); }

private:
    std::shared_ptr<QDateTime> time =
        std::make_shared<QDateTime>(QDate(2031, 3, 14), QTime(9, 26, 53), Qt::UTC);
};
