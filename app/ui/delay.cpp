/*
 * Suspends the coroutine on a single-shot timer that lives in its frame.
 */
#include "ui/delay.h"

#include <QCoro/QCoroTimer>
#include <QTimer>

QCoro::Task<> preciseDelay(std::chrono::milliseconds duration)
{
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(duration);
    co_await timer;
}
