#pragma once

#include "platform/printing/printing_system.h"

#include <atomic>
#include <chrono>
#include <memory>

// The printing system on CUPS (Linux and macOS). libcups blocks, so every request runs on the thread
// pool and is awaited; the print dialog is Qt's, and the job for the printer chosen there goes through
// CUPS like any other.
class CupsPrintingSystem final : public PrintingSystem
{
public:
    struct Options
    {
        // Scheduler to ask (host name or socket path); empty for the user's default (CUPS_SERVER,
        // client.conf).
        QString server;
        // How long a job may take to complete before it is cancelled and reported as not printed. A job
        // still waiting when the application quits is cancelled at once.
        std::chrono::milliseconds jobTimeout{std::chrono::minutes(2)};
        // Limit for connecting to the scheduler and for each request.
        std::chrono::milliseconds requestTimeout{std::chrono::seconds(30)};
    };

    CupsPrintingSystem();
    explicit CupsPrintingSystem(Options options);

    QCoro::Task<QList<SystemPrinter>> listPrinters() override;
    QCoro::Task<bool> canPrint() override;
    QCoro::Task<bool> printDirect(SystemPrinter printer, PageFormat format, QString jobName,
                                  QByteArray pdf) override;
    QCoro::Task<bool> printRaw(SystemPrinter printer, QString jobName, QByteArray data) override;
    QCoro::Task<bool> showPrintDialog(PageFormat format, QString jobName, QByteArray pdf) override;

private:
    const Options options;
    // Set when the application is about to quit: a job still waiting for its printer is cancelled.
    const std::shared_ptr<std::atomic_bool> quitting;
};
