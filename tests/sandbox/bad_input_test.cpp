// The local rewards service's answers to requests the client never sends: unknown paths, oversized
// and malformed bodies, wrong credentials. Each gets an "error" envelope with a fitting status, and
// the service keeps running and keeps its data.

#include "sandbox/sandbox_process.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// A default-built RawReply stands for no answer at all: status 0 matches no status a test expects,
// so a request that timed out fails its first comparison. On a failed TLS handshake the status is
// also 0, but error tells the reason.
struct RawReply
{
    int status = 0;
    QByteArray contentType;
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
};

// Steps that find nothing give an empty object instead of failing: a body that is not JSON, a
// missing name and a value of another type all end the same way. Callers therefore have to check
// the values they read from the result.
QJsonObject member(const QByteArray& body, const char* name)
{
    return QJsonDocument::fromJson(body).object().value(QLatin1String(name)).toObject();
}

} // namespace

// All tests share one service process and one registration, made in initTestCase(). The requests
// go out as raw HTTP through _send(), so a test can send what the client's own API would not.
class BadInputTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void refusals_data();
    void refusals();
    void aWrongSecretChangesNothing();
    void garbageOnTheWireLeavesTheServiceRunning();
    void aClientThatDoesNotTrustTheAuthorityRefusesTheService();

private:
    RawReply _send(const QByteArray& method, const QByteArray& target, const QByteArray& contentType = {},
                   const QByteArray& body = {}, bool trustAuthority = true);
    QByteArray _fill(QByteArray text) const;

    // Declared before sandbox, so it is destroyed after it and the service's files outlive the
    // process object that uses them.
    QTemporaryDir dataDirectory;
    std::unique_ptr<SandboxProcess> sandbox;
    // Both come from the registration in initTestCase() and replace {schema} and {secret} in
    // request texts through _fill().
    QString schema;
    QString secret;
};

void BadInputTest::initTestCase()
{
    // A failed check returns at once and Qt Test then skips the tests but still runs
    // cleanupTestCase(), with sandbox still null.
    QVERIFY(dataDirectory.isValid());
    sandbox = std::make_unique<SandboxProcess>(dataDirectory.filePath(QStringLiteral("service")));
    // The e-mail address and password are percent-encoded because "&", "=" and "+" have a meaning
    // in a form; a bare "+" is a blank, so the description arrives as "Raw client".
    const QByteArray form = "description=Raw+client&machineid=raw-machine&role=dashboard&dashusername=" +
                            QUrl::toPercentEncoding(sandbox->dashboardEmail()) +
                            "&dashAuthKey=" + QUrl::toPercentEncoding(sandbox->dashboardPassword());
    const RawReply reply =
        _send("POST", "/v1/registerdesktop", "application/x-www-form-urlencoded; charset=utf-8", form);
    QCOMPARE(reply.status, 200);
    // A missing member would read as an empty string, which the check below catches. refusals()
    // relies on that check: a search for an empty secret would match every reply.
    schema = member(reply.body, "data").value(QLatin1String("schema")).toString();
    secret = member(reply.body, "data").value(QLatin1String("secret")).toString();
    QVERIFY(!schema.isEmpty() && !secret.isEmpty());
}

void BadInputTest::cleanupTestCase()
{
    // The pointer is null when initTestCase() failed before the service was started.
    if (sandbox)
        QCOMPARE(sandbox->stop(), 0);
}

// Takes its own copy because replace() changes the text in place. A text without placeholders,
// such as "/v1/reward/xSx:nobody", comes back unchanged.
QByteArray BadInputTest::_fill(QByteArray text) const
{
    return text.replace("{schema}", schema.toLatin1()).replace("{secret}", secret.toLatin1());
}

