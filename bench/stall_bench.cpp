// The longest time the UI thread does not serve its event loop while the counter works: a timer that
// asks to fire every millisecond records its own lateness during a customer load, a search with 50
// results, an enrolment with its receipt printed, a points change with its journal entry, the
// Configuration screen's printer refresh, and the Activity screen opened on a journal holding a busy
// counter's year (100,000 changes over 365 days). The real main window runs against the local rewards
// service behind a 50 ms line and prints on the test environment's private CUPS scheduler.
//
//     scripts/with-test-env build/bench/stall_bench

#include "bench_counter.h"
#include "busy_year.h"
#include "journal/journal.h"
#include "journal/journal_thread.h"
#include "platform/printing/cups_printing_system.h"
#include "screens/main_window/main_window.h"
#include "stall_probe.h"
#include "ui/navigator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <chrono>
#include <functional>
#include <vector>

namespace {

using namespace std::chrono_literals;

struct Row
{
    QString scenario;
    StallProbe::Figures figures;
};

// When the printer discovery last reported on the console.
qint64 lastDiscovery = 0;
QElapsedTimer processClock;

void quietConsole(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (message.startsWith(QLatin1String("Found ")) &&
        message.endsWith(QLatin1String(" printers on desktop")))
        lastDiscovery = processClock.elapsed();
    // The offscreen platform's note on every new window says nothing about the counter.
    if (type != QtInfoMsg && !message.contains(QLatin1String("propagateSizeHints")))
        fprintf(stderr, "%s\n", qPrintable(message));
}

template <typename T>
T* findIn(QWidget& root, const char* name)
{
    T* found = root.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no %s on screen", name);
    return found;
}

// Serves the event loop until `condition` holds, looking every millisecond. Not QTest::qWaitFor: it
// sleeps up to 10 ms between its looks, which the probe would count as a stall of the counter.
void waitUntil(const std::function<bool()>& condition, const char* what)
{
    if (condition())
        return;
    QEventLoop loop;
    QTimer look;
    look.setTimerType(Qt::PreciseTimer);
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    QTimer limit;
    limit.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    look.start(1);
    limit.start(60s);
    loop.exec();
    if (timedOut)
        qFatal("timed out waiting for %s", what);
}

// Runs `action` with the probe recording until `done` has returned.
Row measure(const QString& scenario, const std::function<void()>& action, const std::function<void()>& done)
{
    StallProbe probe;
    probe.start();
    action();
    done();
    probe.stop();
    return Row{scenario, probe.figures()};
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    processClock.start();
    QApplication app(argc, argv);
    qInstallMessageHandler(quietConsole);
    // The program loads this printing system from its module, on the thread pool, at its first use.
    PrintingSystem::install(std::make_shared<CupsPrintingSystem>());
    const std::chrono::milliseconds roundTrip = 50ms;
    BenchCounter bench(roundTrip, false, 60);
    CounterWindow& counter = bench.counter();
    const auto settle = [&bench, roundTrip] { bench.settle(roundTrip * 10); };
    std::vector<Row> rows;

    rows.push_back(measure(
        QStringLiteral("idle window (reference)"), [] {}, [] { runFor(1s); }));

    bench.type(QStringLiteral("C1001"));
    rows.push_back(measure(
        QStringLiteral("customer load, first"), [&] { bench.pressEnter(); }, settle));
    bench.type(QStringLiteral("C1006"));
    rows.push_back(measure(
        QStringLiteral("customer load, warm"), [&] { bench.pressEnter(); }, settle));

    bench.type(QStringLiteral("Guest"));
    rows.push_back(measure(
        QStringLiteral("search with 50 results"), [&] { bench.pressEnter(); },
        [&] {
            waitUntil([&] { return counter.navigator().depth() == 2; }, "the Search screen");
            settle();
        }));
    QTest::mouseClick(counter.backButton(), Qt::LeftButton);
    waitUntil([&] { return counter.navigator().depth() == 1; }, "the main window");

    bench.type(QStringLiteral("G0001"));
    bench.pressEnter();
    settle();
    rows.push_back(measure(
        QStringLiteral("enrolment with printing"),
        [&] { QTest::mouseClick(counter.button(QStringLiteral("enrollButton")), Qt::LeftButton); },
        [&] {
            waitUntil([&] { return !bench.mainWindow().enrollmentRunning(); }, "the enrolment");
            settle();
        }));

    // A points change: its entry is written to the journal as pending before the request goes and
    // settled after the reply, both on the UI thread. The reason is typed a key at a time, at a
    // cashier's pace, so that the keys' own handling is measured as the cashier meets it.
    bench.type(QStringLiteral("C1001"));
    bench.pressEnter();
    settle();
    const qint64 balanceBefore = bench.mainWindow().customer().points().value_or(0);
    // The panel shows the balance as plain digits.
    const QString balanceAfter = QString::number(balanceBefore + 10);
    rows.push_back(measure(
        QStringLiteral("points change"),
        [&] {
            QTest::mouseClick(counter.button(QStringLiteral("adjustButton")), Qt::LeftButton);
            waitUntil([&] { return counter.currentScreenName() == QLatin1String("adjustPointsScreen"); },
                      "the Adjust points screen");
            auto* reason = findIn<QLineEdit>(counter.root(), "reasonField");
            reason->setFocus();
            for (const QChar key : QStringLiteral("Till correction")) {
                QTest::keyClick(reason, key.toLatin1());
                runFor(50ms);
            }
            QTest::keyClick(reason, Qt::Key_Return);
        },
        [&] {
            waitUntil(
                [&] {
                    return counter.navigator().depth() == 1 &&
                           counter.pointsDisplay()->text() == balanceAfter;
                },
                "the new balance");
            settle();
        }));

    QTest::mouseClick(findIn<QAbstractButton>(counter.root(), "menuButton"), Qt::LeftButton);
    runFor(500ms);
    QTest::mouseClick(findIn<QAbstractButton>(counter.root(), "configureEntry"), Qt::LeftButton);
    waitUntil([&] { return counter.navigator().depth() == 2; }, "the Configuration screen");
    settle();
    runFor(1s);
    rows.push_back(measure(
        QStringLiteral("printer refresh"),
        [&] {
            lastDiscovery = 0;
            QTest::mouseClick(findIn<QAbstractButton>(counter.root(), "refreshPrintersButton"),
                              Qt::LeftButton);
        },
        [&] {
            waitUntil([] { return lastDiscovery != 0; }, "the printer refresh");
            runFor(200ms);
        }));
    QTest::mouseClick(counter.backButton(), Qt::LeftButton);
    waitUntil([&] { return counter.navigator().depth() == 1; }, "the main window");

    // A year of a busy counter in the journal the window has open, written beforehand; then the
    // Activity screen opened from the side menu until its list shows today's changes.
    const int todayRows = seedBusyYear(bench.mainWindow().journal()->path(), 100'000, 365);
    runFor(1s);
    QTest::mouseClick(findIn<QAbstractButton>(counter.root(), "menuButton"), Qt::LeftButton);
    runFor(500ms);
    rows.push_back(measure(
        QStringLiteral("activity on a year"),
        [&] { QTest::mouseClick(findIn<QAbstractButton>(counter.root(), "activityEntry"), Qt::LeftButton); },
        [&] {
            waitUntil(
                [&] {
                    const auto* list = counter.find<QTableView>(QStringLiteral("activityTable"));
                    return counter.currentScreenName() == QLatin1String("activityScreen") && list &&
                           list->model()->rowCount() == todayRows;
                },
                "today's changes on the Activity screen");
            runFor(200ms);
        }));

    QTextStream out(stdout);
    out << "Longest UI-thread stall: lateness of a 1 ms timer (and in that stall the thread's own CPU time\n"
        << "and its wait for a CPU, the rest being time blocked; the largest CPU time between two\n"
        << "firings), " << roundTrip.count() << " ms line to the local rewards service\n\n";
    out << qSetFieldWidth(28) << Qt::left << "" << qSetFieldWidth(16) << Qt::right << "longest stall"
        << "its CPU time"
        << "its CPU wait"
        << "longest busy" << qSetFieldWidth(0) << "\n";
    for (const Row& row : rows) {
        out << qSetFieldWidth(28) << Qt::left << row.scenario << qSetFieldWidth(16) << Qt::right
            << QStringLiteral("%1 ms").arg(row.figures.longestStallMs, 0, 'f', 1)
            << QStringLiteral("%1 ms").arg(row.figures.busyOfLongestMs, 0, 'f', 1)
            << QStringLiteral("%1 ms").arg(row.figures.waitOfLongestMs, 0, 'f', 1)
            << QStringLiteral("%1 ms").arg(row.figures.longestBusyMs, 0, 'f', 1) << qSetFieldWidth(0) << "\n";
    }
    out << "\nGoal: no stall over 16 ms (one frame at 60 Hz).\n" << Qt::flush;
    return 0;
}
