/*
 * Chooses the slip's form for the printer, builds it off the calling thread, then hands the bytes
 * to the printer service and reports each stage on the console. The service is held by reference
 * across both awaits, so it must outlive the task.
 */
#include "services/day_slip_printer.h"

#include "platform/printing/off_thread.h"
#include "services/diagnostics.h"
#include "services/printer_service.h"

#include <QCoreApplication>

QCoro::Task<bool> printDaySlip(PrinterService& printers, PrinterInfo printer, DaySlip slip)
{
    diagnostic(QStringLiteral(">>> Printing the day slip on ") + printer.name() + QStringLiteral(", ID: ") +
               printer.id());
    try {
        // A receipt printer that has a driver gets the PDF, like an ordinary printer.
        const bool commands = printer.isPOS() && !printer.hasDriver();
        // The slip moves into the closure, so the worker has its own copy and `slip` must not be
        // read afterwards.
        auto build = [slip = std::move(slip), commands] {
            return commands ? DaySlipForms::escPos(slip) : DaySlipForms::pdf(slip);
        };
        const QByteArray data = co_await runOffThread(std::move(build));
        diagnostic((commands ? QStringLiteral(">>> Day slip as ESC/POS data, size: ")
                             : QStringLiteral(">>> Day slip as PDF data, size: ")) +
                   QString::number(data.size()) + QStringLiteral(" bytes"));
        // Named before the co_await: g++ 12 destroys a temporary made inside one twice.
        const QString jobName = QCoreApplication::translate("DaySlip", "Day slip");
        QCoro::Task<bool> printing =
            printers.printToDevice(printer.id(), printer.type(), data, commands, jobName);
        const bool printed = co_await printing;
        diagnostic(QStringLiteral(">>> Day slip printed: ") +
                   (printed ? QStringLiteral("true") : QStringLiteral("false")));
        // False can also come from the service without an exception; only a thrown failure adds
        // the error line below.
        co_return printed;
    } catch (...) {
        diagnostic(QStringLiteral(">>> ERROR printing the day slip: ") + currentErrorText());
        co_return false;
    }
}
