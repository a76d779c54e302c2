#pragma once

#include <QHashFunctions>
#include <QString>

// One printer as discovery reports it. Immutable. Two values are the same printer when their `id` and
// `type` agree; `name`, `isPOS` and `hasDriver` do not take part.
class PrinterInfo final
{
public:
    PrinterInfo(QString id, QString name, QString type, bool isPOS, bool hasDriver = false);

    // The printer's address (URL) as the printing system reports it, or "default_printer".
    const QString& id() const { return printerId; }
    // Display name; the address when the system has no name for the printer.
    const QString& name() const { return printerName; }
    // Connection kind: "usb", "network", "bluetooth" or "other".
    const QString& type() const { return printerType; }
    // Taken for a receipt (point-of-sale) printer.
    bool isPOS() const { return receiptPrinter; }
    // The system prints documents on it through a driver; false for a queue that passes jobs to the
    // printer as they are (a raw queue), and when that is not known.
    bool hasDriver() const { return driver; }

    // The entry offered when the system lists no printer but can print.
    static PrinterInfo fallback();

    // "<name> (<type>)", the form the configuration lists it in.
    QString toString() const;

    bool operator==(const PrinterInfo& other) const;

private:
    QString printerId;
    QString printerName;
    QString printerType;
    bool receiptPrinter;
    bool driver;
};

size_t qHash(const PrinterInfo& printer, size_t seed = 0);
