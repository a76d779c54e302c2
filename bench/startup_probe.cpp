// Loaded into a Qt program through QT_QPA_GENERIC_PLUGINS=tallystartupprobe: prints "shown" on standard
// output as soon as the program's first window is exposed, and TALLY_PROBE_SETTLE_MS later "peak " and
// the process's peak resident memory in KiB, after lines "resident " with the KiB resident now of each
// larger mapping (a library, "[anonymous]", the heap ...). The program itself is not changed.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGenericPlugin>
#include <QMap>
#include <QTimer>
#include <QWindow>
#include <cstdio>

namespace {

QByteArray peakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return "unknown";
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0);
    }
    return "unknown";
}

// Resident KiB by mapping name, from /proc/self/smaps.
QMap<QByteArray, qint64> residentByMapping()
{
    QMap<QByteArray, qint64> resident;
    QFile maps(QStringLiteral("/proc/self/smaps"));
    if (!maps.open(QIODevice::ReadOnly))
        return resident;
    QByteArray name;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 5 && fields.at(0).contains('-') && !fields.at(0).endsWith(':'))
            name = fields.size() >= 6 ? fields.at(5) : QByteArray("[anonymous]");
        else if (fields.value(0) == "Rss:")
            resident[name] += fields.value(1).toLongLong();
    }
    return resident;
}

void report()
{
    const QMap<QByteArray, qint64> resident = residentByMapping();
    for (auto mapping = resident.cbegin(); mapping != resident.cend(); ++mapping) {
        if (mapping.value() >= 256)
            std::fprintf(stdout, "resident %lld %s\n", mapping.value(), mapping.key().constData());
    }
    std::fprintf(stdout, "peak %s\n", peakResidentKiB().constData());
    std::fflush(stdout);
}

class ExposeWatch final : public QObject
{
public:
    ExposeWatch() { QCoreApplication::instance()->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (reported || event->type() != QEvent::Expose)
            return false;
        const auto* window = qobject_cast<QWindow*>(watched);
        if (!window || !window->isExposed())
            return false;
        reported = true;
        std::fputs("shown\n", stdout);
        std::fflush(stdout);
        QTimer::singleShot(qEnvironmentVariableIntValue("TALLY_PROBE_SETTLE_MS"), this, report);
        return false;
    }

private:
    bool reported = false;
};

} // namespace

class StartupProbe final : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "startup_probe.json")

public:
    QObject* create(const QString&, const QString&) override { return new ExposeWatch; }
};

#include "startup_probe.moc"
