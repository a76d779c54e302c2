#pragma once

#include "services/printer_info.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

class PrintingSystem;
struct SystemPrinter;

// Finds the system's printers and puts documents on paper, through the process-wide printing system.
// There is one instance in the process. Nothing here fails towards the caller: discovery answers with
// a list that may be empty, printing with true or false, and what went wrong goes to the console.
class PrinterService final
{
public:
    static PrinterService& instance();

    // The system's printers in the system's order; the fallback entry when there are none but the
    // system can print.
    QCoro::Task<QList<PrinterInfo>> getPrinters();

    // Prints `data` on the printer `printerId`: a PDF document, or with `isPOSData` an ESC/POS stream.
    // True only when the document itself reached the printer. The ESC/POS stream goes as it is to a
    // printer without a driver; any other printer gets a notice page in its place (or the cashier a
    // dialog), and the answer is false. `jobName` names the document's job in the print queue; without
    // one it is "Document" for a PDF and "Enrollment Receipt" for a stream.
    QCoro::Task<bool> printToDevice(QString printerId, QString printerType, QByteArray data,
                                    bool isPOSData = false, QString jobName = {});

    // The connection kind told by the start of a printer's address.
    static QString _determinePrinterType(const QString& address);
    // Whether a display name looks like a receipt printer's.
    static bool _isProbablyReceiptPrinter(const QString& name);

private:
    PrinterService() = default;
    Q_DISABLE_COPY_MOVE(PrinterService)

    QCoro::Task<bool> _printToSystemPrinter(QString printerId, QByteArray data, QString jobName);
    QCoro::Task<bool> _printRawDataToDesktopPrinter(QString printerId, QByteArray data, QString jobName);
};
