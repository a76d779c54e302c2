// Many counter requests at once, each on a connection of its own (as the client sends them), against
// the real local rewards service: every change is counted exactly once.

#include "api/api.h"
#include "failure/failure.h"
#include "platform/storage/credential_store.h"
#include "sandbox/database_reader.h"
#include "sandbox/sandbox_process.h"
#include "support/task_runner.h"
#include "support/temporary_preferences.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

using namespace std::chrono_literals;

namespace {

// Must be the names under which the client keeps its secret; otherwise the removals before and
// after the tests would miss the entry.
const QString keyringService = QStringLiteral("TallyGrove");
const QString secretEntry = QStringLiteral("TallyGrove_Secret");

// How a batch of operations started together ended.
struct Outcomes
{
    // The invariant waitForAll() rests on: finished reaches started only when each operation has
    // ended, whether in success, in serviceErrors or in otherFailures.
    int started = 0;
    int finished = 0;
    int succeeded = 0;
    QStringList serviceErrors;
    QStringList otherFailures;
};

// Both parameters are taken by value so that they live in the coroutine's frame; start() has long
// returned when the operation ends.
QCoro::Task<> settle(QCoro::Task<> operation, std::shared_ptr<Outcomes> outcomes)
{
    try {
        co_await operation;
        ++outcomes->succeeded;
    } catch (const ServiceError& error) {
        outcomes->serviceErrors.append(error.message().value_or(QString()));
    } catch (const std::exception& error) {
        outcomes->otherFailures.append(displayText(error));
    }
    // Counted after the result has been recorded, so the lists are complete once finished equals
    // started.
    ++outcomes->finished;
}

// The returned task is dropped: a QCoro coroutine runs at once up to its first suspension and
// continues from the event loop without an owner. started is raised first because the operation
// might end within the call.
void start(QCoro::Task<> operation, const std::shared_ptr<Outcomes>& outcomes)
{
    ++outcomes->started;
    settle(std::move(operation), outcomes);
}

// qWaitFor() keeps the event loop running, which the pending replies need to arrive. It returns
// false when some operation is still open after 60 seconds.
bool waitForAll(const std::shared_ptr<Outcomes>& outcomes)
{
    return QTest::qWaitFor([&outcomes] { return outcomes->finished == outcomes->started; }, 60'000);
}

} // namespace

// The tests share one service and one registered client but work on different data, A5010, A5011
// and reward M7004, so none changes what another expects.
class ConcurrencyTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void simultaneousAdjustmentsAddUpExactly();
    void simultaneousRemovalsNeverOverdrawTheBalance();
    void aRewardIsRedeemedOnceWhenManyTryAtOnce();

private:
    QTemporaryDir dataDirectory;
    std::optional<TemporaryPreferences> preferences;
    std::unique_ptr<SandboxProcess> sandbox;
    std::shared_ptr<API> api;
};

void ConcurrencyTest::initTestCase()
{
    QVERIFY(dataDirectory.isValid());
    preferences.emplace();
    // Clears a secret left by an earlier run before the client is created.
    runTask(CredentialStore(keyringService).remove(secretEntry));
    // A delay on every reply keeps all the connections of a batch open at the same time.
    sandbox = std::make_unique<SandboxProcess>(dataDirectory.filePath(QStringLiteral("service")), 150ms);
    sandbox->pointClientHere();
    api = API::create();
    runTask(api->waitForSettings());
    QVERIFY(runTask(api->registerDesktop(QStringLiteral("Busy counter"), sandbox->dashboardEmail(),
                                         sandbox->dashboardPassword())));
}

void ConcurrencyTest::cleanupTestCase()
{
    // The test gives up its client before the service is stopped.
    api.reset();
    if (sandbox)
        QCOMPARE(sandbox->stop(), 0);
    runTask(CredentialStore(keyringService).remove(secretEntry));
}

