// Additions of points kept waiting in the journal go out to the local rewards service, oldest first and
// each once: while the service is stopped they keep waiting, once it answers they reach its ledger, and a
// counter started again on the same journal sends what still waits and nothing twice.

#include "api/api.h"
#include "flows/waiting_changes.h"
#include "journal/journal.h"
#include "journal/journal_thread.h"
#include "support/gated_relay.h"
#include "support/journal_entries.h"
#include "support/local_service.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

Q_DECLARE_METATYPE(ChangeOutcome)

namespace {

constexpr int replyLimitMs = 30000;
constexpr std::chrono::milliseconds quickRetry{100};
const QString customerId = QStringLiteral("C1001");
const QByteArray changeRequest = QByteArrayLiteral("/v1/adjustpoints");

} // namespace

class WaitingChangesTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void changesWaitWhileTheServiceIsStopped();
    void restartedCounterSendsWhatStillWaits();
    void outcomeFollowsTheServicesAnswer_data();
    void outcomeFollowsTheServicesAnswer();
    void startWhileSendingSendsNothingTwice();
    void changeInFlightSettlesAfterItsSenderIsGone();

private:
    // Records an addition kept waiting, with a reason of its own; returns its id.
    qint64 keep(qint64 points);
    QString reasonOf(qint64 id) const { return journal->entry(id)->reason; }
    qint64 ledgerCount(qint64 id) const { return service->ledgerCount(reasonOf(id)); }
    std::optional<qint64> ledgerBalance(qint64 id) const;
    // The reasons of this workstation's ledger entries made by kept changes, oldest first.
    QStringList ledgerOrder() const;
    ChangeOutcome outcomeOf(qint64 id) const { return journal->entry(id)->outcome; }
    // The counter's own view of the journal the test reads: the same file, used on a thread of its own.
    std::shared_ptr<JournalThread> onThread() const
    {
        return std::make_shared<JournalThread>(journal->path());
    }
    // A relay between the client and the service, which every API object made from now on talks through.
    std::unique_ptr<GatedRelay> inFrontOfTheService() const
    {
        auto relay =
            std::make_unique<GatedRelay>(service->port(), service->serverTls(), service->clientTls());
        relay->pointClientHere();
        return relay;
    }

    std::unique_ptr<LocalService> service;
    AccountHolder holder;
    std::unique_ptr<QTemporaryDir> directory;
    std::shared_ptr<Journal> journal;
    int kept = 0;
};

void WaitingChangesTest::initTestCase()
{
    QVERIFY_THROWS_NO_EXCEPTION(service = std::make_unique<LocalService>());
    QVERIFY_THROWS_NO_EXCEPTION(holder = service->holder(customerId));
}

void WaitingChangesTest::cleanupTestCase()
{
    service.reset();
}

void WaitingChangesTest::init()
{
    directory = std::make_unique<QTemporaryDir>();
    QVERIFY(directory->isValid());
    journal = std::make_shared<Journal>(directory->filePath(QStringLiteral("journal.sqlite")));
    service->switchOff();
    service->pointClientHere();
}

void WaitingChangesTest::cleanup()
{
    journal.reset();
    directory.reset();
}

qint64 WaitingChangesTest::keep(qint64 points)
{
    return journal->record(pointsChange(holder, points, QStringLiteral("Kept while away %1").arg(++kept),
                                        ChangeOutcome::Waiting));
}

std::optional<qint64> WaitingChangesTest::ledgerBalance(qint64 id) const
{
    const QVariant balance =
        service->query(QStringLiteral("SELECT balance_after FROM ledger WHERE reason = ?"), {reasonOf(id)});
    return balance.isValid() ? std::optional<qint64>(balance.toLongLong()) : std::nullopt;
}

QStringList WaitingChangesTest::ledgerOrder() const
{
    return service
        ->query(
            QStringLiteral("SELECT group_concat(reason, '|') FROM (SELECT reason FROM ledger WHERE reason "
                           "LIKE 'Kept while away %' ORDER BY id)"))
        .toString()
        .split(u'|', Qt::SkipEmptyParts);
}

