// The main window and the workstation's journal, through the real window against the local rewards
// service: waiting changes go out when the window opens and when started, the shown customer is reloaded
// when one of its changes settles, the journal is pruned to the retention setting, and a journal that
// cannot be opened is reported once.

#include "flows/waiting_changes.h"
#include "journal/journal.h"
#include "journal/journal_thread.h"
#include "main_window/counter_window.h"
#include "platform/storage/preferences_store.h"
#include "screens/main_window/main_window.h"
#include "support/journal_entries.h"
#include "support/local_service.h"
#include "ui/info_chip.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// Upper bound for each polled wait. The QTRY macros go on as soon as their condition holds, so a
// large limit costs time on a failure but not on a pass.
constexpr int replyLimitMs = 30000;
const QString customerId = QStringLiteral("C1001");

void removeJournalFiles()
{
    const QString path = Journal::defaultPath();
    // One test puts a folder at this path, the others a file. removeRecursively() does nothing for
    // a file and QFile::remove() fails on a folder, so the two steps together clear either case,
    // along with SQLite's side files.
    QDir(path).removeRecursively();
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
}

} // namespace

// The window opens Journal::defaultPath() itself, so the tests work on that path, and init() and
// cleanup() delete whatever journal is there.
class JournalMainWindowTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void waitingChangeGoesOutWhenTheWindowOpens();
    void settledChangeReloadsTheShownCustomer();
    void openingPrunesToTheRetentionSetting();
    void unusableJournalIsReportedOnce();

private:
    // Shared by all tests, so its ledger and balances carry over: a test that counts ledger lines
    // needs a reason text of its own.
    std::unique_ptr<LocalService> service;
    AccountHolder holder;
    std::unique_ptr<CounterWindow> counter;
};

void JournalMainWindowTest::initTestCase()
{
    QVERIFY_THROWS_NO_EXCEPTION(service = std::make_unique<LocalService>());
    QVERIFY_THROWS_NO_EXCEPTION(holder = service->holder(customerId));
}

void JournalMainWindowTest::cleanupTestCase()
{
    service.reset();
}

void JournalMainWindowTest::init()
{
    removeJournalFiles();
    counter = std::make_unique<CounterWindow>();
}

void JournalMainWindowTest::cleanup()
{
    // The counter goes before the files, so that its window no longer uses the journal when they
    // are deleted.
    counter.reset();
    removeJournalFiles();
}

// Kept while the counter was closed (or before it was killed): the window sends it once it opens.
void JournalMainWindowTest::waitingChangeGoesOutWhenTheWindowOpens()
{
    const QString reason = QStringLiteral("Kept before the window opened");
    const qint64 id = Journal().record(pointsChange(holder, 15, reason, ChangeOutcome::Waiting));

    MainWindow* window = counter->open();
    QVERIFY(window->journal());
    QCOMPARE(window->journal()->path(), Journal::defaultPath());
    QTRY_COMPARE_WITH_TIMEOUT(Journal().entry(id)->outcome, ChangeOutcome::Applied, replyLimitMs);
    QCOMPARE(service->ledgerCount(reason), 1);

    // A window opened again on the same journal sends nothing twice.
    window = counter->open();
    // The spy is attached after open() returns, so the pass has to end later, from the event loop.
    // Waiting for that end gives the count below its meaning: an unchanged count before a pass
    // would prove nothing.
    QSignalSpy passes(window->waitingChanges(), &WaitingChanges::passEnded);
    QTRY_VERIFY_WITH_TIMEOUT(!passes.isEmpty(), replyLimitMs);
    QCOMPARE(service->ledgerCount(reason), 1);
}

void JournalMainWindowTest::settledChangeReloadsTheShownCustomer()
{
    MainWindow* window = counter->open();
    counter->typeAndSearch(customerId);
    QTRY_COMPARE_WITH_TIMEOUT(counter->chip(QStringLiteral("nameChip"))->text(), QStringLiteral("Ada Park"),
                              replyLimitMs);
    QTRY_VERIFY_WITH_TIMEOUT(window->customer().points().has_value(), replyLimitMs);
    // Asked of the service, not written as a fixed number, because the test before this one adds
    // 15 points to the same customer.
    const qint64 before = service->balance(customerId);
    QTRY_COMPARE_WITH_TIMEOUT(counter->pointsDisplay()->text(), QString::number(before), replyLimitMs);

    const QString reason = QStringLiteral("Kept while the customer was shown");
    Journal().record(pointsChange(holder, 15, reason, ChangeOutcome::Waiting));
    window->waitingChanges()->start();
    // The test does not search again, so a display that moves from the old balance to 15 more must
    // come from the reload.
    QTRY_COMPARE_WITH_TIMEOUT(counter->pointsDisplay()->text(), QString::number(before + 15), replyLimitMs);
    QCOMPARE(service->ledgerCount(reason), 1);
}

void JournalMainWindowTest::openingPrunesToTheRetentionSetting()
{
    PreferencesStore::instance().setValue(QStringLiteral("TallyGrove_journalRetentionDays"),
                                          QStringLiteral("30"));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    qint64 old = 0;
    qint64 oldUnknown = 0;
    qint64 recent = 0;
    {
        Journal journal;
        JournalEntry entry =
            pointsChange(holder, 10, QStringLiteral("Old"), ChangeOutcome::Applied, now.addDays(-31));
        old = journal.record(entry);
        // As old as the first entry, 31 days against a limit of 30, but its result is open, so age
        // alone must not remove it.
        entry.outcome = ChangeOutcome::Unknown;
        oldUnknown = journal.record(entry);
        entry.outcome = ChangeOutcome::Applied;
        entry.time = now.addDays(-29);
        recent = journal.record(entry);
    }

    counter->open();
    // Polled, as pruning need not be over when open() returns. The two checks after it count only
    // once the old entry is gone.
    QTRY_VERIFY_WITH_TIMEOUT(!Journal().entry(old), replyLimitMs);
    QVERIFY(Journal().entry(oldUnknown));
    QVERIFY(Journal().entry(recent));
    // The store is one instance for the whole process, so the setting would otherwise reach later
    // tests.
    PreferencesStore::instance().remove(QStringLiteral("TallyGrove_journalRetentionDays"));
}

void JournalMainWindowTest::unusableJournalIsReportedOnce()
{
    // A folder where the file should be.
    QVERIFY(QDir().mkpath(Journal::defaultPath()));

    MainWindow* window = counter->open();
    const QString shown = takeErrorBox(replyLimitMs);
    QVERIFY2(shown.startsWith(QStringLiteral("Error: The activity journal cannot be used: ")),
             qPrintable(shown));
    QVERIFY2(shown.contains(Journal::defaultPath()), qPrintable(shown));
    QVERIFY(!window->journal());
    QVERIFY(!window->waitingChanges());

    // The window works on, and says it no more.
    counter->typeAndSearch(customerId);
    QTRY_COMPARE_WITH_TIMEOUT(counter->chip(QStringLiteral("nameChip"))->text(), QStringLiteral("Ada Park"),
                              replyLimitMs);
    // Checked after the search has shown its customer, so a second report raised on the way would
    // be found here.
    QVERIFY(openMessageBoxes().isEmpty());
}

QTEST_MAIN(JournalMainWindowTest)
#include "journal_main_window_test.moc"
