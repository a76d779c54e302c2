#pragma once

#include "services/printer_info.h"

#include <QList>
#include <QString>
#include <optional>

// The printer for a receipt: the first listed printer whose id and type both equal the saved ones,
// otherwise the first printer listed; none when the list is empty.
std::optional<PrinterInfo> choosePrinter(const QList<PrinterInfo>& printers, const QString& savedId,
                                         const QString& savedType);
