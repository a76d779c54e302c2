/*
 * Picks a printer by id and type together, so a saved id listed under another type falls back to
 * the first entry.
 */
#include "services/printer_choice.h"

#include <algorithm>

std::optional<PrinterInfo> choosePrinter(const QList<PrinterInfo>& printers, const QString& savedId,
                                         const QString& savedType)
{
    if (printers.isEmpty())
        return std::nullopt;
    const auto saved = std::find_if(printers.begin(), printers.end(), [&](const PrinterInfo& printer) {
        return printer.id() == savedId && printer.type() == savedType;
    });
    return saved != printers.end() ? *saved : printers.first();
}
