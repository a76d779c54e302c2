// The till link on its own: selecting, reading back and clearing the till's customer over real loopback
// connections, with the token from the real keyring, and every request that must be refused before
// anything changes.

#include "failure/failure.h"
#include "platform/storage/credential_store.h"
#include "pos_integration/pos_integration.h"
#include "pos_integration/till_client.h"
#include "pos_integration/till_connection.h"
#include "pos_integration/till_link.h"
#include "pos_integration/till_link_token.h"
#include "support/task_runner.h"

#include <QNetworkInterface>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The port 0 is a placeholder: each test copies these settings and puts a real port in before
// starting the link.
const TillLinkSettings harborTill{QStringLiteral("customer.reference_id"),
                                  QStringLiteral("customer.loyalty.balance"), 0};

// Asks POSIntegration instead of the link, so the tests see the selection as code outside the link
// reads it. Empty when no customer is selected.
std::optional<QString> selected()
{
    return runTask(POSIntegration::getCustomerID());
}

} // namespace

// Each test, and each data row, gets a link of its own on a fresh port from init(). The link runs
// in the test's thread, so every wait for it has to keep the event loop turning, as qWaitFor() and
// the QTRY macros do; a blocking wait would hold up the very answer it waits for.
class TillLinkTest : public QObject
{
    Q_OBJECT

private:
    // Set by init(). A test that calls TillLink::stop() has to store the pointer of the next
    // start() here before it uses send() again.
    TillLink* link = nullptr;
    QString token;

    TillAnswer send(const QByteArray& method, const QByteArray& body = {},
                    const QByteArray& target = "/customer")
    {
        // The port is asked for at each call, so send() follows the link when a test moves it to
        // another port.
        return exchangeWithTill(link->port(), tillRequest(link->port(), method, body, token, target));
    }

private Q_SLOTS:
    void init()
    {
        TillLinkSettings settings = harborTill;
        settings.port = freeLoopbackPort();
        link = runTask(TillLink::start(settings));
        token = runTask(TillLinkToken::get());
    }

    // Also runs after a test that failed halfway or has already stopped the link itself, so stop()
    // is called here with no link running too.
    void cleanup() { TillLink::stop(); }

    // init() has already fetched the token once. The keyring must hold that same value, and
    // another get() must return it instead of making a new one.
    void theTokenIsMadeOnceAndKeptInTheKeyring()
    {
        QCOMPARE(token.size(), 43);
        CredentialStore credentials(QStringLiteral("TallyGrove"));
        QCOMPARE(runTask(credentials.read(QStringLiteral("TallyGrove_TillLinkToken"))), token);
        QCOMPARE(runTask(TillLinkToken::get()), token);
    }

