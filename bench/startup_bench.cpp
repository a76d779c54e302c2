// Start-up of the counter against a bare Qt Widgets window, both measured in this run: the time from
// starting the program to its first window shown, and the peak resident memory once it has started (the
// counter paired with the local rewards service, so that it goes on to its main window). Both programs
// are run as they are, with a probe plugin that reports the first exposed window and the peak memory.
//
//     scripts/with-test-env build/bench/startup_bench [--runs N]

#include "api/api.h"
#include "platform/storage/credential_store.h"
#include "platform/storage/qsettings_preferences.h"
#include "sandbox/sandbox_process.h"
#include "support/task_runner.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

// How long the probe is told to wait after the window is shown before it reports memory; the
// report prints it in seconds, 3000 / 1000 = 3.
constexpr int settleMs = 3000;
// Limits each wait for more output, not the whole start, so it has to stay well above settleMs:
// the program may print nothing while it settles.
constexpr int limitMs = 60'000;

struct Start
{
    // Counted from just before the process is started, so creating the process and loading its
    // libraries are included.
    double shownMs = 0;
    double peakKiB = 0;
    QStringList resident; // "<KiB> <mapping>", largest first
};

// Runs `program` once with the probe loaded and ends it once the probe has reported.
Start measure(const QString& program, const QStringList& arguments = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Replaces an inherited plugin path in the child's environment only. Qt loads the generic
    // plugin named below while the application object is built, so the measured programs need no
    // code for the probe.
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(STARTUP_PROBE_PLUGIN_PATH));
    environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("tallystartupprobe"));
    environment.insert(QStringLiteral("TALLY_PROBE_SETTLE_MS"), QString::number(settleMs));
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    // Keeps the program's messages out of the lines parsed below, and spares this process from
    // having to drain them.
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    Start result;
    bool shown = false;
    while (true) {
        // Several lines can arrive in one read. Buffered lines are therefore taken first, as
        // waitForReadyRead() would wait for new data although a complete line is at hand. It also
        // returns false when the program could not start or has ended.
        if (!process.canReadLine() && !process.waitForReadyRead(limitMs))
            throw std::runtime_error(program.toStdString() + " reported no start");
        const QByteArray line = process.readLine().trimmed();
        if (line == "shown" && !shown) {
            result.shownMs = double(clock.nsecsElapsed()) / 1e6;
            shown = true;
        } else if (line.startsWith("resident ")) {
            result.resident.append(QString::fromUtf8(line.mid(9)));
        } else if (line.startsWith("peak ")) {
            // The peak line ends the loop, so a resident line counts only if it comes before it.
            // The offsets skip the keywords with their space: 5 characters for "peak ", 9 for
            // "resident ".
            result.peakKiB = line.mid(5).toDouble();
            break;
        }
    }
    // The program is ended by force, and waited for so that it does not run on into the next start
    // and disturb its figures.
    process.kill();
    process.waitForFinished();
    // Compares the leading numbers as numbers: as text, "900 ..." would sort above "1200 ...".
    std::sort(result.resident.begin(), result.resident.end(), [](const QString& left, const QString& right) {
        return left.section(u' ', 0, 0).toLongLong() > right.section(u' ', 0, 0).toLongLong();
    });
    return result;
}

// Needs at least one value. Takes a copy, so sorting leaves the caller's order alone. Of 7 values
// it returns the one at index 3; of 4, the mean of those at indexes 1 and 2.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The counter's own settings and keyring entry, paired with `service`.
void pairWorkstation(const SandboxProcess& service)
{
    // Installed before the client is pointed at the service and the API object is created. The
    // pairing has to outlast this function, because the counter is started later as a process of
    // its own.
    PreferencesStore::install(std::make_unique<QSettingsPreferences>());
    service.pointClientHere();
    const std::shared_ptr<API> api = API::create();
    if (!runTask(api->registerDesktop(QStringLiteral("Start-up benchmark"), service.dashboardEmail(),
                                      service.dashboardPassword())))
        throw std::runtime_error("the rewards service refused the registration");
}