void WaitingChangesTest::changesWaitWhileTheServiceIsStopped()
{
    const QStringList before = ledgerOrder();
    const std::vector<qint64> ids{keep(25), keep(40), keep(5)};
    service->stop();

    WaitingChanges sender(API::create(), onThread(), quickRetry);
    QSignalSpy passes(&sender, &WaitingChanges::passEnded);
    QSignalSpy settled(&sender, &WaitingChanges::settled);
    sender.start();
    // The first pass and at least one try after it find the service away.
    QTRY_VERIFY_WITH_TIMEOUT(passes.size() >= 2, replyLimitMs);
    QCOMPARE(settled.size(), 0);
    QCOMPARE(journal->waiting().size(), ids.size());
    for (const qint64 id : ids)
        QCOMPARE(ledgerCount(id), 0);

    service->start();
    QTRY_COMPARE_WITH_TIMEOUT(settled.size(), 3, replyLimitMs);
    QVERIFY(journal->waiting().empty());
    QStringList expectedOrder = before;
    for (int index = 0; index < int(ids.size()); ++index) {
        const qint64 id = ids.at(index);
        expectedOrder.append(reasonOf(id));
        QCOMPARE(settled.at(index).at(0).value<JournalEntry>().id, id);
        QCOMPARE(outcomeOf(id), ChangeOutcome::Applied);
        QCOMPARE(ledgerCount(id), 1);
        // The balance read back after each is the one the service wrote with it.
        QCOMPARE(journal->entry(id)->balanceAfter, ledgerBalance(id));
    }
    QCOMPARE(ledgerOrder(), expectedOrder);

    // Nothing waits any more, and another pass sends nothing: once the pass that sent them has ended.
    QTRY_VERIFY_WITH_TIMEOUT(!sender.isSending(), replyLimitMs);
    passes.clear();
    sender.start();
    QTRY_COMPARE_WITH_TIMEOUT(passes.size(), 1, replyLimitMs);
    QCOMPARE(ledgerOrder(), expectedOrder);
}

void WaitingChangesTest::restartedCounterSendsWhatStillWaits()
{
    const qint64 first = keep(11);
    // Taken for sending by a counter that was killed before it learned the outcome: a read-back settles
    // it, never a second send.
    const qint64 takenWhenKilled = keep(12);
    QVERIFY(journal->settleFrom(takenWhenKilled, ChangeOutcome::Waiting, ChangeOutcome::Pending));
    const qint64 last = keep(13);
    const QString path = journal->path();
    service->stop();
    {
        WaitingChanges sender(API::create(), onThread(), quickRetry);
        QSignalSpy passes(&sender, &WaitingChanges::passEnded);
        sender.start();
        QTRY_COMPARE_WITH_TIMEOUT(passes.size(), 1, replyLimitMs);
    }
    journal.reset();
    service->start();

    // The counter starts again: a new journal object on the same file, a new service client.
    journal = std::make_shared<Journal>(path);
    {
        WaitingChanges sender(API::create(), onThread(), quickRetry);
        QSignalSpy settled(&sender, &WaitingChanges::settled);
        sender.start();
        QTRY_COMPARE_WITH_TIMEOUT(settled.size(), 2, replyLimitMs);
    }
    QCOMPARE(outcomeOf(first), ChangeOutcome::Applied);
    QCOMPARE(outcomeOf(last), ChangeOutcome::Applied);
    QCOMPARE(outcomeOf(takenWhenKilled), ChangeOutcome::Pending);
    QCOMPARE(ledgerCount(first), 1);
    QCOMPARE(ledgerCount(last), 1);
    QCOMPARE(ledgerCount(takenWhenKilled), 0);

    // And once more: nothing goes twice.
    WaitingChanges again(API::create(), std::make_shared<JournalThread>(path), quickRetry);
    QSignalSpy passes(&again, &WaitingChanges::passEnded);
    again.start();
    QTRY_COMPARE_WITH_TIMEOUT(passes.size(), 1, replyLimitMs);
    QCOMPARE(ledgerCount(first), 1);
    QCOMPARE(ledgerCount(last), 1);
    QCOMPARE(ledgerCount(takenWhenKilled), 0);
}

void WaitingChangesTest::outcomeFollowsTheServicesAnswer_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<ChangeOutcome>("outcome");
    QTest::addColumn<bool>("passGoesOn");
    // The service answered: nothing changed, and the next change may go.
    QTest::newRow("refused") << "refuse" << ChangeOutcome::Refused << true;
    // A proxy's error page after the request went: the change may have been applied, and the service is
    // not answering as it should; the next change waits for the next try.
    QTest::newRow("gateway error page") << "gateway" << ChangeOutcome::Unknown << false;
}

