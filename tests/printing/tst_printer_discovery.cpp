/*
 * Runs printer discovery against whichever PrintingSystem is installed and compares both the
 * returned list and the lines written to the console. Each test installs its system first, since
 * PrinterService is a shared instance and takes no system as an argument, then starts a capture
 * where output matters, and only then calls getPrinters. Some tests use real CUPS schedulers, and
 * the others use a scripted system whose failures can be chosen one by one.
 */
#include "platform/printing/cups_printing_system.h"
#include "printing/await_task.h"
#include "printing/console_capture.h"
#include "printing/cups_scheduler.h"
#include "printing/scripted_printing_system.h"
#include "services/printer_service.h"

#include <QDir>
#include <QTest>
#include <memory>

namespace {

// One expected row. `hasDriver` comes last with a default so that rows for queues without a driver
// can leave it out.
struct Expected
{
    QString id;
    QString name;
    QString type;
    bool isPOS;
    bool hasDriver = false;
};

// Takes a server address or a socket path. What is installed stays in place after the test that
// called this, so the next test must install its own.
void installCups(const QString& server)
{
    CupsPrintingSystem::Options options;
    options.server = server;
    PrintingSystem::install(std::make_shared<CupsPrintingSystem>(options));
}

// Blocks until the coroutine has finished, so console output from discovery is complete when this
// returns.
QList<PrinterInfo> discover()
{
    return awaitTask(PrinterService::instance().getPrinters());
}

} // namespace

// Discovery against the private CUPS scheduler, and its failure rules against a scripted system.
class PrinterDiscoveryTest final : public QObject
{
    Q_OBJECT

private:
    // Opened once and shared by the tests that need the full set of queues. It lives as long as
    // the test object, so it still exists when cleanupTestCase runs.
    std::unique_ptr<CupsScheduler> scheduler;

private slots:
    void initTestCase() { scheduler = CupsScheduler::open(); }
    void cleanupTestCase() { PrintingSystem::install(nullptr); }

