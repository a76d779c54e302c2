/*
 * Runs a CUPS scheduler of its own for the tests, with its files in a private directory. The
 * constructor points the environment at the scheduler's socket, starts it by script and installs
 * the printing system; queues can be added from then on, and the destructor stops it. Every
 * outside command goes through _run, which turns failure into an exception.
 */
#include "e2e/private_scheduler.h"

#include "platform/printing/cups_printing_system.h"

#include <QDir>
#include <QProcess>
#include <stdexcept>

namespace {

constexpr int commandLimitMs = 30000;

QString schedulerScript(const char* name)
{
    return qEnvironmentVariable("TALLY_SOURCE_DIR") + QStringLiteral("/tests/support/cups/") +
           QString::fromLatin1(name);
}

} // namespace

PrivateScheduler::PrivateScheduler()
{
    if (!directory.isValid())
        throw std::runtime_error("cannot create a directory for the private scheduler");
    // Set before the script starts, because child processes such as lpadmin inherit it.
    qputenv("CUPS_SERVER", directory.filePath(QStringLiteral("run/cups.sock")).toLocal8Bit());
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    _run(schedulerScript("start"), {directory.path()});
    // The program loads the CUPS printing system from its module on first use; tests link it in.
    PrintingSystem::install(std::make_shared<CupsPrintingSystem>());
}

PrivateScheduler::~PrivateScheduler()
{
    // An exception must not leave a destructor, so a failed stop becomes a warning.
    try {
        _run(schedulerScript("stop"), {directory.path()});
    } catch (const std::exception& error) {
        qWarning("%s", error.what());
    }
}

void PrivateScheduler::addCaptureQueue(const QString& name, const QString& displayName)
{
    QDir().mkpath(directory.filePath(QStringLiteral("capture/") + name));
    _run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), name, QStringLiteral("-D"), displayName,
                                     QStringLiteral("-v"), captures().address(name), QStringLiteral("-E")});
}

void PrivateScheduler::_run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // waitForFinished also returns false when the program could not be started.
    if (!process.waitForFinished(commandLimitMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw std::runtime_error((program + u' ' + arguments.join(u' ') + QStringLiteral(" failed: ") +
                                  QString::fromLocal8Bit(process.readAll()))
                                     .toStdString());
}