    void listensOnLoopbackOnly()
    {
        QCOMPARE(link->address(), QStringLiteral("http://127.0.0.1:%1/customer").arg(link->port()));
        QList<QHostAddress> outside;
        for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
            if (!address.isLoopback() && address.protocol() == QAbstractSocket::IPv4Protocol)
                outside.append(address);
        }
        // Reported as skipped, not as passed, since nothing was checked from outside.
        if (outside.isEmpty())
            QSKIP("This host has no IPv4 address besides loopback to call the link from.");
        for (const QHostAddress& address : outside) {
            QTcpSocket caller;
            caller.connectToHost(address, link->port());
            // This host's own address answers at once: nothing listens there.
            QTRY_COMPARE(caller.error(), QAbstractSocket::ConnectionRefusedError);
        }
    }

    void selectReadAndClear()
    {
        // Both spies count over the whole test, so each later size includes the signals of the
        // steps before it.
        QSignalSpy changes(link, &TillLink::selectionChanged);
        QSignalSpy clears(link, &TillLink::selectionCleared);
        QCOMPARE(send("GET").status, 404);
        // Nothing to clear yet.
        QCOMPARE(send("DELETE").status, 204);
        // Clearing without a selection is answered like a real clear, with 204, but sends no
        // signal.
        QCOMPARE(clears.size(), 0);

        // The object has a loyalty member without a balance. The link keeps the whole object and
        // GET returns it with the balance written in at the balance path, next to the tier that
        // was sent.
        const QByteArray ada = R"({"sale":17,"customer":{"reference_id":"C1001","loyalty":{"tier":"gold"}}})";
        TillAnswer answer = send("PUT", ada);
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.contentType, QByteArray("application/json; charset=utf-8"));
        QCOMPARE(answer.text(), canonical(R"({"customerid":"C1001"})"));
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.at(0).at(0).toString(), QStringLiteral("C1001"));
        QCOMPARE(selected(), QStringLiteral("C1001"));

        // Selected, but not yet shown by the counter: there is no balance to give.
        answer = send("GET");
        QCOMPARE(answer.status, 404);
        QCOMPARE(answer.error(), QStringLiteral("The counter has not loaded the selected customer yet."));

        // A load of another customer than the selected one must not count: otherwise the 640 of
        // C1003 would be given to the till as the balance of C1001.
        link->customerLoaded(QStringLiteral("C1003"), 640);
        QCOMPARE(send("GET").status, 404);
        link->customerLoaded(QStringLiteral("C1001"), 1250);
        answer = send("GET");
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.text(), canonical(R"({"sale":17,"customer":{"reference_id":"C1001",
                                                 "loyalty":{"tier":"gold","balance":1250}}})"));

        // The same customer again (a new sale object) is no new selection and keeps the balance.
        QCOMPARE(send("POST", R"({"sale":18,"customer":{"reference_id":"C1001"}})").status, 200);
        QCOMPARE(changes.size(), 1);
        // The object of sale 18 has no loyalty member at all, so the link must create it on the
        // way to the balance. The 1250 comes from the earlier load, as no customerLoaded()
        // followed the second request.
        QCOMPARE(send("GET").at("customer.loyalty.balance"), "1250");
        QCOMPARE(send("GET").at("sale"), "18");

        answer = send("DELETE");
        QCOMPARE(answer.status, 204);
        QVERIFY(answer.body.isEmpty());
        QCOMPARE(clears.size(), 1);
        QCOMPARE(selected(), std::nullopt);
        QCOMPARE(send("GET").error(), QStringLiteral("No customer is selected."));
        // A clear is told by selectionCleared alone; selectionChanged still stands at the one
        // selection made so far.
        QCOMPARE(changes.size(), 1);

        // After a clear the same customer is a new selection.
        QCOMPARE(send("PUT", ada).status, 200);
        QCOMPARE(changes.size(), 2);

        // Loaded without a rewards account: there is no balance to give, which is not a balance of 0.
        link->customerLoaded(QStringLiteral("C1001"), std::nullopt);
        QCOMPARE(send("GET").at("customer.loyalty"), canonical(R"({"tier":"gold","balance":null})"));
    }

    // A number is taken only in the exact digits it was sent with; anything that could have been
    // rounded on the way in is refused, with the selection left as it was.
    void customerIdForms_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("customerId");
        QTest::newRow("text") << QByteArray(R"("C1001")") << 200 << "C1001";
        // A text is taken as it stands. Reading it as a number on the way would turn 007 into 7.
        QTest::newRow("text of digits") << QByteArray(R"("007")") << 200 << "007";
        QTest::newRow("text of a real number") << QByteArray(R"("12.0")") << 200 << "12.0";
        QTest::newRow("whole number") << QByteArray("1001") << 200 << "1001";
        QTest::newRow("negative number") << QByteArray("-7") << 200 << "-7";
        // A double cannot hold this value and would round it to 9007199254740992, which is another
        // customer. The row passes only if the digits go through an integer.
        QTest::newRow("2^53 + 1") << QByteArray("9007199254740993") << 200 << "9007199254740993";
        QTest::newRow("largest unsigned 64 bits")
            << QByteArray("18446744073709551615") << 200 << "18446744073709551615";
        QTest::newRow("smallest signed 64 bits")
            << QByteArray("-9223372036854775808") << 200 << "-9223372036854775808";
        // One more than the largest unsigned 64-bit value, so it no longer fits an integer of that
        // size and could only be kept rounded.
        QTest::newRow("2^64") << QByteArray("18446744073709551616") << 422 << QString();
        QTest::newRow("fraction") << QByteArray("1.5") << 422 << QString();
        // Refused although its value is whole, because the digits sent are not those of an
        // integer. The same characters in quotes are accepted above.
        QTest::newRow("whole, written with a fraction") << QByteArray("12.0") << 422 << QString();
        QTest::newRow("exponent") << QByteArray("1e3") << 422 << QString();
        // Exactly 2^53 + 1 as written, but the exponent makes it a floating-point number, which
        // rounds to 9007199254740992. A check for a whole value after parsing would let the wrong
        // ID through.
        QTest::newRow("2^53 + 1 with an exponent") << QByteArray("9.007199254740993E15") << 422 << QString();
    }

    void customerIdForms()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, status);
        QFETCH(QString, customerId);
        // The value goes into the JSON as it is, so the text rows bring their own quotes.
        const TillAnswer answer = send("PUT", R"({"customer":{"reference_id":)" + value + "}}");
        QCOMPARE(answer.status, status);
        if (status != 200) {
            QVERIFY2(answer.error().contains(QStringLiteral("send it as a text")), answer.body.constData());
            QCOMPARE(selected(), std::nullopt);
            return;
        }
        // The answer gives the ID as a JSON text even when it was sent as a number: 1001 comes
        // back as "1001" with its quotes.
        QCOMPARE(answer.at("customerid"), QString::fromStdString(Json(customerId.toStdString()).dump()));
        QCOMPARE(selected(), customerId);
    }

    // Requests that must change nothing, beyond the six that the counter's window is tested with.
    void refused_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        // Builds a PUT with the right host, token and length, so that a row differs from a good
        // request only in what it tests. The data function runs before init() has started the link
        // for the first row, hence the placeholders, which refused() fills in.
        const auto put = [](const QByteArray& body, const QByteArray& fields = {}) {
            return QByteArray("PUT /customer HTTP/1.1\r\nHost: @HOST@\r\nAuthorization: Bearer @TOKEN@\r\n") +
                   fields + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        };
        QTest::newRow("another scheme")
            << QByteArray("PUT /customer HTTP/1.1\r\nHost: @HOST@\r\nAuthorization: Basic @TOKEN@\r\n"
                          "Content-Length: 2\r\n\r\n{}")
            << 401;
        // The right token is a prefix of this one, so a comparison that stops at the end of the
        // expected token would accept it.
        QTest::newRow("token with a character more")
            << QByteArray("GET /customer HTTP/1.1\r\nHost: @HOST@\r\nAuthorization: Bearer @TOKEN@x\r\n\r\n")
            << 401;
        // The answer has to come from the declared length alone. A link that waited for the body
        // first would run into its time limit instead of giving 413.
        QTest::newRow("far too large, body never sent")
            << QByteArray("PUT /customer HTTP/1.1\r\nHost: @HOST@\r\nAuthorization: Bearer @TOKEN@\r\n"
                          "Content-Length: 100000000\r\n\r\n")
            << 413;
        // Spaces are no JSON object, so a body of this size that got past the limit would end in
        // another status than 413.
        QTest::newRow("one byte over the limit") << put(QByteArray(TillLink::bodyLimit + 1, ' ')) << 413;
        QTest::newRow("not an object") << put(R"(["C1001"])") << 400;
        QTest::newRow("empty body") << put({}) << 400;
        // The byte 0xFF occurs nowhere in valid UTF-8. The hex escape ends at the backslash, so
        // the closing quote after it stays part of the JSON.
        QTest::newRow("invalid UTF-8") << put("{\"customer\":{\"reference_id\":\"C\xff\"}}") << 400;
        QTest::newRow("nested too deeply") << put(QByteArray(100, '[') + QByteArray(100, ']')) << 400;
        QTest::newRow("null at the path") << put(R"({"customer":{"reference_id":null}})") << 422;
        QTest::newRow("true at the path") << put(R"({"customer":{"reference_id":true}})") << 422;
        QTest::newRow("list at the path") << put(R"({"customer":{"reference_id":["C1"]}})") << 422;
        QTest::newRow("empty text at the path") << put(R"({"customer":{"reference_id":""}})") << 422;
        // The customer ID is fine here, but loyalty is a number and cannot take a balance member.
        // The object is refused when it is sent, not later when GET would have to write the
        // balance into it.
        QTest::newRow("no room for the balance")
            << put(R"({"customer":{"reference_id":"C1003","loyalty":5}})") << 422;
        QTest::newRow("customer is a text") << put(R"({"customer":"C1003"})") << 422;
        QTest::newRow("unknown method")
            << QByteArray("PATCH /customer HTTP/1.1\r\nHost: @HOST@\r\nAuthorization: Bearer @TOKEN@\r\n"
                          "Content-Length: 2\r\n\r\n{}")
            << 405;
        QTest::newRow("unknown resource")
            << QByteArray(
                   "DELETE /customers HTTP/1.1\r\nHost: @HOST@\r\nAuthorization: Bearer @TOKEN@\r\n\r\n")
            << 404;
        QTest::newRow("chunked body")
            << QByteArray("PUT /customer HTTP/1.1\r\nHost: @HOST@\r\nAuthorization: Bearer @TOKEN@\r\n"
                          "Transfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n")
            << 411;
        // Together with the length 2 that put() adds, the head names two different lengths, and
        // the end of the body cannot be told.
        QTest::newRow("two lengths") << put("{}", "Content-Length: 3\r\n") << 400;
        QTest::newRow("length not a number")
            << QByteArray("PUT /customer HTTP/1.1\r\nHost: @HOST@\r\nAuthorization: Bearer "
                          "@TOKEN@\r\nContent-Length: 2x\r\n\r\n{}")
            << 400;
        QTest::newRow("unknown expectation") << put("{}", "Expect: 200-ok\r\n") << 417;
        // The value of this one field is already as long as the limit, so its name and the other
        // fields push the head over it.
        QTest::newRow("head too large")
            << put("{}", "X-Filler: " + QByteArray(TillLink::headLimit, 'a') + "\r\n") << 431;
        QTest::newRow("not HTTP") << QByteArray("HELLO\r\n\r\n") << 400;
        // The request line has the right form and only its version is not served, hence 505 and
        // not the 400 of the row above.
        QTest::newRow("HTTP/2 preface") << QByteArray("PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n") << 505;
        // The two CRLF pairs at the end close the head, so the link comes to judge the bare line
        // feeds instead of waiting for more.
        QTest::newRow("bare line feeds")
            << QByteArray("DELETE /customer HTTP/1.1\nAuthorization: Bearer @TOKEN@\n\r\n\r\n") << 400;
    }

    void refused()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        // A customer with a loaded balance is in place first, so that a refused request that
        // changed either of them would be noticed below.
        QCOMPARE(send("PUT", R"({"customer":{"reference_id":"C1001"}})").status, 200);
        link->customerLoaded(QStringLiteral("C1001"), 1250);
        // Created after the selection above, so the expected count is 0.
        QSignalSpy changes(link, &TillLink::selectionChanged);

        request.replace("@TOKEN@", token.toUtf8()).replace("@HOST@", tillHost(link->port()));
        const TillAnswer answer = exchangeWithTill(link->port(), request);
        QCOMPARE(answer.status, status);
        QVERIFY2(!answer.error().isEmpty(), answer.body.constData());
        // No refusal may repeat the token, not even one that quotes a part of the request.
        QVERIFY(!answer.body.contains(token.toUtf8()));
        QCOMPARE(changes.size(), 0);
        QCOMPARE(selected(), QStringLiteral("C1001"));
        QCOMPARE(send("GET").at("customer.loyalty.balance"), "1250");
    }

    // The Host field is judged before the token: a page that rebinds a name of its own to 127.0.0.1
    // reaches neither the token check nor the selection.
    void theHostMustBeThisMachine_data()
    {
        QTest::addColumn<QByteArray>("hostFields");
        QTest::addColumn<int>("status");
        QTest::newRow("rebound name") << QByteArray("Host: evil.example:@PORT@\r\n") << 421;
        QTest::newRow("rebound name, no port") << QByteArray("Host: evil.example\r\n") << 421;
        QTest::newRow("loopback, other port") << QByteArray("Host: 127.0.0.1:@OTHER@\r\n") << 421;
        // In HTTP a Host field without a port means port 80, which is not where the link listens.
        QTest::newRow("loopback, no port") << QByteArray("Host: 127.0.0.1\r\n") << 421;
        QTest::newRow("localhost, other port") << QByteArray("Host: localhost:@OTHER@\r\n") << 421;
        QTest::newRow("name ending in localhost") << QByteArray("Host: evil.localhost:@PORT@\r\n") << 421;
        QTest::newRow("IPv6 loopback") << QByteArray("Host: [::1]:@PORT@\r\n") << 421;
        // A missing or doubled Host field makes the request itself malformed, which is 400. The
        // 421 is for a single field that names some other place.
        QTest::newRow("no Host") << QByteArray() << 400;
        QTest::newRow("two Host fields")
            << QByteArray("Host: 127.0.0.1:@PORT@\r\nHost: evil.example:@PORT@\r\n") << 400;
        QTest::newRow("127.0.0.1") << QByteArray("Host: 127.0.0.1:@PORT@\r\n") << 200;
        QTest::newRow("localhost") << QByteArray("Host: localhost:@PORT@\r\n") << 200;
        // Host names are compared without regard to case.
        QTest::newRow("localhost in capitals") << QByteArray("Host: LocalHost:@PORT@\r\n") << 200;
    }

    void theHostMustBeThisMachine()
    {
        QFETCH(QByteArray, hostFields);
        QFETCH(int, status);
        const QByteArray body = R"({"customer":{"reference_id":"C1001"}})";
        // The other port is only written into the field, never connected to. The sum is an int, so
        // a port of 65535 gives the text 65536 and does not wrap round to 0.
        hostFields.replace("@PORT@", QByteArray::number(link->port()))
            .replace("@OTHER@", QByteArray::number(link->port() + 1));
        // Kept as a piece of its own so that the whole line can be cut out of the request further
        // down.
        const QByteArray authorization = "Authorization: Bearer " + token.toUtf8() + "\r\n";
        const QByteArray request = "PUT /customer HTTP/1.1\r\n" + hostFields + authorization +
                                   "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;

        const TillAnswer answer = exchangeWithTill(link->port(), request);
        QCOMPARE(answer.status, status);
        if (status == 200) {
            QCOMPARE(selected(), QStringLiteral("C1001"));
            return;
        }
        QVERIFY2(!answer.error().isEmpty(), answer.body.constData());
        QCOMPARE(selected(), std::nullopt);
        // Refused before the token was looked at: the call is noted neither way.
        QCOMPARE(link->sinceLastCall(), std::nullopt);
        QCOMPARE(link->sinceLastRefusal(), std::nullopt);
        // Without the token, the same request is refused for its host all the same.
        const TillAnswer anonymous =
            exchangeWithTill(link->port(), QByteArray(request).replace(authorization, ""));
        // Still 421 or 400. A 401 here would mean that the token is checked before the host.
        QCOMPARE(anonymous.status, status);
    }

    // Driven by hand because exchangeWithTill() sends everything at once, while here the body must
    // be held back until the interim answer has come.
    void aClientThatWaitsForContinueGetsIt()
    {
        const QByteArray body = R"({"customer":{"reference_id":"C1004"}})";
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), link->port());
        socket.write("PUT /customer HTTP/1.1\r\nHost: " + tillHost(link->port()) +
                     "\r\nAuthorization: Bearer " + token.toUtf8() +
                     "\r\nExpect: 100-continue\r\nContent-Length: " + QByteArray::number(body.size()) +
                     "\r\n\r\n");
        QByteArray received;
        QVERIFY(QTest::qWaitFor([&] { return (received += socket.readAll()).contains("\r\n\r\n"); }, 10000));
        // Compared as a whole: before the body is sent, nothing but the interim answer may have
        // arrived.
        QCOMPARE(received, QByteArray("HTTP/1.1 100 Continue\r\n\r\n"));
        socket.write(body);
        // The received bytes still begin with the interim answer. The ID stands in the body of the
        // final answer, so once it is seen, the status line checked next has arrived as well.
        QVERIFY(QTest::qWaitFor([&] { return (received += socket.readAll()).contains("C1004"); }, 10000));
        QVERIFY(received.contains("HTTP/1.1 200 OK\r\n"));
        QCOMPARE(selected(), QStringLiteral("C1004"));
    }

    // The head promises 40 bytes and 12 follow, so the link waits for 28 that never come. It has
    // to end the wait by itself, within the 15 seconds given here, and select nothing.
    void aRequestThatStallsIsCutOff()
    {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), link->port());
        socket.write("PUT /customer HTTP/1.1\r\nHost: " + tillHost(link->port()) +
                     "\r\nAuthorization: Bearer " + token.toUtf8() +
                     "\r\nContent-Length: 40\r\n\r\n{\"customer\":");
        QByteArray received;
        QVERIFY(QTest::qWaitFor([&] { return (received += socket.readAll()).contains("\r\n\r\n"); }, 15000));
        QVERIFY(received.startsWith("HTTP/1.1 408 Request Timeout\r\n"));
        QCOMPARE(selected(), std::nullopt);
    }

    // Every slot is taken before the till calls. Connections that have not shown the token in time
    // give way to it; connections at work do not, nor do those still within their grace period.
    void occupiedSlotsGiveWay_data()
    {
        QTest::addColumn<bool>("showToken");
        QTest::addColumn<int>("graceMs");
        QTest::addColumn<bool>("answered");
        QTest::newRow("silent, grace period over") << false << 0 << true;
        // An hour, far longer than the test runs, so no occupant leaves its grace period.
        QTest::newRow("silent, within the grace period") << false << 3600 * 1000 << false;
        // The grace period is 0 here as well, so what protects these connections is the token they
        // have shown, not their age.
        QTest::newRow("token shown, body still to come") << true << 0 << false;
    }

    void occupiedSlotsGiveWay()
    {
        QFETCH(bool, showToken);
        QFETCH(int, graceMs);
        QFETCH(bool, answered);
        link->setHeadGrace(std::chrono::milliseconds(graceMs));
        // Counts the connections as direct children of the link, so this test depends on the link
        // being their parent.
        const auto connections = [this] {
            return link->findChildren<TillConnection*>(QString(), Qt::FindDirectChildrenOnly);
        };
        // One at a time, so that the link holds them in this order.
        std::vector<std::unique_ptr<QTcpSocket>> occupants;
        for (int slot = 1; slot <= TillLink::connectionLimit; ++slot) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(QStringLiteral("127.0.0.1"), link->port());
            if (showToken)
                socket->write("PUT /customer HTTP/1.1\r\nHost: " + tillHost(link->port()) +
                              "\r\nAuthorization: Bearer " + token.toUtf8() +
                              "\r\nContent-Length: 40\r\n\r\n");
            occupants.push_back(std::move(socket));
            // A client socket can be connected before the link has accepted it, so the link's own
            // count is what is waited for.
            QTRY_COMPARE(connections().size(), slot);
        }
        // A connection in the count may not have been read yet. Without this wait the call below
        // could come before the tokens were seen, and an occupant could be dropped as silent.
        if (showToken)
            QTRY_VERIFY(std::ranges::all_of(connections(), &TillConnection::admitted));

        // This is one connection more than connectionLimit allows.
        const TillAnswer answer = send("GET");
        if (!answered) {
            // Status 0 means that the till got no whole answer; the occupants all keep their
            // slots.
            QCOMPARE(answer.status, 0);
            QCOMPARE(connections().size(), TillLink::connectionLimit);
            return;
        }
        // With nothing selected, this 404 is the regular answer to GET and proves that the call
        // was served.
        QCOMPARE(answer.status, 404);
        QCOMPARE(answer.error(), QStringLiteral("No customer is selected."));
        // The oldest gave way, and only it.
        QTRY_COMPARE(occupants.front()->state(), QAbstractSocket::UnconnectedState);
        for (qsizetype index = 1; index < qsizetype(occupants.size()); ++index)
            QCOMPARE(occupants.at(index)->state(), QAbstractSocket::ConnectedState);
    }

    void callsAreTold()
    {
        QCOMPARE(link->sinceLastCall(), std::nullopt);
        QCOMPARE(link->sinceLastRefusal(), std::nullopt);
        // A call without a token counts as a refusal and must leave the time of the last call
        // empty.
        QCOMPARE(exchangeWithTill(link->port(), tillRequest(link->port(), "GET", {}, std::nullopt)).status,
                 401);
        QVERIFY(link->sinceLastRefusal());
        QCOMPARE(link->sinceLastCall(), std::nullopt);
        // Answered with 404, as no customer is selected, yet it counts as a call because the token
        // was right.
        send("GET");
        QVERIFY(link->sinceLastCall() && *link->sinceLastCall() < std::chrono::seconds(5));
    }

    void aNewPortIsTakenAndABusyOneRefused()
    {
        TillLinkSettings settings = harborTill;
        settings.port = freeLoopbackPort();
        const quint16 oldPort = link->port();
        // Starting while a link runs moves that link and returns the same object, so pointers to
        // it stay good.
        QCOMPARE(runTask(TillLink::start(settings)), link);
        QCOMPARE(link->port(), settings.port);
        // Nothing listens on the old port any more, so no answer comes from there.
        QCOMPARE(exchangeWithTill(oldPort, tillRequest(oldPort, "GET", {}, token)).status, 0);
        QCOMPARE(send("PUT", R"({"customer":{"reference_id":"C1001"}})").status, 200);

        // Stays in scope to the end of the test and so keeps the port busy for both attempts
        // below.
        QTcpServer occupant;
        QVERIFY(occupant.listen(QHostAddress::LocalHost, 0));
        const quint16 busyPort = occupant.serverPort();
        const QString expected =
            QStringLiteral("Could not open http://127.0.0.1:%1/customer: ").arg(busyPort);
        const QString staying =
            QStringLiteral("The till link stays on http://127.0.0.1:%1/customer.").arg(link->port());
        settings.port = busyPort;
        try {
            runTask(TillLink::start(settings));
            QFAIL("a busy port was taken");
        } catch (const Failure& failure) {
            // Only the start and the end are compared, as the reason between them is the system's
            // own wording.
            QVERIFY2(failure.displayText().startsWith(expected) && failure.displayText().endsWith(staying),
                     qPrintable(failure.displayText()));
        }
        try {
            TillLink::claimPort(busyPort);
            QFAIL("a busy port was claimed");
        } catch (const Failure& failure) {
            QVERIFY2(failure.displayText().endsWith(staying), qPrintable(failure.displayText()));
        }

        // The link goes on where it was, with its selection.
        QCOMPARE(TillLink::running(), link);
        QCOMPARE(selected(), QStringLiteral("C1001"));
        // The customer selected before the failed attempts is still there but was never loaded, so
        // the 404 carries the message for that and not the one for an empty selection.
        QCOMPARE(send("GET").status, 404);
        QCOMPARE(send("GET").error(),
                 QStringLiteral("The counter has not loaded the selected customer yet."));

        // A free port is claimed by moving there.
        const quint16 freePort = freeLoopbackPort();
        TillLink::claimPort(freePort);
        QCOMPARE(link->port(), freePort);
        QCOMPARE(selected(), QStringLiteral("C1001"));
    }

    void withoutARunningLinkAPortIsOnlyTried()
    {
        TillLink::stop();
        QTcpServer occupant;
        QVERIFY(occupant.listen(QHostAddress::LocalHost, 0));
        try {
            TillLink::claimPort(occupant.serverPort());
            QFAIL("a busy port was claimed");
        } catch (const Failure& failure) {
            QVERIFY2(failure.displayText().startsWith(
                         QStringLiteral("Could not open http://127.0.0.1:%1/customer: ")
                             .arg(occupant.serverPort())),
                     qPrintable(failure.displayText()));
        }
        const quint16 port = freeLoopbackPort();
        TillLink::claimPort(port);
        // Trying a port must not start a link as a side effect.
        QVERIFY(!TillLink::running());
        // Let go again: the link can take it.
        TillLinkSettings settings = harborTill;
        settings.port = port;
        // This would fail if claimPort() had kept the port open after trying it.
        QCOMPARE(runTask(TillLink::start(settings))->port(), port);
    }

    // A link that has never listened waits for a port that another program holds: started again on it,
    // it goes on waiting; moved to a free port, it listens there; stopped, nothing waits any more.
    void aHeldPortIsWaitedFor_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("moved") << "move";
        QTest::newRow("stopped") << "stop";
    }

    void aHeldPortIsWaitedFor()
    {
        QFETCH(QString, end);
        TillLink::stop();
        QTcpServer occupant;
        QVERIFY(occupant.listen(QHostAddress::LocalHost, 0));
        const quint16 held = occupant.serverPort();
        // The watch is reached through instance() and not through the link, so it can still be
        // asked after the link has been stopped.
        const TillPortWatch& watch = TillPortWatch::instance();
        QSignalSpy changes(&watch, &TillPortWatch::changed);
        QCOMPARE(watch.heldPort(), std::nullopt);

        TillLinkSettings settings = harborTill;
        settings.port = held;
        // A busy port makes start() throw when a link already listens elsewhere. Here init()'s
        // link was stopped first, so start() returns a link that waits, with port 0 and the wanted
        // port as heldPort().
        link = runTask(TillLink::start(settings));
        QCOMPARE(TillLink::running(), link);
        QCOMPARE(link->port(), quint16(0));
        QCOMPARE(link->heldPort(), held);
        QCOMPARE(watch.heldPort(), held);
        QCOMPARE(changes.size(), 1);
        const auto* retry = link->findChild<QTimer*>(QStringLiteral("tillPortRetryTimer"));
        QVERIFY(retry && retry->isActive() && !retry->isSingleShot());
        QCOMPARE(retry->intervalAsDuration(), std::chrono::milliseconds(TillLink::portRetryInterval));

        QCOMPARE(runTask(TillLink::start(settings)), link);
        // Called directly to try once more without waiting for the timer. The port is still held,
        // so neither this nor the second start may send another change.
        link->retryPort();
        QCOMPARE(watch.heldPort(), held);
        QCOMPARE(changes.size(), 1);
        QVERIFY(retry->isActive());

        if (end == QLatin1String("move")) {
            const quint16 port = freeLoopbackPort();
            TillLink::claimPort(port);
            QCOMPARE(link->port(), port);
            QCOMPARE(send("PUT", R"({"customer":{"reference_id":"C1001"}})").status, 200);
        } else {
            TillLink::stop();
        }
        QCOMPARE(watch.heldPort(), std::nullopt);
        // One change for the start of the wait and one for its end.
        QCOMPARE(changes.size(), 2);
        // After a stop the timer may be gone along with its link, so the order of the two
        // conditions matters: the first keeps the pointer from being used in that case.
        QVERIFY(end == QLatin1String("stop") || !retry->isActive());
    }

    void withoutACustomerIdPathNothingIsSelected()
    {
        // Keeps the current port, so the running link only takes over the new settings, here with
        // both paths empty.
        TillLinkSettings settings{QString(), QString(), link->port()};
        runTask(TillLink::start(settings));
        const TillAnswer answer = send("PUT", R"({"customer":{"reference_id":"C1001"}})");
        QCOMPARE(answer.status, 503);
        QCOMPARE(selected(), std::nullopt);
    }

    void withoutABalancePathTheObjectComesBackAsSent()
    {
        TillLinkSettings settings{QStringLiteral("customers.customerCode"), QString(), link->port()};
        runTask(TillLink::start(settings));
        const QByteArray object = R"({"customers":{"customerCode":42,"name":"Chen"}})";
        QCOMPARE(send("PUT", object).status, 200);
        // The ID was sent as the number 42 and is matched here as text. Without a balance path the
        // 640 has no place in the object, so GET must return it with nothing added.
        link->customerLoaded(QStringLiteral("42"), 640);
        QCOMPARE(send("GET").text(), canonical(object.constData()));
    }
};

// Runs with a core application, which gives the sockets and timers their event loop without
// needing a display.
QTEST_GUILESS_MAIN(TillLinkTest)
#include "till_link_test.moc"
