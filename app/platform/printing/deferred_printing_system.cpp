/*
 * Forwards each printing call to a system made by a separately loaded module. The public methods
 * first await `_system()`, which starts the load, joins one under way or returns the system
 * already made, and then pass their arguments on. `loading` and `loaded` have no lock, so calls
 * must come from one thread; the pool task works on its own copy of the path.
 */
#include "platform/printing/deferred_printing_system.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QFileInfo>
#include <QLibrary>
#include <QtConcurrent/QtConcurrentRun>
#include <dlfcn.h>

namespace {

// The folder of the binary that holds this code: the App library's, where the module is installed with it.
QString ownFolder()
{
    // The address of a function in this binary leads to the file it was loaded from, whichever
    // executable is running.
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&ownFolder), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

} // namespace

DeferredPrintingSystem::DeferredPrintingSystem()
    : DeferredPrintingSystem(ownFolder() + QStringLiteral("/" PRINTING_MODULE_FILE_NAME))
{}

DeferredPrintingSystem::DeferredPrintingSystem(QString modulePath) : modulePath(std::move(modulePath)) {}

QCoro::Task<std::shared_ptr<PrintingSystem>> DeferredPrintingSystem::_system()
{
    if (loaded)
        co_return loaded;
    if (!loading.isValid()) {
        loading = QtConcurrent::run([path = modulePath] {
            QLibrary module(path);
            // The system's objects and their code live in the module for the rest of the process.
            module.setLoadHints(QLibrary::PreventUnloadHint);
            if (!module.load())
                return Loaded{nullptr, module.errorString()};
            const auto factory = reinterpret_cast<Factory>(module.resolve(factorySymbol));
            // A file that loads but lacks the symbol counts as a failed load too. The factory is
            // not run here but after the await, outside the pool task.
            return factory ? Loaded{factory, {}} : Loaded{nullptr, module.errorString()};
        });
    }
    // Awaits a copy, because another caller may clear `loading` while this one is suspended.
    // Several callers can resume with the same result, so `loaded` is tested again and just the
    // first of them runs the factory.
    const Loaded result = co_await QFuture<Loaded>(loading);
    if (!loaded && result.factory)
        loaded = std::shared_ptr<PrintingSystem>(result.factory());
    if (!loaded) {
        // The next use tries again: the module may be back after an update of the installation.
        loading = {};
        throw PrintingError(
            QCoreApplication::translate("Printing", "the printing system could not be loaded: %1")
                .arg(result.error));
    }
    co_return loaded;
}

QCoro::Task<QList<SystemPrinter>> DeferredPrintingSystem::listPrinters()
{
    const std::shared_ptr<PrintingSystem> system = co_await _system();
    co_return co_await system->listPrinters();
}

QCoro::Task<bool> DeferredPrintingSystem::canPrint()
{
    std::shared_ptr<PrintingSystem> system;
    // Only the load is inside the try: an error from the system's own canPrint() still reaches the
    // caller.
    try {
        system = co_await _system();
    } catch (const PrintingError&) {
        co_return false;
    }
    co_return co_await system->canPrint();
}

QCoro::Task<bool> DeferredPrintingSystem::printDirect(SystemPrinter printer, PageFormat format,
                                                      QString jobName, QByteArray pdf)
{
    const std::shared_ptr<PrintingSystem> system = co_await _system();
    co_return co_await system->printDirect(std::move(printer), format, std::move(jobName), std::move(pdf));
}

QCoro::Task<bool> DeferredPrintingSystem::printRaw(SystemPrinter printer, QString jobName, QByteArray data)
{
    const std::shared_ptr<PrintingSystem> system = co_await _system();
    co_return co_await system->printRaw(std::move(printer), std::move(jobName), std::move(data));
}

QCoro::Task<bool> DeferredPrintingSystem::showPrintDialog(PageFormat format, QString jobName, QByteArray pdf)
{
    const std::shared_ptr<PrintingSystem> system = co_await _system();
    co_return co_await system->showPrintDialog(format, std::move(jobName), std::move(pdf));
}
