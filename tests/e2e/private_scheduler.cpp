#include "e2e/private_scheduler.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <stdexcept>

namespace {

constexpr int commandLimitMs = 30000;

QString schedulerScript(const char* name)
{
    return qEnvironmentVariable("TALLY_SOURCE_DIR") + QStringLiteral("/tests/support/cups/") +
           QString::fromLatin1(name);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

PrivateScheduler::PrivateScheduler()
{
    if (!directory.isValid())
        throw std::runtime_error("cannot create a directory for the private scheduler");
    qputenv("CUPS_SERVER", directory.filePath(QStringLiteral("run/cups.sock")).toLocal8Bit());
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    _run(schedulerScript("start"), {directory.path()});
}

PrivateScheduler::~PrivateScheduler()
{
    try {
        _run(schedulerScript("stop"), {directory.path()});
    } catch (const std::exception& error) {
        qWarning("%s", error.what());
    }
}

void PrivateScheduler::addCaptureQueue(const QString& name, const QString& displayName)
{
    QDir().mkpath(_captureDirectory(name));
    _run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), name, QStringLiteral("-D"), displayName,
                                     QStringLiteral("-v"), address(name), QStringLiteral("-E")});
}

QString PrivateScheduler::address(const QString& queue) const
{
    return QStringLiteral("capture:") + _captureDirectory(queue);
}

QList<int> PrivateScheduler::jobs(const QString& queue) const
{
    QList<int> numbers;
    for (const QString& name : QDir(_captureDirectory(queue)).entryList(QDir::Files)) {
        bool number = false;
        const int job = name.toInt(&number);
        if (number)
            numbers.append(job);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

QByteArray PrivateScheduler::content(const QString& queue, int job) const
{
    return readFile(_captureDirectory(queue) + u'/' + QString::number(job));
}

QString PrivateScheduler::title(const QString& queue, int job) const
{
    return QString::fromUtf8(
        readFile(_captureDirectory(queue) + u'/' + QString::number(job) + QStringLiteral(".title")));
}

QString PrivateScheduler::_captureDirectory(const QString& queue) const
{
    return directory.filePath(QStringLiteral("capture/") + queue);
}

void PrivateScheduler::_run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(commandLimitMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw std::runtime_error((program + u' ' + arguments.join(u' ') + QStringLiteral(" failed: ") +
                                  QString::fromLocal8Bit(process.readAll()))
                                     .toStdString());
}
