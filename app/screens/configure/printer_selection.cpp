/*
 * Picks one printer from a discovery result without keeping any state: each function looks for its
 * match, falls back on the first printer discovered, and gives nullopt for an empty list.
 */
#include "screens/configure/printer_selection.h"

#include <algorithm>

namespace {

std::optional<PrinterInfo> firstOf(const QList<PrinterInfo>& printers)
{
    if (printers.isEmpty())
        return std::nullopt;
    return printers.first();
}

} // namespace

std::optional<PrinterInfo> savedOrFirstPrinter(const QList<PrinterInfo>& printers, const QString& savedId,
                                               const QString& savedType)
{
    const auto saved = std::find_if(printers.cbegin(), printers.cend(), [&](const PrinterInfo& printer) {
        return printer.id() == savedId && printer.type() == savedType;
    });
    if (saved != printers.cend())
        return *saved;
    return firstOf(printers);
}

std::optional<PrinterInfo> selectionAfterRefresh(const QList<PrinterInfo>& printers,
                                                 const std::optional<PrinterInfo>& selected)
{
    if (printers.isEmpty())
        return std::nullopt;
    const bool stillThere =
        selected && std::any_of(printers.cbegin(), printers.cend(),
                                [&](const PrinterInfo& printer) { return printer.id() == selected->id(); });
    // This returns the earlier selection itself, not the entry with the same identifier, so its
    // type may no longer be in the list. _redrawPrinters then adds it as an entry of its own.
    return stillThere ? selected : firstOf(printers);
}
