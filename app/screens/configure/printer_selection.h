#pragma once

#include "services/printer_info.h"

#include <QList>
#include <QString>
#include <optional>

// The printer preselected when the configuration opens: the saved one when discovery reports it again
// with the same identifier and type, otherwise the first discovered printer; none when there is none.
std::optional<PrinterInfo> savedOrFirstPrinter(const QList<PrinterInfo>& printers, const QString& savedId,
                                               const QString& savedType);

// The selection after the printers were discovered again: kept while some printer still has its
// identifier (whatever its type), otherwise the first printer; none when there is none.
std::optional<PrinterInfo> selectionAfterRefresh(const QList<PrinterInfo>& printers,
                                                 const std::optional<PrinterInfo>& selected);
