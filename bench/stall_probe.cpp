#include "stall_probe.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qint64 intervalNs = 1'000'000;

qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The time the thread has spent ready to run but waiting for a CPU: the second figure of its schedstat
// ("CPU time, run-queue wait, time slices", in nanoseconds). 0 where the kernel does not tell.
qint64 runQueueWaitNs(int schedstat)
{
    char text[96];
    const ssize_t length = schedstat < 0 ? -1 : pread(schedstat, text, sizeof text - 1, 0);
    if (length <= 0)
        return 0;
    text[length] = '\0';
    char* end = nullptr;
    std::strtoll(text, &end, 10);
    return std::strtoll(end, nullptr, 10);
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
    // Opened on the thread the probe serves: "thread-self" names the opening thread.
    schedstat = ::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
}

StallProbe::~StallProbe()
{
    if (schedstat >= 0)
        ::close(schedstat);
}

void StallProbe::start()
{
    recorded = Figures{};
    clock.start();
    cpuAtLastNs = threadCpuNs();
    waitAtLastNs = runQueueWaitNs(schedstat);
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
    const qint64 wait = runQueueWaitNs(schedstat);
    const double late = milliseconds(std::max<qint64>(0, now - dueNs));
    const double busy = milliseconds(cpu - cpuAtLastNs);
    if (late > recorded.longestStallMs) {
        recorded.longestStallMs = late;
        recorded.busyOfLongestMs = busy;
        recorded.waitOfLongestMs = milliseconds(wait - waitAtLastNs);
    }
    recorded.longestBusyMs = std::max(recorded.longestBusyMs, busy);
    cpuAtLastNs = cpu;
    waitAtLastNs = wait;
    dueNs = now + intervalNs;
    timer.start(1);
}
