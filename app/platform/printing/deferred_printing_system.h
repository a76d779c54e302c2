#pragma once

#include "platform/printing/printing_system.h"

#include <QFuture>
#include <memory>

// The CUPS printing system, kept in a module of its own and loaded on first use. libcups brings a score of
// libraries (TLS, Kerberos, service discovery) and Qt's print support; most sessions print rarely, and
// none should pay for loading them before the first window shows. The module is loaded on the thread
// pool, so that the first use does not hold up the window either.
class DeferredPrintingSystem final : public PrintingSystem
{
public:
    // `modulePath`: the module's file; by default the one installed beside the App library.
    DeferredPrintingSystem();
    explicit DeferredPrintingSystem(QString modulePath);

    QCoro::Task<QList<SystemPrinter>> listPrinters() override;
    QCoro::Task<bool> canPrint() override;
    QCoro::Task<bool> printDirect(SystemPrinter printer, PageFormat format, QString jobName,
                                  QByteArray pdf) override;
    QCoro::Task<bool> printRaw(SystemPrinter printer, QString jobName, QByteArray data) override;
    QCoro::Task<bool> showPrintDialog(PageFormat format, QString jobName, QByteArray pdf) override;

    // What the module's file exports to make its printing system.
    using Factory = PrintingSystem* (*)();
    static constexpr const char* factorySymbol = "tallyCreatePrintingSystem";

private:
    struct Loaded
    {
        Factory factory = nullptr;
        QString error; // why the module could not be loaded, when `factory` is null
    };

    // The loaded system; fails with a PrintingError when the module cannot be loaded.
    QCoro::Task<std::shared_ptr<PrintingSystem>> _system();

    const QString modulePath;
    std::shared_ptr<PrintingSystem> loaded;
    // The load in progress, shared by every call that arrives meanwhile.
    QFuture<Loaded> loading;
};