    void listsEveryQueueInOrder()
    {
        installCups(scheduler->server());
        ConsoleCapture console;
        const QList<PrinterInfo> printers = discover();

        // This queue has no descriptive name, so its address is expected as both id and name.
        const QString unnamed = scheduler->captures().address(QStringLiteral("Ff_Unnamed"));
        // The order is part of the expectation, as entries are compared by index. Query suffixes
        // such as "?fail" belong to the id and must survive discovery. The receipt flag comes from
        // the name: "Kitchen POS-80" is true, "Star TSP143" false.
        const QList<Expected> expected{
            {scheduler->captures().address(QStringLiteral("Aa_Office_Laser")), "Office Laser", "other",
             false},
            {scheduler->captures().address(QStringLiteral("Bb_Thermal_Receipt")), "Thermal Receipt 80",
             "other", true},
            {scheduler->captures().address(QStringLiteral("Cc_Broken_Office")) + "?fail", "Broken Office",
             "other", false},
            {"usb://EPSON/TM-T20III?serial=TEST0001", "EPSON TM-T20III Receipt", "usb", true},
            {"socket://127.0.0.1:9", "Star TSP143", "other", false},
            {unnamed, unnamed, "other", false},
            {"http://127.0.0.1:9/printers/kitchen", "Kitchen POS-80", "network", true},
            {scheduler->captures().address(QStringLiteral("Hh_Stalled_Office")) + "?stall", "Stalled Office",
             "other", false},
            {scheduler->captures().address(QStringLiteral("Ii_Receipt_Driver")), "Receipt Printer 80 PDF",
             "other", true, true},
        };
        // QCOMPARE leaves the test on a mismatch, so the loop below never indexes past the end of
        // a shorter list.
        QCOMPARE(printers.size(), expected.size());
        // The count comes first, then one line per printer in list order, ten lines in all. The 9
        // is written out and must change along with `expected`.
        QStringList lines{QStringLiteral("Found 9 printers on desktop")};
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QCOMPARE(printers[i].id(), expected[i].id);
            QCOMPARE(printers[i].name(), expected[i].name);
            QCOMPARE(printers[i].type(), expected[i].type);
            QCOMPARE(printers[i].isPOS(), expected[i].isPOS);
            QCOMPARE(printers[i].hasDriver(), expected[i].hasDriver);
            lines.append(QStringLiteral("Printer: ") + expected[i].name + QStringLiteral(", URL: ") +
                         expected[i].id);
        }
        QCOMPARE(console.lines(), lines);
    }

    // Both calls are started before either is awaited, so they overlap. Each must return the full
    // list, without taking results from the other.
    void overlappingCallsAreIndependent()
    {
        installCups(scheduler->server());
        QCoro::Task<QList<PrinterInfo>> first = PrinterService::instance().getPrinters();
        QCoro::Task<QList<PrinterInfo>> second = PrinterService::instance().getPrinters();
        const QList<PrinterInfo> a = awaitTask(std::move(first));
        const QList<PrinterInfo> b = awaitTask(std::move(second));
        QCOMPARE(a.size(), 9);
        // PrinterInfo equality covers id and type, so names and receipt flags are not compared
        // here.
        QCOMPARE(a, b);
    }

    // A scheduler that answers with no queues is not an error: the console reports 0 printers, yet
    // the caller gets one entry, the fallback. The count is of what was listed, before the
    // fallback is added.
    void schedulerWithoutQueuesGivesFallback()
    {
        const std::unique_ptr<CupsScheduler> empty = CupsScheduler::open(CupsScheduler::Queues::None);
        installCups(empty->server());
        ConsoleCapture console;
        const QList<PrinterInfo> printers = discover();
        QCOMPARE(printers.size(), 1);
        QCOMPARE(printers[0].id(), QStringLiteral("default_printer"));
        QCOMPARE(printers[0].name(), QStringLiteral("Default System Printer"));
        QCOMPARE(printers[0].isPOS(), false);
        QCOMPARE(printers[0].toString(), QStringLiteral("Default System Printer (other)"));
        QCOMPARE(console.lines(), QStringList{QStringLiteral("Found 0 printers on desktop")});
    }

    // The socket path does not exist, so the listing fails. Unlike the empty scheduler, this gives
    // no fallback, just an empty list and one error line.
    void schedulerDownGivesNothing()
    {
        installCups(QDir::tempPath() + QStringLiteral("/tally-no-such-scheduler/cups.sock"));
        ConsoleCapture console;
        QVERIFY(discover().isEmpty());
        QCOMPARE(console.lines().size(), 1);
        // Only the prefix is compared, because the rest is the error text from the connection
        // attempt.
        QVERIFY2(console.lines()[0].startsWith(QStringLiteral("Error discovering desktop printers: ")),
                 qPrintable(console.text()));
    }

    // The fallback is given when nothing was listed and the system reports that it can print. A
    // failed listing does not stop that question from being asked, and a failed answer counts as
    // no.
    void failureRules_data()
    {
        QTest::addColumn<bool>("listingFails");
        QTest::addColumn<bool>("canPrint");
        QTest::addColumn<bool>("capabilityFails");
        QTest::addColumn<bool>("fallback");
        QTest::addColumn<QStringList>("console");
        QTest::newRow("listing fails, can print")
            << true << true << false << true
            << QStringList{"Error discovering desktop printers: no scheduler"};
        QTest::newRow("listing fails, cannot print")
            << true << false << false << false
            << QStringList{"Error discovering desktop printers: no scheduler"};
        QTest::newRow("no printers, cannot print")
            << false << false << false << false << QStringList{"Found 0 printers on desktop"};
        // canPrint is true here, but the failure wins over it, so there is no fallback.
        QTest::newRow("no printers, capabilities fail")
            << false << true << true << false
            << QStringList{"Found 0 printers on desktop", "Error getting default printer: no capabilities"};
        // Both errors are reported, in the order the steps run: listing first, then capabilities.
        QTest::newRow("everything fails") << true << true << true << false
                                          << QStringList{"Error discovering desktop printers: no scheduler",
                                                         "Error getting default printer: no capabilities"};
    }
    void failureRules()
    {
        QFETCH(bool, listingFails);
        QFETCH(bool, canPrint);
        QFETCH(bool, capabilityFails);
        QFETCH(bool, fallback);
        QFETCH(QStringList, console);
        // Kept under its concrete type so the script fields can be set before the system is
        // installed.
        const auto system = std::make_shared<ScriptedPrintingSystem>();
        if (listingFails)
            system->listFailure = QStringLiteral("no scheduler");
        system->systemCanPrint = canPrint;
        if (capabilityFails)
            system->canPrintFailure = QStringLiteral("no capabilities");
        PrintingSystem::install(system);
        ConsoleCapture capture;
        const QList<PrinterInfo> printers = discover();
        // An absent fallback means an empty list, not a placeholder entry.
        QCOMPARE(printers, fallback ? QList<PrinterInfo>{PrinterInfo::fallback()} : QList<PrinterInfo>{});
        QCOMPARE(capture.lines(), console);
    }

    void printersAreTakenAsListed()
    {
        const auto system = std::make_shared<ScriptedPrintingSystem>();
        system->printers = {{"usb://B", "usb://B", "b"}, {"tcp://A", "Receipt A", "a"}};
        PrintingSystem::install(system);
        const QList<PrinterInfo> printers = discover();
        QCOMPARE(printers.size(), 2);
        QCOMPARE(printers[0].name(), QStringLiteral("usb://B"));
        QCOMPARE(printers[0].isPOS(), false);
        QCOMPARE(printers[1].type(), QStringLiteral("network"));
        QCOMPARE(printers[1].isPOS(), true);
    }
};

// Runs under QCoreApplication, which supplies an event loop without needing a display.
QTEST_GUILESS_MAIN(PrinterDiscoveryTest)
#include "tst_printer_discovery.moc"
