/*
 * Holds one printer's description as plain values, with identity resting on id and type.
 */
#include "services/printer_info.h"

#include <QCoreApplication>

PrinterInfo::PrinterInfo(QString id, QString name, QString type, bool isPOS, bool hasDriver)
    : printerId(std::move(id)), printerName(std::move(name)), printerType(std::move(type)),
      receiptPrinter(isPOS), driver(hasDriver)
{}

PrinterInfo PrinterInfo::fallback()
{
    // The id is one that PrinterService takes to mean the first listed printer. With isPOS false,
    // the receipt goes there as a PDF.
    return {QStringLiteral("default_printer"),
            QCoreApplication::translate("PrinterService", "Default System Printer"), QStringLiteral("other"),
            false};
}

QString PrinterInfo::toString() const
{
    return printerName + QStringLiteral(" (") + printerType + QLatin1Char(')');
}

bool PrinterInfo::operator==(const PrinterInfo& other) const
{
    return printerId == other.printerId && printerType == other.printerType;
}

size_t qHash(const PrinterInfo& printer, size_t seed)
{
    // Hashes the same two fields that operator== compares, as equal values must hash alike.
    return qHash(printer.id(), seed) ^ qHash(printer.type(), seed);
}
