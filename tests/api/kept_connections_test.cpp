#include "api/connection_pool.h"
#include "api_harness.h"
#include "operations.h"

#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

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
    int connectionOf(qsizetype request) { return server().requests().at(request).connection; }

    // One more round trip after a failure: whatever the client did about the failure, it did before
    // this request reached the server.
    void roundTrip()
    {
        server().enqueue(pointsReply(9));
        QCOMPARE(outcomeOf(QStringLiteral("points"), api), QStringLiteral("9"));
    }

private Q_SLOTS:
    void init()
    {
        harness = std::make_unique<ApiHarness>();
        harness->pair(schema, secret, machine);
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
        QCOMPARE(connectionOf(1), connectionOf(0));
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

    // The server closes a connection that waits too long for its next request; the client lets it go
    // and opens another.
    void connectionClosedByTheServerWhileKept()
    {
        server().enqueue(pointsReply(5));
        server().enqueue(pointsReply(6));
        server().enqueue(pointsReply(7));
        QCOMPARE(outcomeOf(QStringLiteral("points"), api), QStringLiteral("5"));
        // From the next reply on, which the kept connection carries.
        server().closeIdleConnectionsAfter(50ms);
        QCOMPARE(outcomeOf(QStringLiteral("points"), api), QStringLiteral("6"));
        QTRY_COMPARE(server().openConnections(), 0);
        QCOMPARE(outcomeOf(QStringLiteral("points"), api), QStringLiteral("7"));
        QCOMPARE(server().requests().size(), 3);
        QCOMPARE(connectionOf(1), 1);
        QCOMPARE(connectionOf(2), 2);
    }

    // Kept only when the response says the connection may carry another request. The server leaves
    // every one of these connections open, so that a connection kept against its response would carry
    // the next request instead of failing it over to a new one.
    void keptOnlyWhenTheResponseAllowsIt_data()
    {
        QTest::addColumn<QByteArray>("response");
        QTest::addColumn<bool>("kept");

        const QByteArray body = R"({"data":{"points":5}})";
        const QByteArray length = "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        QTest::newRow("HTTP/1.1, length") << "HTTP/1.1 200 OK\r\n" + length + "\r\n" + body << true;
        QTest::newRow("HTTP/1.1, chunked")
            << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n15\r\n" + body + "\r\n0\r\n\r\n"
            << true;
        QTest::newRow("HTTP/1.1, keep-alive named")
            << "HTTP/1.1 200 OK\r\nConnection: keep-alive\r\n" + length + "\r\n" + body << true;
        QTest::newRow("HTTP/1.1, Connection: close")
            << "HTTP/1.1 200 OK\r\nConnection: close\r\n" + length + "\r\n" + body << false;
        QTest::newRow("HTTP/1.1, close among other options")
            << "HTTP/1.1 200 OK\r\nConnection: Upgrade, Close\r\n" + length + "\r\n" + body << false;
        QTest::newRow("HTTP/1.0") << "HTTP/1.0 200 OK\r\n" + length + "\r\n" + body << false;
        QTest::newRow("HTTP/1.0, keep-alive named")
            << "HTTP/1.0 200 OK\r\nConnection: keep-alive\r\n" + length + "\r\n" + body << false;
        QTest::newRow("bytes after the response")
            << "HTTP/1.1 200 OK\r\n" + length + "\r\n" + body + "HTTP/1.1 200 OK\r\n"
            << false;
    }

    void keptOnlyWhenTheResponseAllowsIt()
    {
        QFETCH(QByteArray, response);
        QFETCH(bool, kept);
        server().enqueue(Reply::exact(response).leavingConnectionOpen());
        server().enqueue(pointsReply(6));
        QCOMPARE(outcomeOf(QStringLiteral("points"), api), QStringLiteral("5"));
        QCOMPARE(outcomeOf(QStringLiteral("points"), api), QStringLiteral("6"));
        QCOMPARE(server().requests().size(), 2);
        QCOMPARE(connectionOf(1) == connectionOf(0), kept);
        QCOMPARE(server().connections(), kept ? 1 : 2);
    }

    // A prepared connection whose handshake the server leaves unanswered is not handed to a request,
    // which would otherwise wait out its whole time limit on it: the request opens its own.
    void connectionInItsHandshakeIsNotUsed()
    {
        server().holdHandshakes(true);
        api->prepareConnections(2);
        QTRY_COMPARE(server().connections(), 2);
        server().holdHandshakes(false);
        server().enqueue(pointsReply(5));
        QCOMPARE(outcomeOf(QStringLiteral("points"), api), QStringLiteral("5"));
        QCOMPARE(server().connections(), 3);
        QCOMPARE(connectionOf(0), 3);
    }

    // Once its handshake has ended, a prepared connection carries a request.
    void preparedConnectionCarriesARequestOnceReady()
    {
        server().holdHandshakes(true);
        api->prepareConnections(1);
        QTRY_COMPARE(server().connections(), 1);
        server().releaseHandshakes();
        QTRY_COMPARE(server().securedConnections(), 1);
        server().enqueue(pointsReply(5));
        QCOMPARE(outcomeOf(QStringLiteral("points"), api), QStringLiteral("5"));
        QCOMPARE(server().connections(), 1);
        QCOMPARE(connectionOf(0), 1);
    }

    void readOnlyRequestSentAgainWhenTheKeptConnectionWasClosed_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("expected");
        QTest::newRow("points") << QStringLiteral("points") << R"({"data":{"points":7}})"_ba
                                << QStringLiteral("7");
        QTest::newRow("customer") << QStringLiteral("customer")
                                  << R"({"data":{"customer":{"customerid":"cust 7"}}})"_ba
                                  << QStringLiteral(R"({"customerid":"cust 7"})");
        QTest::newRow("appName") << QStringLiteral("appName") << R"({"data":{"app_name":"Tea"}})"_ba
                                 << QStringLiteral("Tea");
    }

    void readOnlyRequestSentAgainWhenTheKeptConnectionWasClosed()
    {
        QFETCH(QString, operation);
        QFETCH(QByteArray, reply);
        QFETCH(QString, expected);
        server().enqueue(pointsReply(5));
        server().enqueue(Reply::closeConnection());
        server().enqueue(Reply::json(200, reply));
        QCOMPARE(outcomeOf(QStringLiteral("points"), api), QStringLiteral("5"));
        QCOMPARE(outcomeOf(operation, api), expected);
        // Sent on the kept connection, which the server closed without a reply, then once more on a new one.
        QCOMPARE(server().requests().size(), 3);
        QCOMPARE(server().requests().at(2).target, server().requests().at(1).target);
        QCOMPARE(connectionOf(1), 1);
        QCOMPARE(connectionOf(2), 2);
    }

    void readOnlyRequestNotSentAgainOnceTheReplyBegan()
    {
        server().enqueue(pointsReply(5));
        server().enqueue(Reply::exact("HTTP/1.1 200 OK\r\nContent-Length: 40\r\n\r\n{\"data\""));
        QCOMPARE(outcomeOf(QStringLiteral("points"), api), QStringLiteral("5"));
        QVERIFY(outcomeOf(QStringLiteral("points"), api).startsWith(QStringLiteral("TransportError: ")));
        roundTrip();
        QCOMPARE(server().requests().size(), 3);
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
        roundTrip();
        QCOMPARE(server().requests().size(), 3);
        QCOMPARE(connectionOf(1), 2);
        QCOMPARE(server().connections(), 2);
    }

    void changingRequestLeavesTheKeptConnectionForOthers()
    {
        server().enqueue(pointsReply(5));
        server().enqueue(Reply::json(200, R"({"data":{}})"));
        server().enqueue(pointsReply(6));
        QCOMPARE(outcomeOf(QStringLiteral("points"), api), QStringLiteral("5"));
        QCOMPARE(outcomeOf(QStringLiteral("adjustPoints"), api), QStringLiteral("done"));
        QCOMPARE(outcomeOf(QStringLiteral("points"), api), QStringLiteral("6"));
        QCOMPARE(connectionOf(1), 2);
        QCOMPARE(server().connections(), 2);
    }
};

QTEST_GUILESS_MAIN(KeptConnectionsTest)
#include "kept_connections_test.moc"
