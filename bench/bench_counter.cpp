/*
 * Runs a local service, puts a delaying proxy in front of it, opens the real window and measures
 * when its contents stop changing. The order of construction matters: the workstation registers
 * before the proxy exists, so that traffic is not delayed, and the service address is switched to
 * the proxy before the window is made. settle() takes its times from the proxy's clock, which
 * makes them comparable with the proxy's own activity times.
 */
#include "bench_counter.h"

#include "api/api.h"
#include "platform/storage/credential_store.h"
#include "screens/main_window/main_window.h"
#include "support/task_runner.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <stdexcept>

namespace {

const QString secretService = QStringLiteral("TallyGrove");
const QString secretEntry = QStringLiteral("TallyGrove_Secret");

// What the window shows of one load.
struct Shown
{
    // Held by value, so that settle() compares against what was shown at the last change even
    // after the window has moved on.
    Customer customer;
    std::vector<RewardAvailable> rewards;
    std::vector<InterestingPurchase> purchases;

    static Shown of(const MainWindow& window)
    {
        return Shown{window.customer(), window.rewards(), window.purchases()};
    }
    bool operator==(const Shown&) const = default;
};

} // namespace

BenchCounter::BenchCounter(std::chrono::milliseconds roundTrip, bool tcpHandshake, int guests)
{
    if (!directory.isValid())
        throw std::runtime_error("cannot create a directory for the rewards service");
    service = std::make_unique<SandboxProcess>(
        directory.filePath(QStringLiteral("service")), std::chrono::milliseconds(0),
        QStringList{QStringLiteral("--guests"), QString::number(guests)});
    service->pointClientHere();
    const std::shared_ptr<API> api = API::create();
    if (!runTask(api->registerDesktop(QStringLiteral("Benchmark counter"), service->dashboardEmail(),
                                      service->dashboardPassword())))
        throw std::runtime_error("the rewards service refused the registration");

    line = std::make_unique<DelayProxy>(service->port(), roundTrip, tcpHandshake);
    qputenv("TALLYGROVE_SERVICE_URL",
            QStringLiteral("https://127.0.0.1:%1/v1/").arg(line->serverPort()).toUtf8());
    window = std::make_unique<CounterWindow>();
    window->open();
    runFor(std::chrono::milliseconds(200));
}

BenchCounter::~BenchCounter()
{
    // The window goes before the proxy it talks through.
    window.reset();
    line.reset();
    // An exception leaving a destructor would terminate the program, so a failed removal is just
    // logged.
    try {
        CredentialStore credentials(secretService);
        runTask(credentials.remove(secretEntry));
    } catch (const std::exception& error) {
        qWarning("could not remove the benchmark's secret: %s", error.what());
    }
}

void BenchCounter::type(const QString& text)
{
    QLineEdit* field = window->searchField();
    field->setFocus();
    // The keys typed next replace the earlier text instead of adding to it.
    field->selectAll();
    QTest::keyClicks(field, text);
}

void BenchCounter::pressEnter()
{
    QTest::keyClick(window->searchField(), Qt::Key_Return);
}

// Traffic prolongs the wait but does not count as a change of the window. With a quiet time of
// 300, a window change at 1000 and the last traffic at 1100, the loop ends at the first tick from
// 1400 on and returns 1000. If nothing changes, the result is the time read at the start.
qint64 BenchCounter::settle(std::chrono::milliseconds quiet, std::chrono::milliseconds limit)
{
    const qint64 end = line->now() + limit.count();
    Shown last = Shown::of(mainWindow());
    qint64 lastChange = line->now();
    QEventLoop loop;
    QTimer watch;
    watch.setTimerType(Qt::PreciseTimer);
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        const qint64 now = line->now();
        Shown shown = Shown::of(mainWindow());
        if (!(shown == last)) {
            last = std::move(shown);
            lastChange = now;
        }
        const qint64 latest = std::max(lastChange, line->lastActivity());
        if (now - latest >= quiet.count() || now >= end)
            loop.quit();
    });
    // The window is polled, so a change is dated by the tick that notices it.
    watch.start(1);
    loop.exec();
    return lastChange;
}

void runFor(std::chrono::milliseconds duration)
{
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // Four values 1, 2, 3, 4 give middle 2 and the mean of indexes 1 and 2, which is 2.5; three
    // values give index 1 alone. The empty case has returned already, so middle - 1 cannot wrap
    // round.
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}
