// A request that may change the rewards service ends in one of three ways the cashier must tell apart:
// refused by the service (nothing changed), not sent (nothing left the workstation), or an unknown
// outcome (the request went, and its reply was lost, late, unreadable or a gateway's). Each goes out once.

#include "failure/failure.h"
#include "api_harness.h"
#include "operations.h"
#include "support/task_runner.h"

#include <QTcpServer>
#include <QTest>
#include <chrono>

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(Reply)

namespace {

constexpr auto requestLimit = 2s;

// The kind of failure an operation ended with: "refused", "not sent", "unknown", another failure's
// class, or "done".
QString kindOf(const QString& name, const std::shared_ptr<API>& api)
{
    try {
        runTask(operation(name)(api));
        return QStringLiteral("done");
    } catch (const ServiceError&) {
        return QStringLiteral("refused");
    } catch (const NotSentError&) {
        return QStringLiteral("not sent");
    } catch (const UnknownOutcomeError& error) {
        return QStringLiteral("unknown");
    } catch (const TransportError&) {
        return QStringLiteral("transport");
    } catch (const std::exception& error) {
        return QStringLiteral("other: ") + displayText(error);
    }
}

const QStringList changingOperations{QStringLiteral("adjustPoints"), QStringLiteral("markRedeemed"),
                                     QStringLiteral("enroll"), QStringLiteral("registerDesktop")};

} // namespace

class ChangeOutcomeTest final : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ApiHarness> harness;

private Q_SLOTS:
    void init()
    {
        harness = std::make_unique<ApiHarness>(requestLimit);
        harness->pair(QStringLiteral("acme"), QStringLiteral("s3cret"), QStringLiteral("m1"));
    }

    void cleanup()
    {
        harness.reset();
        qunsetenv("TALLYGROVE_SERVICE_URL");
    }

    void replies_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<QString>("expected");

        const QByteArray cut =
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 80\r\n\r\n"
            "{\"data\":{\"enr";
        for (const QString& name : changingOperations) {
            const QByteArray op = name.toLatin1();
            QTest::addRow("%s, refused", op.constData())
                << name << Reply::json(200, R"({"error":{"errortext":"No","message":"No"}})") << "refused";
            QTest::addRow("%s, refused with status 500", op.constData())
                << name << Reply::json(500, R"({"error":{"errortext":"Down","message":"Down"}})")
                << "refused";
            QTest::addRow("%s, refused by a gateway with 403", op.constData())
                << name << Reply::json(403, R"({"message":"Forbidden"})") << "refused";
            QTest::addRow("%s, closed once the request arrived", op.constData())
                << name << Reply::closeConnection() << "unknown";
            QTest::addRow("%s, reply cut short", op.constData()) << name << Reply::exact(cut) << "unknown";
            QTest::addRow("%s, reply after the time limit", op.constData())
                << name << Reply::json(200, R"({"data":{}})").delayed(requestLimit * 4) << "unknown";
            QTest::addRow("%s, gateway page with 502", op.constData())
                << name << Reply::raw(502, QByteArray("text/html"), "<html><h1>Bad Gateway</h1></html>")
                << "unknown";
            QTest::addRow("%s, gateway JSON with 504", op.constData())
                << name << Reply::json(504, R"({"message":"Gateway Timeout"})") << "unknown";
            QTest::addRow("%s, not JSON", op.constData())
                << name << Reply::raw(200, QByteArray("application/json"), "<html></html>") << "unknown";
        }
        // A reply that is no envelope at all: the service may have acted on the request.
        QTest::newRow("enroll, data of the wrong shape")
            << "enroll" << Reply::json(200, R"({"data":{"enroll":"yes"}})") << "unknown";
        QTest::newRow("markRedeemed, neither data nor error")
            << "markRedeemed" << Reply::json(200, R"({"result":"ok"})") << "unknown";
        // A read-only request written and then cut is a lost reply, not a failure to reach the service.
        QTest::newRow("points, reply cut short") << "points" << Reply::exact(cut) << "transport";
    }

    void replies()
    {
        QFETCH(QString, operation);
        QFETCH(Reply, reply);
        QFETCH(QString, expected);
        harness->server.enqueue(reply);
        QCOMPARE(kindOf(operation, harness->makeApi()), expected);
        // Whatever happened to the reply, the counter sent the request once.
        QCOMPARE(harness->server.requests().size(), 1);
    }

    // Nothing left the workstation: refused connection, a service that never completes the handshake,
    // a certificate that is not trusted.
    void notSent_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("where");
        for (const QString& name : changingOperations) {
            for (const char* where : {"refused connection", "silent service", "untrusted certificate"})
                QTest::addRow("%s, %s", qPrintable(name), where) << name << QString::fromLatin1(where);
        }
    }

    void notSent()
    {
        QFETCH(QString, operation);
        QFETCH(QString, where);
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        QUrl url = harness->server.baseUrl();
        if (where == QStringLiteral("refused connection")) {
            url.setPort(silent.serverPort());
            silent.close();
        } else if (where == QStringLiteral("silent service")) {
            url.setPort(silent.serverPort());
        } else {
            qunsetenv("TALLYGROVE_CA_FILE");
        }
        qputenv("TALLYGROVE_SERVICE_URL", url.toEncoded());
        QCOMPARE(kindOf(operation, harness->makeApi()), QStringLiteral("not sent"));
        QVERIFY(harness->server.requests().isEmpty());
    }

    // The texts say what the cashier can know: a lost reply is not a service out of reach.
    void texts()
    {
        harness->server.enqueue(Reply::closeConnection());
        try {
            runTask(harness->makeApi()->adjustPoints(QStringLiteral("acc1"), 25, QStringLiteral("Bonus")));
            QFAIL("the change did not fail");
        } catch (const UnknownOutcomeError& error) {
            const QString text = error.displayText();
            QVERIFY2(
                text.startsWith(QStringLiteral("The rewards service may have applied the change, but its "
                                               "reply was lost (https://127.0.0.1:%1/v1/adjustpoints/")
                                    .arg(harness->server.serverPort())),
                qPrintable(text));
            QVERIFY2(!text.contains(QStringLiteral("s3cret")) &&
                         !text.contains(QStringLiteral("Could not reach")),
                     qPrintable(text));
        }
    }
};

QTEST_MAIN(ChangeOutcomeTest)
#include "change_outcome_test.moc"