// Sends one request and runs the event loop until its reply has finished, so the caller gets a
// plain value. HTTP errors such as 404 are not failures here: their status and body are returned
// like those of any other reply.
RawReply BadInputTest::_send(const QByteArray& method, const QByteArray& target,
                             const QByteArray& contentType, const QByteArray& body, bool trustAuthority)
{
    // A manager per request: a connection of its own, as the client uses.
    QNetworkAccessManager manager;
    // The target has to be percent-encoded already, and strict parsing accepts only a valid URL.
    // Escapes such as %FF%FE pass because they are well formed; a broken one such as %zz can only
    // be sent in a body.
    QNetworkRequest request(QUrl::fromEncoded(
        "https://127.0.0.1:" + QByteArray::number(sandbox->port()) + target, QUrl::StrictMode));
    // Without this the request keeps Qt's default TLS settings, which do not know the authority
    // that signed the service's certificate.
    if (trustAuthority)
        request.setSslConfiguration(sandbox->clientTls());
    if (!contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    // Shorter than the 30 seconds waited below, so a stalled transfer is aborted and reported as a
    // finished reply with an error before the wait gives up.
    request.setTransferTimeout(20'000);
    // The reply is declared after the manager, so it is deleted first; the manager would otherwise
    // delete it as its child.
    std::unique_ptr<QNetworkReply> reply(manager.sendCustomRequest(request, method, body));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    // The spy sees only signals sent after it was made, so a reply that has already finished must
    // be caught by isFinished() or the wait would last its full time.
    if (!reply->isFinished() && !finished.wait(30'000))
        return {};
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
            reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(), reply->readAll(),
            reply->error()};
}

// Each row gives a request and the refusal expected for it. The column "members" lists the names
// in the error object that carry the text: "message" for registerdesktop and reward, "errortext"
// for the counter operations, and both where the request was refused without regard to an
// operation.
void BadInputTest::refusals_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("members");
    QTest::addColumn<QString>("text");

    const QByteArray form = "application/x-www-form-urlencoded";
    // Starts with ";" so that it can follow another parameter. Directly after "?" the rows use
    // mid(1), and mid(13) also drops the 13 characters of ";role=desktop" where the row writes the
    // role itself.
    const QByteArray counter = ";role=desktop;secret={secret};machine=raw-machine";
    const QString noOperation = QStringLiteral("The rewards service has no such operation.");
    // Expected for a wrong secret and for a wrong machine alike, so the answer does not tell which
    // of the two failed.
    const QString notPaired =
        QStringLiteral("This workstation is not registered with the rewards service, or its "
                       "registration was replaced. Register it again.");
    const QStringList errortext{"errortext"};
    const QStringList message{"message"};
    // In alphabetical order, because refusals() compares the list with QJsonObject::keys(), which
    // returns sorted names.
    const QStringList both{"errortext", "message"};

    QTest::newRow("unknown operation") << QByteArray("GET") << QByteArray("/v1/nosuchthing/xSx:{schema}")
                                       << QByteArray() << QByteArray() << 404 << both << noOperation;
    QTest::newRow("outside the service") << QByteArray("GET") << QByteArray("/index.html") << QByteArray()
                                         << QByteArray() << 404 << both << noOperation;
    // The credentials are right, so the refusal comes from "page:2" alone.
    QTest::newRow("unknown path segment")
        << QByteArray("GET")
        << QByteArray("/v1/customer/xSx:{schema}/id:C1001/page:2?role=desktop" + counter.mid(13))
        << QByteArray() << QByteArray() << 404 << errortext << noOperation;
    // The value alone is 65 * 1024 = 66560 bytes, over the limit of 65536. The form carries no
    // credentials, yet 413 is expected and not 401: the size is judged first.
    QTest::newRow("oversized body") << QByteArray("POST") << QByteArray("/v1/adjustpoints/xSx:{schema}")
                                    << form << QByteArray("reason=") + QByteArray(65 * 1024, 'a') << 413
                                    << errortext << QStringLiteral("The request body is larger than 64 KiB.");
    // Four MiB exceeds the larger limit on the whole request. The error carries both names
    // although the path is that of registerdesktop, unlike the other rows for this operation.
    QTest::newRow("body too large to read")
        << QByteArray("POST") << QByteArray("/v1/registerdesktop") << form
        << QByteArray("description=") + QByteArray(4 * 1024 * 1024, 'a') << 413 << both
        << QStringLiteral("The request is larger than 1024 KiB.");
    QTest::newRow("wrong secret") << QByteArray("GET")
                                  << QByteArray(
                                         "/v1/customer/xSx:{schema}/id:C1001?role=desktop;secret=0123abcd;"
                                         "machine=raw-machine")
                                  << QByteArray() << QByteArray() << 401 << errortext << notPaired;
    // The secret is the registered one, but it counts only together with the machine it was issued
    // to.
    QTest::newRow("secret of another machine")
        << QByteArray("GET")
        << QByteArray("/v1/customerpoints/xSx:{schema}/id:A5001?role=desktop;secret={secret};machine=other")
        << QByteArray() << QByteArray() << 401 << errortext << notPaired;
    QTest::newRow("no credentials") << QByteArray("GET") << QByteArray("/v1/enroll/xSx:{schema}/id:C1004")
                                    << QByteArray() << QByteArray() << 401 << errortext
                                    << QStringLiteral(
                                           "The request carries no workstation credentials (role, secret "
                                           "and machine).");
    // Secret and machine are right here; the role alone leads to the refusal.
    QTest::newRow("dashboard role at the counter")
        << QByteArray("GET")
        << QByteArray(
               "/v1/redeemable/xSx:{schema}/id:A5001?role=dashboard;secret={secret};machine=raw-machine")
        << QByteArray() << QByteArray() << 401 << errortext
        << QStringLiteral("Counter requests need the role \"desktop\".");
    QTest::newRow("unknown schema") << QByteArray("GET") << QByteArray("/v1/reward/xSx:nobody")
                                    << QByteArray() << QByteArray() << 404 << message
                                    << QStringLiteral("No merchant account has this schema.");
    // "z" is not a hexadecimal digit, so %zz cannot be decoded.
    QTest::newRow("malformed escape in form")
        << QByteArray("POST") << QByteArray("/v1/registerdesktop") << form
        << QByteArray("description=%zz&role=x") << 400 << message
        << QStringLiteral("The request holds a parameter that is not valid percent-encoded UTF-8.");
    QTest::newRow("field without value")
        << QByteArray("POST") << QByteArray("/v1/registerdesktop") << form << QByteArray("description") << 400
        << message << QStringLiteral("The request holds a parameter without a value.");
    // "Till+2" is a good description, so the check moves on to the next field and names that one.
    QTest::newRow("missing field") << QByteArray("POST") << QByteArray("/v1/registerdesktop") << form
                                   << QByteArray("description=Till+2") << 400 << message
                                   << QStringLiteral("The field \"machineid\" is missing.");
    // The credentials are valid and either value would be accepted alone. The request is refused
    // rather than one of 5 and 500 being picked.
    QTest::newRow("repeated field") << QByteArray("POST") << QByteArray("/v1/adjustpoints/xSx:{schema}")
                                    << form
                                    << QByteArray("points=5&points=500&reason=x&role=desktop&secret={secret}&"
                                                  "accountid=A5001&machine=raw-machine")
                                    << 400 << errortext
                                    << QStringLiteral("The parameter \"points\" appears twice.");
    QTest::newRow("not a form") << QByteArray("POST") << QByteArray("/v1/registerdesktop")
                                << QByteArray("application/json") << QByteArray("{\"description\":\"x\"}")
                                << 415 << message
                                << QStringLiteral(
                                       "The form must be sent as application/x-www-form-urlencoded in "
                                       "UTF-8.");
    // The media type is right and only the charset differs; initTestCase() registers with the same
    // type and charset=utf-8.
    QTest::newRow("form in another charset")
        << QByteArray("POST") << QByteArray("/v1/registerdesktop")
        << QByteArray("application/x-www-form-urlencoded; charset=iso-8859-1") << QByteArray("description=x")
        << 415 << message
        << QStringLiteral("The form must be sent as application/x-www-form-urlencoded in UTF-8.");
    // No credentials are sent, yet the answer is 405 and not 401, so the method is judged before
    // them.
    QTest::newRow("GET for a form operation")
        << QByteArray("GET") << QByteArray("/v1/adjustpoints/xSx:{schema}") << QByteArray() << QByteArray()
        << 405 << errortext << QStringLiteral("The operation \"adjustpoints\" takes POST requests.");
    // The escapes are well formed, but the bytes FF and FE never occur in UTF-8.
    QTest::newRow("search text not UTF-8")
        << QByteArray("GET") << QByteArray("/v1/searchcustomer/xSx:{schema}?search=%FF%FE" + counter)
        << QByteArray() << QByteArray() << 400 << errortext
        << QStringLiteral("The request holds a parameter that is not valid percent-encoded UTF-8.");
    // %20 decodes to a single blank, which counts as no search text.
    QTest::newRow("empty search") << QByteArray("GET")
                                  << QByteArray("/v1/searchcustomer/xSx:{schema}?search=%20" + counter)
                                  << QByteArray() << QByteArray() << 400 << errortext
                                  << QStringLiteral(
                                         "Enter a name, phone number or e-mail address to search for.");
    QTest::newRow("limit not a number")
        << QByteArray("GET")
        << QByteArray("/v1/interestingpurchases/xSx:{schema}/id:A5001/limit:all?" + counter.mid(1))
        << QByteArray() << QByteArray() << 400 << errortext
        << QStringLiteral("The limit must be a whole number from 1 to 100.");
    QTest::newRow("points not whole")
        << QByteArray("POST") << QByteArray("/v1/adjustpoints/xSx:{schema}") << form
        << QByteArray("points=12.5&reason=x&role=desktop&secret={secret}&accountid=A5001&machine=raw-machine")
        << 400 << errortext << QStringLiteral("The points must be a whole number.");
    // A whole number, but beyond the 32-bit range. It gets the same text as 12.5 in the row above.
    QTest::newRow("points beyond the limit")
        << QByteArray("POST") << QByteArray("/v1/adjustpoints/xSx:{schema}") << form
        << QByteArray(
               "points=99999999999&reason=x&role=desktop&secret={secret}&accountid=A5001&machine=raw-machine")
        << 400 << errortext << QStringLiteral("The points must be a whole number.");
    QTest::newRow("account missing")
        << QByteArray("POST") << QByteArray("/v1/adjustpoints/xSx:{schema}") << form
        << QByteArray("points=5&reason=x&role=desktop&secret={secret}&machine=raw-machine") << 400
        << errortext << QStringLiteral("The field \"accountid\" is missing.");
    // The identifier decodes to "' OR 1=1 --". The text expected back quotes it whole, which shows
    // that it was looked up as a value and not run as part of a statement.
    QTest::newRow("identifier holding SQL")
        << QByteArray("GET")
        << QByteArray("/v1/markredeemed/xSx:{schema}/id:%27%20OR%201%3D1%20--?" + counter.mid(1))
        << QByteArray() << QByteArray() << 404 << errortext
        << QStringLiteral("No reward has the message identifier \"' OR 1=1 --\".");
}

void BadInputTest::refusals()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QStringList, members);
    QFETCH(QString, text);

    // Placeholders are filled in here, so the rows in the table stay free of the actual schema and
    // secret.
    const RawReply reply = _send(method, _fill(target), contentType, _fill(body));
    QCOMPARE(reply.status, status);
    QCOMPARE(reply.contentType, QByteArray("application/json; charset=utf-8"));
    const QJsonObject envelope = QJsonDocument::fromJson(reply.body).object();
    QVERIFY2(!envelope.contains(QLatin1String("data")), reply.body.constData());
    const QJsonObject error = envelope.value(QLatin1String("error")).toObject();
    // Compares the complete list of names, so an extra member in the error object fails the test
    // as well as a missing one.
    QCOMPARE(error.keys(), members);
    for (const QString& name : members)
        QCOMPARE(error.value(name).toString(), text);
    // Several rows send the real secret; no refusal may repeat it.
    QVERIFY(!reply.body.contains(secret.toLatin1()));
    QVERIFY(sandbox->isRunning());
}

