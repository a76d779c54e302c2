#include "stall_probe.h"

#include <algorithm>
#include <ctime>

namespace {

constexpr qint64 intervalNs = 1'000'000;

qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

double milliseconds(qint64 nanoseconds)
{
    return double(nanoseconds) / 1e6;
}

} // namespace

StallProbe::StallProbe(QObject* parent) : QObject(parent)
{
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, &StallProbe::_fired);
}

void StallProbe::start()
{
    recorded = Figures{};
    clock.start();
    cpuAtLastNs = threadCpuNs();
    dueNs = clock.nsecsElapsed() + intervalNs;
    timer.start(1);
}

void StallProbe::stop()
{
    timer.stop();
}

void StallProbe::_fired()
{
    const qint64 now = clock.nsecsElapsed();
    const qint64 cpu = threadCpuNs();
    const double late = milliseconds(std::max<qint64>(0, now - dueNs));
    const double busy = milliseconds(cpu - cpuAtLastNs);
    if (late > recorded.longestStallMs) {
        recorded.longestStallMs = late;
        recorded.busyOfLongestMs = busy;
    }
    recorded.longestBusyMs = std::max(recorded.longestBusyMs, busy);
    cpuAtLastNs = cpu;
    dueNs = now + intervalNs;
    timer.start(1);
}
