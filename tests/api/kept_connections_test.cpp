#include "api/connection_pool.h"
#include "api_harness.h"
#include "operations.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {

const QString schema = QStringLiteral("acme");
const QString secret = QStringLiteral("k3y");
const QString machine = QStringLiteral("f00d");

Reply pointsReply(int points)
{
    return Reply::json(200, R"({"data":{"points":)" + QByteArray::number(points) + "}}");
}

} // namespace

// Connections kept open between requests, against the scripted server keeping its connections: reused
// while they last; a request that changes nothing sent once more when its kept connection turns out
// closed before the reply began; a request that may change something never sent twice.
class KeptConnectionsTest final : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ApiHarness> harness;
    std::shared_ptr<API> api;

    ScriptedServer& server() { return harness->server; }

private Q_SLOTS:
    void init()
    {
        harness = std::make_unique<ApiHarness>();
        harness->pair(schema, secret, machine);
        server().keepConnections(true);
        api = harness->makeApi();
    }

    void cleanup()
    {
        api.reset();
        harness.reset();
        ConnectionPool::instance().setIdleLimit(ConnectionPool::defaultIdleLimit);
    }

    void keptConnectionCarriesTheNextRequest()
    {
        server().enqueue(pointsReply(5));
        server().enqueue(pointsReply(6));
        QCOMPARE(outcomeOf(QStringLiteral("points"), api), QStringLiteral("5"));
        QCOMPARE(outcomeOf(QStringLiteral("points"), api), QStringLiteral("6"));
        QCOMPARE(server().requests().size(), 2);
        QCOMPARE(server().connections(), 1);
    }

    // A connection dropped on the way without a word would hold the next request for its whole time
    // limit: one kept past the idle limit is closed, not used.
    void connectionKeptTooLongIsNotUsed()
    {
        ConnectionPool::instance().setIdleLimit(100ms);
        server().enqueue(pointsReply(5));
        server().enqueue(pointsReply(6));
        QCOMPARE(outcomeOf(QStringLiteral("points"), api), QStringLiteral("5"));
        QTest::qWait(250);
        QCOMPARE(outcomeOf(QStringLiteral("points"), api), QStringLiteral("6"));
        QCOMPARE(server().requests().size(), 2);
        QCOMPARE(server().connections(), 2);
    }

    void readOnlyRequestSentAgainWhenTheKeptConnectionWasClosed_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("points") << QStringLiteral("points");
        QTest::newRow("customer") << QStringLiteral("customer");
        QTest::newRow("appName") << QStringLiteral("appName");
    }

    void readOnlyRequestSentAgainWhenTheKeptConnectionWasClosed()
    {
        QFETCH(QString, operation);
        server().enqueue(pointsReply(5));
        server().enqueue(Reply::closeConnection());
        server().enqueue(Reply::json(200, R"({"data":{}})"));
        QCOMPARE(outcomeOf(QStringLiteral("points"), api), QStringLiteral("5"));
        const QString outcome = outcomeOf(operation, api);
        QVERIFY2(!outcome.startsWith(QStringLiteral("TransportError")), qPrintable(outcome));
        // Sent on the kept connection, which the server closed without a reply, then once more on a new one.
        QCOMPARE(server().requests().size(), 3);
        QCOMPARE(server().requests().at(2).target, server().requests().at(1).target);
        QCOMPARE(server().connections(), 2);
    }

    void readOnlyRequestNotSentAgainOnceTheReplyBegan()
    {
        server().enqueue(pointsReply(5));
        server().enqueue(Reply::exact("HTTP/1.1 200 OK\r\nContent-Length: 40\r\n\r\n{\"data\""));
        QCOMPARE(outcomeOf(QStringLiteral("points"), api), QStringLiteral("5"));
        QVERIFY(outcomeOf(QStringLiteral("points"), api).startsWith(QStringLiteral("TransportError: ")));
        QTest::qWait(200);
        QCOMPARE(server().requests().size(), 2);
    }

    void changingRequestNeverSentTwice_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("adjustPoints") << QStringLiteral("adjustPoints");
        QTest::newRow("markRedeemed") << QStringLiteral("markRedeemed");
        QTest::newRow("enroll") << QStringLiteral("enroll");
        QTest::newRow("registerDesktop") << QStringLiteral("registerDesktop");
    }

    void changingRequestNeverSentTwice()
    {
        QFETCH(QString, operation);
        server().enqueue(pointsReply(5));
        server().enqueue(Reply::closeConnection());
        QCOMPARE(outcomeOf(QStringLiteral("points"), api), QStringLiteral("5"));
        // A connection is kept; the change goes out on one of its own, once, and its lost reply leaves
        // its outcome unknown.
        QVERIFY(outcomeOf(operation, api).startsWith(QStringLiteral("UnknownOutcomeError: ")));
        QTest::qWait(200);
        QCOMPARE(server().requests().size(), 2);
        QCOMPARE(server().connections(), 2);
    }

    void changingRequestLeavesTheKeptConnectionForOthers()
    {
        server().enqueue(pointsReply(5));
        server().enqueue(Reply::json(200, R"({"data":{}})"));
        server().enqueue(pointsReply(6));
        QCOMPARE(outcomeOf(QStringLiteral("points"), api), QStringLiteral("5"));
        QVERIFY(!outcomeOf(QStringLiteral("adjustPoints"), api).startsWith(QStringLiteral("TransportError")));
        QCOMPARE(outcomeOf(QStringLiteral("points"), api), QStringLiteral("6"));
        QCOMPARE(server().connections(), 2);
    }
};

QTEST_GUILESS_MAIN(KeptConnectionsTest)
#include "kept_connections_test.moc"
