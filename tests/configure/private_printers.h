#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>

// A CUPS scheduler of this suite's own, started with the project's test scheduler script but without
// its queues, so that each test can set exactly the printers the system reports and change them while
// a screen is open. The process reaches it through CUPS_SERVER, which libcups reads once per thread:
// make this object before anything in the process talks to CUPS.
class PrivatePrinters final
{
    Q_DISABLE_COPY_MOVE(PrivatePrinters)

public:
    struct Queue
    {
        QString name;        // queue name; the system lists queues in the order of their names
        QString displayName; // what the system reports as the printer's name
        QString deviceUri;   // the printer's address
    };

    // Starts the scheduler; throws std::runtime_error when it cannot.
    PrivatePrinters();
    ~PrivatePrinters();

    // Replaces every queue by `queues`.
    void setQueues(const QList<Queue>& queues);

    // Stops the scheduler, so that the system reports no printer and cannot print, or starts it again
    // with the queues it had.
    void stop();
    void start();

private:
    void _run(const QString& program, const QStringList& arguments) const;
    QString _socket() const;

    QTemporaryDir directory;
    QStringList queueNames;
    bool running = false;
};
