#pragma once

#include "failure/failure.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>

// One printer as the operating system knows it.
struct SystemPrinter
{
    QString address;     // device address (URL); always present
    QString displayName; // the system's name for it, or the address when the system has none
    QString queue;       // the printing system's own handle for the printer
    // The system turns documents into the printer's language with a driver. A queue without one hands
    // every job to the device as it is, so only data in the printer's own language can go there.
    bool hasDriver = false;

    bool operator==(const SystemPrinter&) const = default;
};

// Paper and margins of a print job, in PDF points (1/72 inch).
struct PageFormat
{
    double width = 0;
    double height = 0;
    double marginTop = 0;
    double marginBottom = 0;
    double marginLeft = 0;
    double marginRight = 0;

    bool operator==(const PageFormat&) const = default;
};

constexpr double pointsFromMillimetres(double millimetres)
{
    return millimetres * 72.0 / 25.4;
}

// The printing system refused a request or could not be reached.
class PrintingError final : public Failure
{
public:
    using Failure::Failure;
};

// The operating system's printing service: the only way the application reaches a printer. Every
// operation runs on the caller's (UI) thread as an asynchronous step; implementations keep their
// blocking work to themselves.
class PrintingSystem
{
public:
    virtual ~PrintingSystem() = default;

    // Every printer the system knows, in the system's order. Fails when the system cannot be asked.
    virtual QCoro::Task<QList<SystemPrinter>> listPrinters() = 0;

    // Whether the system can print at all; false when that cannot be found out.
    virtual QCoro::Task<bool> canPrint() = 0;

    // Prints a PDF document on `printer` without a dialog. True only when the system reports the job
    // completed; fails when the system refuses the job.
    virtual QCoro::Task<bool> printDirect(SystemPrinter printer, PageFormat format, QString jobName,
                                          QByteArray pdf) = 0;

    // Sends `data` to `printer` as it is, past any driver, as one job. True only when the system reports
    // the job completed; fails when the system refuses the job.
    virtual QCoro::Task<bool> printRaw(SystemPrinter printer, QString jobName, QByteArray data) = 0;

    // Shows the system print dialog for a PDF document. True when the user printed it, false when the
    // dialog was dismissed or the chosen printer did not complete the job.
    virtual QCoro::Task<bool> showPrintDialog(PageFormat format, QString jobName, QByteArray pdf) = 0;

    // The process-wide printing system: the CUPS one, loaded on first use, unless tests install their
    // own.
    static void install(std::shared_ptr<PrintingSystem> system);
    static std::shared_ptr<PrintingSystem> instance();
};
