#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The capture devices of a private CUPS scheduler (tests/support/cups), which keep every job they
// print as a file named by its job number, beside its title.
class CaptureQueues final
{
public:
    explicit CaptureQueues(QString schedulerDirectory) : dir(std::move(schedulerDirectory)) {}

    // The test environment's scheduler; absent outside the test environment.
    static std::optional<CaptureQueues> fromEnvironment();

    // The device address of a queue, which discovery reports as the printer's id.
    QString address(const QString& queue) const;
    // The job numbers the queue's device has received so far, in order.
    QList<int> jobs(const QString& queue) const;
    // What the device received for `job`; empty when nothing arrived.
    QByteArray content(const QString& queue, int job) const;
    QString title(const QString& queue, int job) const;

private:
    QString _queueDirectory(const QString& queue) const;

    QString dir;
};
