// A counter closed or killed while a change waited for its reply leaves the change pending in the
// workstation's journal. The next time that customer is loaded, the counter reads the account and
// settles the change as applied or not applied, and tells the cashier.

#include "api/api.h"
#include "journal/journal.h"
#include "main_window/counter_window.h"
#include "screens/main_window/main_window.h"
#include "support/journal_entries.h"
#include "support/local_service.h"
#include "support/task_runner.h"
#include "ui/info_chip.h"

#include <QLabel>
#include <QTest>
#include <memory>

namespace {

// Plays a change whose reply never came by writing the journal entry directly, with no counter
// involved, then loads that customer in a real window. Half of the prepared changes are also sent
// to the service, so reading the account back has to tell the two cases apart. Each test then
// checks what the message bar says and which outcome the entry holds. A last case sets up a
// balance that fits neither answer. One service serves the whole suite, while the window is new
// for each row.
constexpr int replyLimitMs = 20000;

} // namespace

class ReconcileTest final : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<LocalService> service;
    std::unique_ptr<CounterWindow> counter;
    // Counted up before each data row, so reasons, reward titles and new customer IDs do not
    // collide in the shared service. In a full run the enrollment rows are the fifth and sixth,
    // which gives P5 and P6.
    int row = 0;

private Q_SLOTS:
    // If the service cannot start, this check fails and Qt Test runs none of the test functions.
    void initTestCase() { QVERIFY_THROWS_NO_EXCEPTION(service = std::make_unique<LocalService>()); }

    void cleanupTestCase() { service.reset(); }

    void init()
    {
        ++row;
        counter = std::make_unique<CounterWindow>();
        counter->open();
    }

    void cleanup()
    {
        // Runs after a failed check too, when a box may still be open.
        closeMessageBoxes();
        counter.reset();
    }

    void pendingChange_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("applied");
        for (const char* kind : {"adjustment", "redemption", "enrollment"}) {
            QTest::addRow("%s applied", kind) << QString::fromLatin1(kind) << true;
            QTest::addRow("%s not applied", kind) << QString::fromLatin1(kind) << false;
        }
    }

    void pendingChange()
    {
        QFETCH(QString, kind);
        QFETCH(bool, applied);
        const std::shared_ptr<API> api = API::create();
        JournalEntry entry;
        entry.customerId = QStringLiteral("C1006");
        entry.customerName = QStringLiteral("Fatima Haddad");
        QString name = QStringLiteral("Fatima Haddad");
        if (kind == QStringLiteral("adjustment")) {
            entry.kind = ChangeKind::Adjustment;
            entry.accountId = service->accountId(entry.customerId);
            entry.points = 25;
            entry.reason = QStringLiteral("Pending bonus %1").arg(row);
            // Read before the change is sent: with 100 here, the applied row leaves the service at
            // 125 and the other at 100. Read afterwards, an applied change would look as if
            // nothing had moved.
            entry.balanceBefore = service->balance(entry.customerId);
            if (applied)
                runTask(api->adjustPoints(entry.accountId, entry.points, entry.reason));
        } else if (kind == QStringLiteral("redemption")) {
            entry.kind = ChangeKind::Redemption;
            entry.accountId = service->accountId(entry.customerId);
            entry.rewardTitle = QStringLiteral("Pending reward %1").arg(row);
            // Both rows need the reward to exist; only the applied one goes on to mark it
            // redeemed.
            entry.messageId = service->grantReward(entry.customerId, entry.rewardTitle, 10);
            if (applied)
                runTask(api->markRedeemed(entry.messageId));
        } else {
            entry.kind = ChangeKind::Enrollment;
            // Enrollment needs someone who is not yet a member, so each row replaces C1006 with a
            // customer of its own.
            entry.customerId = QStringLiteral("P%1").arg(row);
            name = QStringLiteral("Pending Row%1").arg(row);
            entry.customerName = name;
            service->addCustomer(entry.customerId, QStringLiteral("Pending"),
                                 QStringLiteral("Row%1").arg(row));
            if (applied)
                runTask(api->enroll(entry.customerId));
        }
        // As a counter killed while it waited for the reply leaves it.
        const qint64 id = Journal().record(entry);

        // The entry must be in the journal by now, since loading the customer is what settles it.
        counter->typeAndSearch(entry.customerId);
        QTRY_COMPARE_WITH_TIMEOUT(counter->chip(QStringLiteral("nameChip"))->text(), name, replyLimitMs);
        const QString told = applied ? QStringLiteral("A change whose reply was lost was applied: ")
                                     : QStringLiteral("A change whose reply was lost was not applied: ");
        QTRY_VERIFY_WITH_TIMEOUT(counter->messageBarText().startsWith(told), replyLimitMs);
        const std::optional<JournalEntry> settled = Journal().entry(id);
        // Ends the test here when the entry is gone, before the lines below dereference it.
        QVERIFY(settled);
        QCOMPARE(settled->outcome,
                 applied ? ChangeOutcome::AppliedAfterReadBack : ChangeOutcome::NotAppliedAfterReadBack);
        QVERIFY(openMessageBoxes().isEmpty());
    }

    // What reading back cannot tell stays unknown, and the cashier is told so.
    void movedBySomethingElse()
    {
        const AccountHolder adaPark = service->holder(QStringLiteral("C1001"));
        JournalEntry entry =
            pointsChange(adaPark, 25, QStringLiteral("Pending bonus, unknown"), ChangeOutcome::Pending);
        // Seven below the real balance, so neither answer fits: with 100 on the service the entry
        // says 93, which would mean 93 if not applied and 118 if applied.
        entry.balanceBefore = service->balance(entry.customerId) - 7;
        const qint64 id = Journal().record(entry);
        counter->typeAndSearch(entry.customerId);
        // The count of 1 holds because the other test leaves C1001 alone.
        QTRY_COMPARE_WITH_TIMEOUT(
            counter->messageBarText(),
            QStringLiteral("Changes of this customer whose outcome is still unknown: 1. "
                           "See Activity."),
            replyLimitMs);
        QCOMPARE(Journal().entry(id)->outcome, ChangeOutcome::Pending);
    }
};

QTEST_MAIN(ReconcileTest)
#include "reconcile_test.moc"
