#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// A timer on the UI thread that asks to fire every millisecond and records how late it fires: the
// longest lateness is the longest time the thread did not serve its event loop. It also records the
// thread's own CPU time over that span and the time it waited, ready to run, for a CPU: what is left of
// a stall is time the thread was blocked (a disk sync, a lock, a sleep). Together they tell work done on
// the thread and time it spent blocked from time the machine gave to other processes.
class StallProbe final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StallProbe)

public:
    struct Figures
    {
        double longestStallMs = 0;  // the largest lateness of one firing
        double longestBusyMs = 0;   // the largest CPU time the thread spent between two firings
        double busyOfLongestMs = 0; // CPU time the thread spent during the longest stall
        double waitOfLongestMs = 0; // time the thread waited for a CPU during the longest stall
    };

    explicit StallProbe(QObject* parent = nullptr);
    ~StallProbe() override;

    // Starts recording afresh.
    void start();
    // Stops recording; the figures stay.
    void stop();
    const Figures& figures() const { return recorded; }

private:
    void _fired();

    QTimer timer;
    QElapsedTimer clock;
    qint64 dueNs = 0;
    qint64 cpuAtLastNs = 0;
    qint64 waitAtLastNs = 0;
    int schedstat = -1; // the UI thread's scheduler statistics in /proc
    Figures recorded;
};