void ConcurrencyTest::simultaneousAdjustmentsAddUpExactly()
{
    const QString account = QStringLiteral("A5010");
    const qint64 before = runTask(api->points(account));
    auto outcomes = std::make_shared<Outcomes>();
    // Twenty even rounds add 7 and twenty odd rounds remove 3, so the balance must rise by 140 -
    // 60 = 80.
    for (int i = 0; i < 40; ++i)
        start(api->adjustPoints(account, i % 2 == 0 ? 7 : -3, QStringLiteral("Load %1").arg(i)), outcomes);
    // Shows that operations were still open after the last one had been started, so they really
    // overlapped.
    QVERIFY(outcomes->finished < outcomes->started);
    QVERIFY(waitForAll(outcomes));

    QCOMPARE(outcomes->otherFailures, QStringList());
    QCOMPARE(outcomes->serviceErrors, QStringList());
    QCOMPARE(outcomes->succeeded, 40);
    QCOMPARE(runTask(api->points(account)), before + 20 * 7 - 20 * 3);
    const DatabaseReader db(sandbox->databaseFile());
    // arg() replaces only "%" followed by a digit, so %1 becomes the column expression and the
    // wildcard in 'Load %' stays.
    const QString loadEntries =
        QStringLiteral("SELECT %1 FROM ledger WHERE reason LIKE 'Load %' AND account_id = "
                       "(SELECT id FROM account WHERE accountid = ?)");
    // The balance alone could hide errors that cancel out. Forty entries with a sum of 80 show
    // that each change was written once.
    QCOMPARE(db.scalar(loadEntries.arg(QStringLiteral("COUNT(*)")), {account}).toLongLong(), 40);
    QCOMPARE(db.scalar(loadEntries.arg(QStringLiteral("SUM(points)")), {account}).toLongLong(), 80);
    // The highest balance possible at any moment is the one after all twenty additions and no
    // removal: before + 140.
    QCOMPARE(db.scalar(loadEntries.arg(QStringLiteral("MAX(balance_after)")), {account}).toLongLong() <=
                 before + 20 * 7,
             true);
}

void ConcurrencyTest::simultaneousRemovalsNeverOverdrawTheBalance()
{
    const QString account = QStringLiteral("A5011");
    // The counts below depend on this start: 150 points cover fifteen removals of 10, and the
    // other five must fail.
    QCOMPARE(runTask(api->points(account)), qint64(150));
    auto outcomes = std::make_shared<Outcomes>();
    for (int i = 0; i < 20; ++i)
        start(api->adjustPoints(account, -10, QStringLiteral("Removal %1").arg(i)), outcomes);
    QVERIFY(waitForAll(outcomes));

    QCOMPARE(outcomes->otherFailures, QStringList());
    QCOMPARE(outcomes->succeeded, 15);
    QCOMPARE(outcomes->serviceErrors.size(), 5);
    // A removal of 10 can fail only once the balance is 0, so each refusal has to name that
    // balance, whatever order the requests were handled in.
    for (const QString& text : outcomes->serviceErrors)
        QCOMPARE(text, QStringLiteral("Not enough points: the balance is 0."));
    QCOMPARE(runTask(api->points(account)), qint64(0));
}

void ConcurrencyTest::aRewardIsRedeemedOnceWhenManyTryAtOnce()
{
    const QString messageId = QStringLiteral("M7004"); // Fatima Haddad's "$5 off your purchase"
    auto outcomes = std::make_shared<Outcomes>();
    for (int i = 0; i < 12; ++i)
        start(api->markRedeemed(messageId), outcomes);
    QVERIFY(waitForAll(outcomes));

    QCOMPARE(outcomes->otherFailures, QStringList());
    // Which request wins is left open; one must succeed and the other eleven get the same refusal.
    QCOMPARE(outcomes->succeeded, 1);
    QCOMPARE(outcomes->serviceErrors,
             QStringList(11, QStringLiteral("This reward has already been redeemed.")));
}

QTEST_GUILESS_MAIN(ConcurrencyTest)
#include "concurrency_test.moc"