void WaitingChangesTest::outcomeFollowsTheServicesAnswer()
{
    QFETCH(QString, mode);
    QFETCH(ChangeOutcome, outcome);
    QFETCH(bool, passGoesOn);
    const qint64 faulted = keep(7);
    const qint64 next = keep(8);
    service->switchOn(QStringLiteral("adjustpoints"), mode, std::chrono::milliseconds(0));
    const int faultedBefore = service->faultedRequests(QStringLiteral("adjustpoints"));

    WaitingChanges sender(API::create(), onThread(), WaitingChanges::defaultRetryInterval);
    QSignalSpy passes(&sender, &WaitingChanges::passEnded);
    QSignalSpy settled(&sender, &WaitingChanges::settled);
    // The fault meets the first change only.
    connect(&sender, &WaitingChanges::settled, this, [this] { service->switchOff(); });
    sender.start();
    QTRY_COMPARE_WITH_TIMEOUT(passes.size(), 1, replyLimitMs);
    QCOMPARE(service->faultedRequests(QStringLiteral("adjustpoints")) - faultedBefore, 1);
    QCOMPARE(outcomeOf(faulted), outcome);
    QCOMPARE(ledgerCount(faulted), 0);
    QCOMPARE(outcomeOf(next), passGoesOn ? ChangeOutcome::Applied : ChangeOutcome::Waiting);
    QCOMPARE(ledgerCount(next), passGoesOn ? 1 : 0);
    QCOMPARE(settled.size(), passGoesOn ? 2 : 1);

    // The next try sends what still waits, and nothing that was settled.
    sender.start();
    QTRY_COMPARE_WITH_TIMEOUT(passes.size(), 2, replyLimitMs);
    QCOMPARE(outcomeOf(next), ChangeOutcome::Applied);
    QCOMPARE(ledgerCount(next), 1);
    QCOMPARE(outcomeOf(faulted), outcome);
    QCOMPARE(service->faultedRequests(QStringLiteral("adjustpoints")) - faultedBefore, 1);
}

void WaitingChangesTest::startWhileSendingSendsNothingTwice()
{
    const qint64 first = keep(3);
    const qint64 second = keep(4);
    // Each change is applied and answered, its reply held until the sender has been started again.
    const std::unique_ptr<GatedRelay> relay = inFrontOfTheService();
    const std::vector<Gate*> replies{relay->hold(changeRequest), relay->hold(changeRequest),
                                     relay->hold(changeRequest)};
    const Gate* fourthRequest = relay->hold(changeRequest);

    WaitingChanges sender(API::create(), onThread(), quickRetry);
    QSignalSpy settled(&sender, &WaitingChanges::settled);
    qint64 keptWhileSending = 0;
    connect(&sender, &WaitingChanges::settled, this, [&] {
        if (!keptWhileSending) {
            keptWhileSending = keep(5);
            sender.start();
        }
    });
    sender.start();
    QVERIFY(sender.isSending());
    sender.start();
    sender.start();
    for (Gate* reply : replies) {
        QTRY_VERIFY_WITH_TIMEOUT(reply->answered(), replyLimitMs);
        QVERIFY(sender.isSending());
        reply->open();
    }
    QTRY_COMPARE_WITH_TIMEOUT(settled.size(), 3, replyLimitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!sender.isSending(), replyLimitMs);

    for (const qint64 id : {first, second, keptWhileSending}) {
        QCOMPARE(outcomeOf(id), ChangeOutcome::Applied);
        QCOMPARE(ledgerCount(id), 1);
    }
    QVERIFY(!fourthRequest->reached());
}

// The window that owned the sender closed while a change was on its way: the change is still settled
// from its reply, and nothing more goes.
void WaitingChangesTest::changeInFlightSettlesAfterItsSenderIsGone()
{
    const qint64 inFlight = keep(21);
    const qint64 next = keep(22);
    const std::unique_ptr<GatedRelay> relay = inFrontOfTheService();
    Gate* reply = relay->hold(changeRequest);
    const Gate* nextRequest = relay->hold(changeRequest);
    auto sender = std::make_unique<WaitingChanges>(API::create(), onThread(), quickRetry);
    sender->start();
    // Applied on the service, its reply held on the way back.
    QTRY_VERIFY_WITH_TIMEOUT(reply->answered(), replyLimitMs);
    QCOMPARE(ledgerCount(inFlight), 1);
    QCOMPARE(outcomeOf(inFlight), ChangeOutcome::Pending);
    sender.reset();
    reply->open();

    QTRY_COMPARE_WITH_TIMEOUT(outcomeOf(inFlight), ChangeOutcome::Applied, replyLimitMs);
    QCOMPARE(ledgerCount(inFlight), 1);
    QCOMPARE(journal->entry(inFlight)->balanceAfter, ledgerBalance(inFlight));
    QCOMPARE(outcomeOf(next), ChangeOutcome::Waiting);
    QCOMPARE(ledgerCount(next), 0);
    QVERIFY(!nextRequest->reached());
}

QTEST_GUILESS_MAIN(WaitingChangesTest)
#include "waiting_changes_test.moc"
