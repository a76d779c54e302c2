/*
 * Holds waiters in settled() until _end clears running and then emits changeEnded.
 */
#include "screens/adjust_points/service_changes.h"

#include <QCoro/QCoroSignal>

QCoro::Task<> ServiceChanges::settled()
{
    if (running)
        co_await qCoro(this, &ServiceChanges::changeEnded);
}

void ServiceChanges::_end()
{
    running = false;
    Q_EMIT changeEnded();
}
