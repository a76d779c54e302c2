/*
 * Reads what the capture devices wrote straight from the scheduler's directory at each call, so a
 * job printed between two calls shows up in the second. Every lookup builds its path by one rule,
 * and a number from the job listing is the key to that job's bytes and title.
 */
#include "printing/capture_queues.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

std::optional<CaptureQueues> CaptureQueues::fromEnvironment()
{
    const QString directory = qEnvironmentVariable("TALLY_CUPS_DIR");
    if (directory.isEmpty())
        return std::nullopt;
    return CaptureQueues(directory);
}

QString CaptureQueues::address(const QString& queue) const
{
    return QStringLiteral("capture:") + _queueDirectory(queue);
}

QList<int> CaptureQueues::jobs(const QString& queue) const
{
    QList<int> numbers;
    for (const QString& name : QDir(_queueDirectory(queue)).entryList(QDir::Files)) {
        // The title 12.title sits beside the data file 12; toInt rejects it, so only data files
        // count.
        bool number = false;
        const int job = name.toInt(&number);
        if (number)
            numbers.append(job);
    }
    // The directory lists by name, where 10 comes before 9.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

QByteArray CaptureQueues::content(const QString& queue, int job) const
{
    return readFile(_queueDirectory(queue) + u'/' + QString::number(job));
}

QString CaptureQueues::title(const QString& queue, int job) const
{
    return QString::fromUtf8(
        readFile(_queueDirectory(queue) + u'/' + QString::number(job) + QStringLiteral(".title")));
}

QString CaptureQueues::_queueDirectory(const QString& queue) const
{
    return dir + QStringLiteral("/capture/") + queue;
}