void unpairWorkstation()
{
    // Uses a new API object, as the one that registered is gone; the logout thus relies on what
    // the pairing left stored. It has to follow the last start of the counter, which is measured
    // paired.
    const std::shared_ptr<API> api = API::create();
    runTask(api->logout());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Starts of each program."),
                                        QStringLiteral("N"), QStringLiteral("7"));
    const QCommandLineOption detailOption(QStringLiteral("detail"),
                                          QStringLiteral("Also list what is resident in each program."));
    parser.addOptions({runsOption, detailOption});
    parser.addHelpOption();
    parser.process(app);
    // Text that is not a number converts to 0 and becomes 1, so median() never gets an empty list.
    const int runs = std::max(1, parser.value(runsOption).toInt());

    // Declared before the service, so it is destroyed after it and the service's directory
    // outlives the service.
    QTemporaryDir directory;
    const SandboxProcess service(directory.filePath(QStringLiteral("service")));
    pairWorkstation(service);

    const QStringList withText{QStringLiteral("--text")};
    std::vector<double> bareShown, textShown, counterShown, barePeak, textPeak, counterPeak;
    Start lastBare, lastCounter;
    // One start of each first, so that neither pays for a cold disk cache.
    measure(QStringLiteral(BARE_WINDOW_PROGRAM));
    measure(QStringLiteral(BARE_WINDOW_PROGRAM), withText);
    measure(QStringLiteral(COUNTERSIDE_PROGRAM));
    // The three programs take turns within each run, so that a machine growing slower or faster
    // meanwhile affects them alike.
    for (int run = 0; run < runs; ++run) {
        const Start bare = measure(QStringLiteral(BARE_WINDOW_PROGRAM));
        const Start text = measure(QStringLiteral(BARE_WINDOW_PROGRAM), withText);
        const Start counter = measure(QStringLiteral(COUNTERSIDE_PROGRAM));
        textShown.push_back(text.shownMs);
        textPeak.push_back(text.peakKiB);
        bareShown.push_back(bare.shownMs);
        barePeak.push_back(bare.peakKiB);
        counterShown.push_back(counter.shownMs);
        counterPeak.push_back(counter.peakKiB);
        // Only the last start of each is kept whole, for the resident lists that --detail prints.
        lastBare = bare;
        lastCounter = counter;
    }
    unpairWorkstation();

    // A ratio of medians, not a median of ratios, so one slow start has little effect: 330 ms
    // against 300 ms gives 1.10. The start with text stays out of both ratios and is reported on
    // its own line.
    const double shownRatio = median(counterShown) / median(bareShown);
    const double peakRatio = median(counterPeak) / median(barePeak);
    QTextStream out(stdout);
    out << "Start-up: the counter (counterside, paired, against the local rewards service) against a bare\n"
        << "Qt Widgets window, both started " << runs << " times in turn in this run (medians)\n\n"
        << QStringLiteral("first window shown   %1x the bare window (%2 ms against %3 ms)\n")
               .arg(shownRatio, 0, 'f', 2)
               .arg(median(counterShown), 0, 'f', 0)
               .arg(median(bareShown), 0, 'f', 0)
        << QStringLiteral("peak memory, %1 s after shown   %2x the bare window (%3 MiB against %4 MiB)\n")
               .arg(settleMs / 1000)
               .arg(peakRatio, 0, 'f', 2)
               .arg(median(counterPeak) / 1024, 0, 'f', 1)
               .arg(median(barePeak) / 1024, 0, 'f', 1)
        << QStringLiteral(
               "the bare window with one line of text: %1 ms, %2 MiB (text makes Qt read the fonts)\n")
               .arg(median(textShown), 0, 'f', 0)
               .arg(median(textPeak) / 1024, 0, 'f', 1)
        << "\nGoal: at most 1.1x the time and 1.3x the memory of the bare window.\n";
    if (parser.isSet(detailOption)) {
        out << "\nResident KiB at the end of the last start, counter:\n  "
            << lastCounter.resident.join(u"\n  ") << "\nbare window:\n  " << lastBare.resident.join(u"\n  ")
            << "\n";
    }
    out << Qt::flush;
    return 0;
}
