/*
 * Runs a private CUPS scheduler for tests and points this process at it through the environment.
 * Construction sets the variables, starts the scheduler and installs the printing system;
 * destruction stops the scheduler. Scripts and `lpadmin` calls share one runner, which blocks
 * until the command ends and throws if it fails.
 */
#include "private_printers.h"

#include "platform/printing/cups_printing_system.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <stdexcept>

namespace {

QString schedulerScript(const char* name)
{
    return qEnvironmentVariable("TALLY_SOURCE_DIR") + QStringLiteral("/tests/support/cups/") +
           QString::fromLatin1(name);
}

} // namespace

PrivatePrinters::PrivatePrinters()
{
    if (!directory.isValid())
        throw std::runtime_error("cannot create a directory for the private scheduler");
    // Must precede start(): `_run` passes on the current environment, so child commands get this
    // socket too.
    qputenv("CUPS_SERVER", _socket().toLocal8Bit());
    // CUPS takes a default destination from these variables, so the user's own settings would leak
    // into the tests.
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    start();
    // The program loads the CUPS printing system from its module on first use; tests link it in.
    PrintingSystem::install(std::make_shared<CupsPrintingSystem>());
}

PrivatePrinters::~PrivatePrinters()
{
    // An exception leaving a destructor would terminate the program, so a failed stop is only
    // logged.
    try {
        stop();
    } catch (const std::exception& error) {
        qWarning("%s", error.what());
    }
}

void PrivatePrinters::setQueues(const QList<Queue>& queues)
{
    for (const QString& name : std::as_const(queueNames))
        _run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name});
    queueNames.clear();
    for (const Queue& queue : queues) {
        // After `-p`, `-E` enables the queue and lets it accept jobs; before it, `-E` would
        // request encryption.
        _run(QStringLiteral("lpadmin"),
             {QStringLiteral("-p"), queue.name, QStringLiteral("-D"), queue.displayName, QStringLiteral("-v"),
              queue.deviceUri, QStringLiteral("-E")});
        queueNames.append(queue.name);
    }
}

void PrivatePrinters::start()
{
    if (running)
        return;
    _run(schedulerScript("start"), {directory.path(), QStringLiteral("--no-queues")});
    // Reached only if the script succeeded, so start() can be tried again after a failure.
    running = true;
}

void PrivatePrinters::stop()
{
    if (!running)
        return;
    _run(schedulerScript("stop"), {directory.path()});
    running = false;
}

QString PrivatePrinters::_socket() const
{
    return directory.filePath(QStringLiteral("run/cups.sock"));
}

void PrivatePrinters::_run(const QString& program, const QStringList& arguments) const
{
    QProcess process;
    process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw std::runtime_error((program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) +
                                  QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAll()))
                                     .toStdString());
}
