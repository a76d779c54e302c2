/*
 * Looks up the fault for a request by taking the operation word from its path and searching the
 * fault file for it. The file is opened anew at each lookup and nothing is kept between calls; a
 * missing or unreadable file means no fault.
 */
#include "fault_plan.h"

#include <QFile>
#include <QTextStream>

namespace {

const QByteArray servicePrefix = QByteArrayLiteral("/v1/");
constexpr std::chrono::milliseconds defaultDelay{60'000};

// "/v1/adjustpoints/7/20" gives "adjustpoints". A path without the prefix gives an empty word,
// which matches no line.
QByteArray operationWord(const QByteArray& encodedPath)
{
    if (!encodedPath.startsWith(servicePrefix))
        return {};
    const QByteArray rest = encodedPath.sliced(servicePrefix.size());
    const qsizetype end = rest.indexOf('/');
    return end < 0 ? rest : rest.first(end);
}

Fault::Mode modeNamed(const QByteArray& name)
{
    if (name == "close")
        return Fault::Mode::Close;
    if (name == "slow")
        return Fault::Mode::Slow;
    if (name == "gateway")
        return Fault::Mode::Gateway;
    if (name == "cut")
        return Fault::Mode::Cut;
    if (name == "refuse")
        return Fault::Mode::Refuse;
    QTextStream(stderr) << "rewards-sandbox: unknown fault mode " << name << Qt::endl;
    return Fault::Mode::None;
}

} // namespace

FaultPlan::FaultPlan(QString filePath) : filePath(std::move(filePath)) {}

void FaultPlan::_record(const QByteArray& line) const
{
    QFile log(filePath + QStringLiteral(".log"));
    if (!log.open(QIODevice::Append) || log.write(line + '\n') != line.size() + 1)
        QTextStream(stderr) << "rewards-sandbox: cannot record the fault " << line << Qt::endl;
}

Fault FaultPlan::forPath(const QByteArray& encodedPath) const
{
    if (filePath.isEmpty())
        return {};
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray word = operationWord(encodedPath);
    while (!file.atEnd()) {
        // The first line for the word decides. simplified() drops the line end and folds runs of
        // blanks, so that split() yields no empty fields in between.
        const QList<QByteArray> fields = file.readLine().simplified().split(' ');
        if (fields.size() < 2 || fields[0] != word)
            continue;
        Fault fault{modeNamed(fields[1]), defaultDelay};
        bool ok = false;
        // A missing third field reads as empty and fails the conversion, so "adjustpoints slow"
        // keeps 60000 ms; a negative number does too.
        const int delay = fields.value(2).toInt(&ok);
        if (ok && delay >= 0)
            fault.delay = std::chrono::milliseconds(delay);
        _record(fields[1] + ' ' + word);
        return fault;
    }
    return {};
}
