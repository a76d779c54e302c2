/*
 * Every request takes the same path: it waits for a turn of the event loop, then throws the
 * scripted failure or, without one, returns the scripted result. Requests other than canPrint are
 * recorded before the wait, so failed ones count as well. The script is read after the wait, so a
 * change made while a request is pending still affects its answer.
 */
#include "printing/scripted_printing_system.h"

#include <QCoro/QCoroTimer>
#include <QTimer>
#include <chrono>

namespace {

// Like the real system, answers come from the event loop, never from inside the call.
QCoro::Task<> answerLater()
{
    // Lives in the coroutine's frame, so it survives the suspension.
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(std::chrono::milliseconds(1));
    co_await timer;
}

} // namespace

QCoro::Task<QList<SystemPrinter>> ScriptedPrintingSystem::listPrinters()
{
    ++listCalls;
    co_await answerLater();
    if (listFailure)
        throw PrintingError(*listFailure);
    // A copy: QCoro 0.8 moves from any non-const lvalue given to co_return, members included.
    co_return QList<SystemPrinter>(printers);
}

QCoro::Task<bool> ScriptedPrintingSystem::canPrint()
{
    co_await answerLater();
    if (canPrintFailure)
        throw PrintingError(*canPrintFailure);
    co_return systemCanPrint;
}

QCoro::Task<bool> ScriptedPrintingSystem::printDirect(SystemPrinter printer, PageFormat format,
                                                      QString jobName, QByteArray pdf)
{
    // QCoro tasks run at once up to their first suspension, so the record is there as soon as the
    // call returns.
    directPrints.append({printer, format, jobName, pdf});
    co_await answerLater();
    if (directFailure)
        throw PrintingError(*directFailure);
    co_return directResult;
}

QCoro::Task<bool> ScriptedPrintingSystem::printRaw(SystemPrinter printer, QString jobName, QByteArray data)
{
    rawPrints.append({printer, jobName, data});
    co_await answerLater();
    if (rawFailure)
        throw PrintingError(*rawFailure);
    co_return rawResult;
}

QCoro::Task<bool> ScriptedPrintingSystem::showPrintDialog(PageFormat format, QString jobName, QByteArray pdf)
{
    dialogs.append({format, jobName, pdf});
    co_await answerLater();
    if (dialogFailure)
        throw PrintingError(*dialogFailure);
    co_return dialogResult;
}
