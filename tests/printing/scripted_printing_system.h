#pragma once

#include "platform/printing/printing_system.h"

#include <QList>
#include <QString>
#include <optional>

// A printing system that plays a script and records every request, for the rules that the real one
// cannot show headless (the print dialog) or only with trouble (failures of the system itself).
class ScriptedPrintingSystem final : public PrintingSystem
{
public:
    struct DirectPrint
    {
        SystemPrinter printer;
        PageFormat format;
        QString jobName;
        QByteArray pdf;
    };
    struct RawPrint
    {
        SystemPrinter printer;
        QString jobName;
        QByteArray data;
    };
    struct Dialog
    {
        PageFormat format;
        QString jobName;
        QByteArray pdf;
    };

    // The script. A failure text makes the request throw PrintingError with it.
    QList<SystemPrinter> printers;
    std::optional<QString> listFailure;
    bool systemCanPrint = true;
    std::optional<QString> canPrintFailure;
    bool directResult = true;
    std::optional<QString> directFailure;
    bool rawResult = true;
    std::optional<QString> rawFailure;
    bool dialogResult = true;
    std::optional<QString> dialogFailure;

    // What was asked.
    int listCalls = 0;
    QList<DirectPrint> directPrints;
    QList<RawPrint> rawPrints;
    QList<Dialog> dialogs;

    QCoro::Task<QList<SystemPrinter>> listPrinters() override;
    QCoro::Task<bool> canPrint() override;
    QCoro::Task<bool> printDirect(SystemPrinter printer, PageFormat format, QString jobName,
                                  QByteArray pdf) override;
    QCoro::Task<bool> printRaw(SystemPrinter printer, QString jobName, QByteArray data) override;
    QCoro::Task<bool> showPrintDialog(PageFormat format, QString jobName, QByteArray pdf) override;
};
