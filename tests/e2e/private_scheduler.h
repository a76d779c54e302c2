#pragma once

#include "printing/capture_queues.h"

#include <QString>
#include <QTemporaryDir>

// A CUPS scheduler of this process's own, with the test queues of tests/support/cups, whose capture
// devices keep every job they print. The process reaches it through CUPS_SERVER, which libcups reads
// once per thread: make this object before anything in the process talks to CUPS.
class PrivateScheduler final
{
    Q_DISABLE_COPY_MOVE(PrivateScheduler)

public:
    // Starts the scheduler with the test queues; throws std::runtime_error when it cannot.
    PrivateScheduler();
    ~PrivateScheduler();

    // Adds a queue on a capture device of its own; the system lists queues in the order of their names.
    void addCaptureQueue(const QString& name, const QString& displayName);

    CaptureQueues captures() const { return CaptureQueues(directory.path()); }
    // The scheduler's folder: its configuration, spool, logs and capture files.
    QString path() const { return directory.path(); }

private:
    static void _run(const QString& program, const QStringList& arguments);

    QTemporaryDir directory;
};
