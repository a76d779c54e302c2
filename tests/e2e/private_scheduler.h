#pragma once

#include <QByteArray>
#include <QList>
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

    // The device address of a capture queue, which discovery reports as the printer's id.
    QString address(const QString& queue) const;
    // The job numbers the queue's device has received so far, in order.
    QList<int> jobs(const QString& queue) const;
    QByteArray content(const QString& queue, int job) const;
    QString title(const QString& queue, int job) const;

private:
    QString _captureDirectory(const QString& queue) const;
    static void _run(const QString& program, const QStringList& arguments);

    QTemporaryDir directory;
};
