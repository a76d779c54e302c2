#pragma once

#include "printing/capture_queues.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A private CUPS scheduler from tests/support/cups: the test environment's own (TALLY_CUPS_DIR), or
// one started here in a temporary directory and stopped with this object.
class CupsScheduler final
{
public:
    enum class Queues
    {
        Standard,
        None,
    };

    struct Job
    {
        int id = 0;
        QString name;
        int state = 0; // IPP job-state
        // media-col, in hundredths of a millimetre
        int width = 0;
        int height = 0;
        int marginTop = 0;
        int marginBottom = 0;
        int marginLeft = 0;
        int marginRight = 0;
    };

    // The environment's scheduler when there is one and `queues` is Standard; otherwise a new one.
    static std::unique_ptr<CupsScheduler> open(Queues queues = Queues::Standard);
    ~CupsScheduler();
    Q_DISABLE_COPY_MOVE(CupsScheduler)

    QString directory() const { return dir; }
    QString server() const { return dir + QStringLiteral("/run/cups.sock"); }
    CaptureQueues captures() const { return CaptureQueues(dir); }

    // Every job the queue has had, oldest first.
    QList<Job> jobs(const QString& queue) const;
    // Stops the queue (as after a printer fault) or starts it again.
    void setEnabled(const QString& queue, bool enabled) const;

private:
    CupsScheduler(QString directory, std::unique_ptr<QTemporaryDir> owned);

    QString dir;
    std::unique_ptr<QTemporaryDir> ownedDir;
};
