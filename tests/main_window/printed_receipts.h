#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The queues of the test environment's CUPS scheduler, whose capture devices keep every job they
// print (tests/support/cups).
class CaptureQueues final
{
public:
    // Absent outside the test environment.
    static std::optional<CaptureQueues> fromEnvironment();

    // The device address of a queue, which is the printer's id as discovery reports it.
    QString address(const QString& queue) const;
    // The job numbers the queue's device has received so far, in order.
    QList<int> jobs(const QString& queue) const;
    QByteArray content(const QString& queue, int job) const;
    QString title(const QString& queue, int job) const;

private:
    explicit CaptureQueues(QString directory) : dir(std::move(directory)) {}
    QString _queueDirectory(const QString& queue) const;

    QString dir;
};

// What a one-page PDF document shows: its text, line by line, and the QR code on it.
struct PrintedPage
{
    QStringList lines;
    std::optional<QByteArray> qrCode;

    // Fails when the bytes are not a readable PDF document.
    static PrintedPage read(const QByteArray& pdf);
};