void BadInputTest::aWrongSecretChangesNothing()
{
    const QByteArray points =
        "/v1/customerpoints/xSx:{schema}/id:A5006?role=desktop;secret={secret};machine=raw-machine";
    // A reply without a balance gives -1. The check on "before" rules that out, since two failed
    // reads would otherwise compare as equal.
    const auto balance = [&] {
        return member(_send("GET", _fill(points)).body, "data").value(QLatin1String("points")).toInteger(-1);
    };
    const qint64 before = balance();
    QVERIFY(before >= 0);
    // Machine, role, account and points are all valid, so the secret is the only reason left for
    // the 401.
    const RawReply refused =
        _send("POST", _fill("/v1/adjustpoints/xSx:{schema}"), "application/x-www-form-urlencoded",
              "points=1000&reason=Forged&role=desktop&secret=guess&accountid=A5006&"
              "machine=raw-machine");
    QCOMPARE(refused.status, 401);
    QCOMPARE(balance(), before);
}

void BadInputTest::garbageOnTheWireLeavesTheServiceRunning()
{
    // The first text is no HTTP request line at all; the second is a proper request whose
    // Content-Length is negative.
    for (const QByteArray& garbage : {QByteArray("THIS IS NOT HTTP AT ALL\r\n\r\n"),
                                      QByteArray("GET /v1/integrations HTTP/1.1\r\nHost: x\r\n"
                                                 "Content-Length: -5\r\n\r\n")}) {
        QSslSocket socket;
        socket.setSslConfiguration(sandbox->clientTls());
        socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), sandbox->port());
        // Waiting for the handshake puts the garbage inside the encrypted connection, where it
        // reaches the HTTP parsing and not just the TLS layer.
        QVERIFY(socket.waitForEncrypted(10'000));
        socket.write(garbage);
        QVERIFY(socket.waitForBytesWritten(10'000));
        // The result is ignored on purpose of the check below: whether the service hangs up or
        // keeps waiting, the loop goes on after two seconds at most.
        socket.waitForDisconnected(2'000);
    }
    // Unencrypted HTTP on the TLS port, so the service receives bytes that are no handshake.
    QTcpSocket plain;
    plain.connectToHost(QStringLiteral("127.0.0.1"), sandbox->port());
    QVERIFY(plain.waitForConnected(10'000));
    plain.write("GET /v1/integrations HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    plain.waitForDisconnected(6'000);

    QVERIFY(sandbox->isRunning());
    // A running process could still be stuck, so an ordinary request has to be answered too.
    const RawReply reply = _send("GET", "/v1/integrations");
    QCOMPARE(reply.status, 200);
    QVERIFY(reply.body.contains("\"Harbor Till\""));
}

void BadInputTest::aClientThatDoesNotTrustTheAuthorityRefusesTheService()
{
    // The last argument leaves out the TLS settings that know the service's authority. The
    // handshake then fails before any HTTP is exchanged, which is why the body must be empty.
    const RawReply reply = _send("GET", "/v1/integrations", {}, {}, false);
    QCOMPARE(reply.error, QNetworkReply::SslHandshakeFailedError);
    QVERIFY(reply.body.isEmpty());
}

QTEST_GUILESS_MAIN(BadInputTest)
#include "bad_input_test.moc"
