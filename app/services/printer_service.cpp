/*
 * Lists the system's printers as PrinterInfo values and sends print jobs to them, either as PDF
 * documents or as raw ESC/POS streams. printToDevice is the entry for printing and hands over to
 * one of two private routes, each of which lists the printers afresh and looks up the id before
 * sending. Both routes have fallbacks that end in the system's print dialog. Failures from the
 * printing system are caught and logged, and become a false result or an empty list. The class
 * code here uses no member state: each call fetches the shared PrintingSystem.
 */
#include "services/printer_service.h"

#include "platform/printing/escpos_generator.h"
#include "platform/printing/printing_system.h"
#include "services/diagnostics.h"
#include "services/print_pages.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <memory>

namespace {

QString yesNo(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Matches the address or the display name, and the first hit in list order wins. The result points
// into the given list, so it is valid as long as that list lives unchanged, and it is null when
// nothing matches.
const SystemPrinter* findPrinter(const QList<SystemPrinter>& printers, const QString& printerId)
{
    const auto found = std::find_if(printers.cbegin(), printers.cend(), [&](const SystemPrinter& printer) {
        return printer.address == printerId || printer.displayName == printerId;
    });
    return found == printers.cend() ? nullptr : &*found;
}

// A PDF straight to a printer, no dialog.
QCoro::Task<bool> printDirectly(std::shared_ptr<PrintingSystem> system, SystemPrinter printer, QByteArray pdf,
                                QString jobName)
{
    // The receipt format of 70 x 200 mm applies to every document sent this way, whatever the size
    // of the PDF's own page.
    const bool printed = co_await system->printDirect(printer, PrintPages::receiptPrintFormat, jobName, pdf);
    diagnostic(QStringLiteral(">>> Print result: ") + yesNo(printed));
    co_return printed;
}

// An empty stream is a receipt that could not be made: the prologue alone would print nothing and
// still count as a completed job.
QCoro::Task<bool> sendRawStream(std::shared_ptr<PrintingSystem> system, SystemPrinter printer,
                                QByteArray data, QString jobName)
{
    if (data.isEmpty()) {
        diagnostic(QStringLiteral(">>> No ESC/POS data to send"));
        co_return false;
    }
    diagnostic(QStringLiteral(">>> Printing raw ESC/POS data"));
    // The prologue has to come first, and from the same profile that the stream was built with, or
    // the stream starts from a printer state it does not expect.
    const QByteArray job =
        EscPosGenerator::prologue(CapabilityProfile::load(QStringLiteral("default"))) + data;
    const bool printed = co_await system->printRaw(printer, jobName, job);
    diagnostic(printed ? QStringLiteral(">>> Raw printing successful")
                       : QStringLiteral(">>> Raw printing failed"));
    co_return printed;
}

} // namespace

PrinterService& PrinterService::instance()
{
    // Created on the first call and kept until the program exits, so references to it held by
    // other services stay valid through normal running.
    static PrinterService service;
    return service;
}

// Works in two stages: the printers the system lists, then a single fallback entry if that gave
// none. Each stage catches its own errors, so a failed listing still leads to the fallback, and
// the outer catch covers getting the printing system itself.
QCoro::Task<QList<PrinterInfo>> PrinterService::getPrinters()
{
    QList<PrinterInfo> printers;
    try {
        const std::shared_ptr<PrintingSystem> system = PrintingSystem::instance();
        try {
            const QList<SystemPrinter> found = co_await system->listPrinters();
            diagnostic(QStringLiteral("Found ") + QString::number(found.size()) +
                       QStringLiteral(" printers on desktop"));
            for (const SystemPrinter& printer : found)
                diagnostic(QStringLiteral("Printer: ") + printer.displayName + QStringLiteral(", URL: ") +
                           printer.address);
            for (const SystemPrinter& printer : found)
                printers.append(
                    PrinterInfo(printer.address, printer.displayName, _determinePrinterType(printer.address),
                                _isProbablyReceiptPrinter(printer.displayName), printer.hasDriver));
        } catch (...) {
            diagnostic(QStringLiteral("Error discovering desktop printers: ") + currentErrorText());
            // Drops entries added before the error, so that a half-built list is not returned and
            // the fallback below gets its turn.
            printers.clear();
        }
        if (printers.isEmpty()) {
            try {
                // When the system cannot print either, the list stays empty, and choosePrinter
                // then returns no printer.
                if (co_await system->canPrint())
                    printers.append(PrinterInfo::fallback());
            } catch (...) {
                diagnostic(QStringLiteral("Error getting default printer: ") + currentErrorText());
            }
        }
    } catch (...) {
        diagnostic(QStringLiteral("Error discovering printers: ") + currentErrorText());
        printers.clear();
    }
    co_return printers;
}

QString PrinterService::_determinePrinterType(const QString& address)
{
    // Prefixes are compared case-sensitively, and the first match decides. An address starting
    // with "https" also begins with "http" and counts as network, while one starting with "ipp"
    // matches nothing and becomes "other".
    if (address.startsWith(QLatin1String("usb")))
        return QStringLiteral("usb");
    if (address.startsWith(QLatin1String("tcp")) || address.startsWith(QLatin1String("http")))
        return QStringLiteral("network");
    if (address.startsWith(QLatin1String("bt")))
        return QStringLiteral("bluetooth");
    return QStringLiteral("other");
}

bool PrinterService::_isProbablyReceiptPrinter(const QString& name)
{
    // The keywords must be in lower case, because they are compared with the lowered name and a
    // capital letter here would keep an entry from matching. They match anywhere in the name:
    // "TM-T20" is found through "tm-", and "pos" is also found inside a longer word.
    static const QStringList keywords{
        QStringLiteral("thermal"),  QStringLiteral("receipt"),  QStringLiteral("pos"),
        QStringLiteral("epson tm"), QStringLiteral("tm-"),      QStringLiteral("tmt"),
        QStringLiteral("bixolon"),  QStringLiteral("citizen"),  QStringLiteral("rongta"),
        QStringLiteral("zjiang"),   QStringLiteral("gprinter"),
    };
    const QString lowered = name.toLower();
    return std::any_of(keywords.cbegin(), keywords.cend(),
                       [&](const QString& keyword) { return lowered.contains(keyword); });
}

// The route depends on isPOSData alone, and printerType is just logged. Both tasks are awaited
// inside the try, so an error in either route ends as false.
QCoro::Task<bool> PrinterService::printToDevice(QString printerId, QString printerType, QByteArray data,
                                                bool isPOSData, QString jobName)
{
    diagnostic(QStringLiteral(">>> PrinterService.printToDevice called"));
    diagnostic(QStringLiteral(">>> Printer ID: ") + printerId + QStringLiteral(", Type: ") + printerType +
               QStringLiteral(", isPOSData: ") + yesNo(isPOSData) + QStringLiteral(", Data length: ") +
               QString::number(data.size()));
    try {
        if (isPOSData) {
            diagnostic(QStringLiteral(">>> Printing raw ESC/POS data to desktop printer"));
            // Named before the co_await: g++ 12 destroys a temporary made inside one twice.
            const QString name = jobName.isEmpty() ? QStringLiteral("Enrollment Receipt") : jobName;
            QCoro::Task<bool> printing = _printRawDataToDesktopPrinter(printerId, data, name);
            co_return co_await printing;
        }
        diagnostic(QStringLiteral(">>> Printing using system printer"));
        const QString name = jobName.isEmpty() ? QStringLiteral("Document") : jobName;
        QCoro::Task<bool> printing = _printToSystemPrinter(printerId, data, name);
        co_return co_await printing;
    } catch (...) {
        diagnostic(QStringLiteral(">>> ERROR in PrinterService.printToDevice: ") + currentErrorText());
        co_return false;
    }
}

// Tries targets in a fixed order: the first listed printer for the two general ids, then the
// printer that matches the id, then the first listed one, and the dialog when the list is empty.
QCoro::Task<bool> PrinterService::_printToSystemPrinter(QString printerId, QByteArray data, QString jobName)
{
    diagnostic(QStringLiteral(">>> _printToSystemPrinter called"));
    try {
        const std::shared_ptr<PrintingSystem> system = PrintingSystem::instance();
        // These two ids stand for whichever printer comes first, not for an address.
        // "default_printer" is the id given out by PrinterInfo::fallback.
        const bool anyPrinter =
            printerId == QLatin1String("default_printer") || printerId == QLatin1String("ios_airprint");
        if (anyPrinter)
            diagnostic(QStringLiteral(">>> Using default printer"));
        const QList<SystemPrinter> printers = co_await system->listPrinters();
        diagnostic(QStringLiteral(">>> Found ") + QString::number(printers.size()) +
                   QStringLiteral(" printers"));

        if (anyPrinter) {
            // With a general id an empty list ends here with false. The dialog at the end is
            // reached just for an id that names a particular printer.
            if (printers.isEmpty()) {
                diagnostic(QStringLiteral(">>> No printers available for direct printing"));
                co_return false;
            }
            diagnostic(QStringLiteral(">>> Using first printer: ") + printers.first().displayName);
            co_return co_await printDirectly(system, printers.first(), data, jobName);
        }
        // The match points into `printers`, which lives in this coroutine's frame until the print
        // has finished.
        if (const SystemPrinter* match = findPrinter(printers, printerId)) {
            diagnostic(QStringLiteral(">>> Found matching printer: ") + match->displayName);
            co_return co_await printDirectly(system, *match, data, jobName);
        }
        // An id that is no longer listed does not stop the job: the document goes to the first
        // printer, and the console line tells of the change.
        if (!printers.isEmpty()) {
            diagnostic(QStringLiteral(">>> No matching printer found, using first available: ") +
                       printers.first().displayName);
            co_return co_await printDirectly(system, printers.first(), data, jobName);
        }
        diagnostic(QStringLiteral(">>> No printers found, showing print dialog"));
        // Here the dialog's answer is the result, unlike on the raw route, where printing through
        // the dialog still answers false.
        const bool printed =
            co_await system->showPrintDialog(PrintPages::receiptPrintFormat, QStringLiteral("Receipt"), data);
        diagnostic(QStringLiteral(">>> Print dialog result: ") + yesNo(printed));
        co_return printed;
    } catch (...) {
        diagnostic(QStringLiteral(">>> ERROR printing to system printer: ") + currentErrorText());
        co_return false;
    }
}

// A printer without a driver takes the command stream itself, after the prologue that sets it to the
// state the stream assumes. A printer with a driver gets a notice page in its place, since the driver
// would not pass the commands on; so does the cashier's choice in a dialog when the stream cannot be
// sent. Only the stream itself counts as printed: a stand-in page answers false, so that the
// enrolment shows the code on screen.
QCoro::Task<bool> PrinterService::_printRawDataToDesktopPrinter(QString printerId, QByteArray data,
                                                                QString jobName)
{
    diagnostic(QStringLiteral(">>> _printRawDataToDesktopPrinter called"));
    diagnostic(QStringLiteral(">>> Using the system printing service instead of shell commands"));
    const std::shared_ptr<PrintingSystem> system = PrintingSystem::instance();
    // Carries the error text out of the catch block. C++ does not allow co_await inside a handler,
    // so the fallback dialog has to be awaited after it.
    QString failure;
    try {
        const QList<SystemPrinter> printers = co_await system->listPrinters();
        const SystemPrinter* found = findPrinter(printers, printerId);
        // Thrown so that a missing printer takes the same way as a failed listing: out to the
        // catch below, then to the dialog with the error page.
        if (!found)
            throw PrintingError(QCoreApplication::translate("PrinterService", "Printer not found: ") +
                                printerId);
        const SystemPrinter printer = *found;
        diagnostic(QStringLiteral(">>> Found printer: ") + printer.displayName);
        // A false result, as for an empty stream or a refused job, falls through to the dialog
        // with the notice page. An exception skips that and leads to the error page instead.
        if (!printer.hasDriver) {
            const bool sent = co_await sendRawStream(system, printer, data, jobName);
            if (sent)
                co_return true;
        }
        const QByteArray notice = PrintPages::noticePage();
        // Only a printer with a driver is sent the notice directly. Without one the raw attempt
        // has just failed, so the next step is the dialog.
        if (printer.hasDriver) {
            diagnostic(QStringLiteral(">>> Printing using PDF method"));
            // A printed notice ends the attempt with false, because the customer's receipt is
            // still not on paper. If the notice is refused too, the dialog below is the next try.
            if (co_await system->printDirect(printer, PrintPages::noticePageFormat,
                                             QStringLiteral("Enrollment Receipt"), notice)) {
                diagnostic(QStringLiteral(">>> PDF printing successful"));
                co_return false;
            }
        }
        diagnostic(QStringLiteral(">>> Direct printing failed, showing print dialog"));
        const bool printed = co_await system->showPrintDialog(PrintPages::dialogDefaultFormat,
                                                              QStringLiteral("Receipt"), notice);
        // The answer is logged but does not change the result, since what the dialog printed was
        // the notice.
        diagnostic(QStringLiteral(">>> Print dialog result: ") + yesNo(printed));
        co_return false;
    } catch (...) {
        failure = currentErrorText();
    }

    diagnostic(QStringLiteral(">>> ERROR in macOS printing: ") + failure);
    diagnostic(QStringLiteral(">>> Falling back to print dialog"));
    try {
        // Reached only after an exception above. The dialog's answer is dropped, as printing the
        // error page would not count as printing the receipt.
        co_await system->showPrintDialog(PrintPages::dialogDefaultFormat, QStringLiteral("Receipt"),
                                         PrintPages::errorPage());
    } catch (...) {
        // A second failure is logged here, so the caller still gets a plain false and not an
        // exception.
        diagnostic(QStringLiteral(">>> ERROR showing print dialog: ") + currentErrorText());
    }
    co_return false;
}
