// The main window and the workstation's journal, through the real window against the local rewards
// service: waiting changes go out when the window opens and when started, the shown customer is reloaded
// when one of its changes settles, the journal is pruned to the retention setting, and a journal that
// cannot be opened is reported once.

#include "journal/journal.h"
#include "journal/journal_thread.h"
#include "journal/switchable_service.h"
#include "main_window/counter_window.h"
#include "platform/storage/preferences_store.h"
#include "screens/main_window/main_window.h"
#include "flows/waiting_changes.h"
#include "ui/info_chip.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

constexpr int replyLimitMs = 30000;
const QString customerId = QStringLiteral("C1001");

void removeJournalFiles()
{
    const QString path = Journal::defaultPath();
    QDir(path).removeRecursively();
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
}

} // namespace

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
    JournalEntry change(qint64 points, ChangeOutcome outcome, const QString& reason) const;
    qint64 ledgerCount(const QString& reason) const
    {
        return service->query(QStringLiteral("SELECT COUNT(*) FROM ledger WHERE reason = ?"), {reason})
            .toLongLong();
    }

    std::unique_ptr<SwitchableService> service;
    QString accountId;
    std::unique_ptr<CounterWindow> counter;
};

void JournalMainWindowTest::initTestCase()
{
    try {
        service = std::make_unique<SwitchableService>();
    } catch (const std::exception& error) {
        QFAIL(error.what());
    }
    accountId = service
                    ->query(QStringLiteral("SELECT a.accountid FROM account a JOIN customer c ON c.id = "
                                           "a.customer_id WHERE c.customerid = ?"),
                            {customerId})
                    .toString();
    QVERIFY(!accountId.isEmpty());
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
    counter.reset();
    removeJournalFiles();
}

JournalEntry JournalMainWindowTest::change(qint64 points, ChangeOutcome outcome, const QString& reason) const
{
    JournalEntry entry;
    entry.customerId = customerId;
    entry.accountId = accountId;
    entry.customerName = QStringLiteral("Ada Park");
    entry.points = points;
    entry.reason = reason;
    entry.outcome = outcome;
    return entry;
}

// Kept while the counter was closed (or before it was killed): the window sends it once it opens.
void JournalMainWindowTest::waitingChangeGoesOutWhenTheWindowOpens()
{
    const QString reason = QStringLiteral("Kept before the window opened");
    const qint64 id = Journal().record(change(15, ChangeOutcome::Waiting, reason));

    MainWindow* window = counter->open();
    QVERIFY(window->journal());
    QCOMPARE(window->journal()->path(), Journal::defaultPath());
    QTRY_COMPARE_WITH_TIMEOUT(Journal().entry(id)->outcome, ChangeOutcome::Applied, replyLimitMs);
    QCOMPARE(ledgerCount(reason), 1);

    // A window opened again on the same journal sends nothing twice.
    window = counter->open();
    QSignalSpy passes(window->waitingChanges(), &WaitingChanges::passEnded);
    QTRY_VERIFY_WITH_TIMEOUT(!passes.isEmpty(), replyLimitMs);
    QCOMPARE(ledgerCount(reason), 1);
}

void JournalMainWindowTest::settledChangeReloadsTheShownCustomer()
{
    MainWindow* window = counter->open();
    counter->typeAndSearch(customerId);
    QTRY_COMPARE_WITH_TIMEOUT(counter->chip(QStringLiteral("nameChip"))->text(), QStringLiteral("Ada Park"),
                              replyLimitMs);
    QTRY_VERIFY_WITH_TIMEOUT(window->customer().points().has_value(), replyLimitMs);
    const qint64 before =
        service->query(QStringLiteral("SELECT points FROM account WHERE accountid = ?"), {accountId})
            .toLongLong();
    QTRY_COMPARE_WITH_TIMEOUT(counter->pointsDisplay()->text(), QString::number(before), replyLimitMs);

    const QString reason = QStringLiteral("Kept while the customer was shown");
    Journal().record(change(15, ChangeOutcome::Waiting, reason));
    window->waitingChanges()->start();
    QTRY_COMPARE_WITH_TIMEOUT(counter->pointsDisplay()->text(), QString::number(before + 15), replyLimitMs);
    QCOMPARE(ledgerCount(reason), 1);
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
        JournalEntry entry = change(10, ChangeOutcome::Applied, QStringLiteral("Old"));
        entry.time = now.addDays(-31);
        old = journal.record(entry);
        entry.outcome = ChangeOutcome::Unknown;
        oldUnknown = journal.record(entry);
        entry.outcome = ChangeOutcome::Applied;
        entry.time = now.addDays(-29);
        recent = journal.record(entry);
    }

    counter->open();
    QTRY_VERIFY_WITH_TIMEOUT(!Journal().entry(old), replyLimitMs);
    QVERIFY(Journal().entry(oldUnknown));
    QVERIFY(Journal().entry(recent));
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
    QVERIFY(openMessageBoxes().isEmpty());
}

QTEST_MAIN(JournalMainWindowTest)
#include "journal_main_window_test.moc"
