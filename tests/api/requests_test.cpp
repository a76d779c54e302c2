#include "api/failure.h"
#include "api_harness.h"
#include "operations.h"
#include "platform/storage/preferences_store.h"
#include "support/task_runner.h"

#include <QTcpServer>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

// What API sends and how it reads what comes back, at the wire, against the scripted HTTPS server.
class RequestsTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void endpoints_data();
    void endpoints();
    void addresses_data();
    void addresses();
    void uriComponents_data();
    void uriComponents();
    void verbatimValues_data();
    void verbatimValues();
    void systemNames_data();
    void systemNames();
    void formFields_data();
    void formFields();
    void machineValue_data();
    void machineValue();
    void charset_data();
    void charset();
    void statusIsNeverExamined_data();
    void statusIsNeverExamined();
    void framing_data();
    void framing();
    void failures_data();
    void failures();
    void refusedBeforeSending_data();
    void refusedBeforeSending();
    void unreachableService();
    void silentService();
    void untrustedCertificate();

private:
    QString withPort(QString text) const
    {
        return text.replace(QStringLiteral("<port>"), QString::number(harness->server.serverPort()));
    }

    std::unique_ptr<ApiHarness> harness;
};

namespace {

const QString schema = QStringLiteral("acme");
const QString secret = QStringLiteral("k3y");
const QString machine = QStringLiteral("f00d");
const QByteArray counterQuery = "role=desktop;secret=k3y;machine=f00d";
const QStringList confidential{secret, QStringLiteral("pa ss+word&"), QStringLiteral("pa+ss%2Bword%26")};

QString failureOf(QCoro::Task<> task)
{
    try {
        runTask(std::move(task));
    } catch (const std::exception& failure) {
        return describeFailure(failure);
    }
    return QStringLiteral("no failure");
}

QCoro::Task<> lookUp(std::shared_ptr<API> api, QString customerId)
{
    co_await api->customer(customerId);
}

QCoro::Task<> search(std::shared_ptr<API> api, QString text)
{
    co_await api->searchCustomer(text);
}

QCoro::Task<> adjust(std::shared_ptr<API> api, qint64 points, QString reason)
{
    co_await api->adjustPoints(QStringLiteral("acc1"), points, reason);
}

QCoro::Task<> systemPaths(std::shared_ptr<API> api, QString systemName)
{
    co_await api->integrationPaths(systemName);
}

void setEnvironment(const char* name, const QString& value)
{
    if (value == u"<unset>")
        qunsetenv(name);
    else
        qputenv(name, value.toUtf8());
}

} // namespace

void RequestsTest::init()
{
    harness = std::make_unique<ApiHarness>(2s);
    harness->pair(schema, secret, machine);
}

void RequestsTest::cleanup()
{
    harness.reset();
}

void RequestsTest::endpoints_data()
{
    QTest::addColumn<QString>("serviceVariable");
    QTest::addColumn<QString>("enrollmentVariable");
    QTest::addColumn<QString>("timeoutVariable");
    QTest::addColumn<QString>("serviceUrl");
    QTest::addColumn<QString>("enrollmentUrl");
    QTest::addColumn<qint64>("timeoutMs");

    QTest::newRow("compiled-in") << "<unset>"
                                 << "<unset>"
                                 << "<unset>"
                                 << "https://api.tallygrove.com/v1/"
                                 << "https://app.tallygrove.com/app/" << qint64(25000);
    QTest::newRow("empty means unset") << ""
                                       << ""
                                       << ""
                                       << "https://api.tallygrove.com/v1/"
                                       << "https://app.tallygrove.com/app/" << qint64(25000);
    QTest::newRow("overridden") << "https://localhost:8443/v1/"
                                << "https://localhost:8443/app/"
                                << "1500"
                                << "https://localhost:8443/v1/"
                                << "https://localhost:8443/app/" << qint64(1500);
    QTest::newRow("slash added") << "https://localhost:8443/v1"
                                 << "https://localhost:8443/app"
                                 << "1"
                                 << "https://localhost:8443/v1/"
                                 << "https://localhost:8443/app/" << qint64(1);
    QTest::newRow("unusable timeouts") << "<unset>"
                                       << "<unset>"
                                       << "soon"
                                       << "https://api.tallygrove.com/v1/"
                                       << "https://app.tallygrove.com/app/" << qint64(25000);
    QTest::newRow("negative timeout") << "<unset>"
                                      << "<unset>"
                                      << "-5"
                                      << "https://api.tallygrove.com/v1/"
                                      << "https://app.tallygrove.com/app/" << qint64(25000);
}

void RequestsTest::endpoints()
{
    QFETCH(QString, serviceVariable);
    QFETCH(QString, enrollmentVariable);
    QFETCH(QString, timeoutVariable);
    QFETCH(QString, serviceUrl);
    QFETCH(QString, enrollmentUrl);
    QFETCH(qint64, timeoutMs);
    setEnvironment("TALLYGROVE_SERVICE_URL", serviceVariable);
    setEnvironment("TALLYGROVE_ENROLLMENT_URL", enrollmentVariable);
    setEnvironment("TALLYGROVE_REQUEST_TIMEOUT_MS", timeoutVariable);
    qputenv("TALLYGROVE_CA_FILE", "/etc/tally/ca.pem");
    const Endpoints endpoints = Endpoints::fromEnvironment();
    QCOMPARE(endpoints.serviceBaseUrl.toString(), serviceUrl);
    QCOMPARE(endpoints.enrollmentBaseUrl.toString(), enrollmentUrl);
    QCOMPARE(qint64(endpoints.requestTimeout.count()), timeoutMs);
    QCOMPARE(endpoints.extraCaFile, QStringLiteral("/etc/tally/ca.pem"));
}

void RequestsTest::addresses_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("body");

    const QByteArray data = R"({"data":{}})";
    const QByteArray query = '?' + counterQuery;
    QTest::newRow("customer") << "customer" << data << QByteArray("GET")
                              << "/v1/customer/xSx:acme/id:cust%207" + query << QByteArray();
    QTest::newRow("searchCustomer") << "searchCustomer" << data << QByteArray("GET")
                                    << "/v1/searchcustomer/xSx:acme?search=a%20b%26c;" + counterQuery
                                    << QByteArray();
    QTest::newRow("points") << "points" << data << QByteArray("GET")
                            << "/v1/customerpoints/xSx:acme/id:acc1" + query << QByteArray();
    QTest::newRow("redeemable") << "redeemable" << data << QByteArray("GET")
                                << "/v1/redeemable/xSx:acme/id:acc1" + query << QByteArray();
    QTest::newRow("rewards") << "rewards" << QByteArray(R"({"data":[]})") << QByteArray("GET")
                             << QByteArray("/v1/reward/xSx:acme") << QByteArray();
    QTest::newRow("interestingPurchases")
        << "interestingPurchases" << data << QByteArray("GET")
        << "/v1/interestingpurchases/xSx:acme/id:acc1/limit:5" + query << QByteArray();
    QTest::newRow("adjustPoints") << "adjustPoints" << data << QByteArray("POST")
                                  << QByteArray("/v1/adjustpoints/xSx:acme")
                                  << QByteArray(
                                         "points=-50&reason=Redeeming%3A+Free+coffee+%26+cake&role=desktop"
                                         "&secret=k3y&accountid=acc1&machine=f00d");
    QTest::newRow("markRedeemed") << "markRedeemed" << data << QByteArray("GET")
                                  << "/v1/markredeemed/xSx:acme/id:msg%209" + query << QByteArray();
    QTest::newRow("enroll") << "enroll" << QByteArray(R"({"data":{"enroll":{}}})") << QByteArray("GET")
                            << "/v1/enroll/xSx:acme/id:cust7" + query << QByteArray();
    QTest::newRow("appName") << "appName" << data << QByteArray("GET") << QByteArray("/v1/appname/xSx:acme")
                             << QByteArray();
    QTest::newRow("registerDesktop") << "registerDesktop" << data << QByteArray("POST")
                                     << QByteArray("/v1/registerdesktop")
                                     << QByteArray(
                                            "description=Till+1&machineid=f00d&role=dashboard"
                                            "&dashusername=owner%40shop.example&dashAuthKey=pa+ss%2Bword%26");
    QTest::newRow("integrations") << "integrations" << data << QByteArray("GET")
                                  << QByteArray("/v1/integrations") << QByteArray();
    QTest::newRow("integrationPaths") << "integrationPaths" << data << QByteArray("GET")
                                      << QByteArray("/v1/integrations/system:Square%20POS") << QByteArray();
}

void RequestsTest::addresses()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, body);
    harness->server.enqueue(Reply::json(200, reply));
    const QString outcome = outcomeOf(operation, harness->makeApi());
    QVERIFY2(!outcome.contains(QStringLiteral("Error")), qPrintable(outcome));
    QCOMPARE(harness->server.requests().size(), 1);
    const RecordedRequest& request = harness->server.requests().first();
    QCOMPARE(request.method, method);
    QCOMPARE(request.target, target);
    QCOMPARE(request.body, body);
    const QByteArray contentType = method == "POST" ? "application/x-www-form-urlencoded; charset=utf-8" : "";
    QCOMPARE(request.header("Content-Type"), contentType);
}

void RequestsTest::uriComponents_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("encoded");

    QTest::newRow("blank and ampersand") << "a b&c" << QByteArray("a%20b%26c");
    QTest::newRow("kept marks") << "AZaz09-_.!~*'()" << QByteArray("AZaz09-_.!~*'()");
    QTest::newRow("delimiters") << "/?#;=:@,$" << QByteArray("%2F%3F%23%3B%3D%3A%40%2C%24");
    QTest::newRow("plus and percent") << "+100%" << QByteArray("%2B100%25");
    QTest::newRow("quotes and brackets") << "\"[x]\"<>" << QByteArray("%22%5Bx%5D%22%3C%3E");
    QTest::newRow("accents as UTF-8") << "Łódź é" << QByteArray("%C5%81%C3%B3d%C5%BA%20%C3%A9");
    QTest::newRow("control character") << "a\tb" << QByteArray("a%09b");
}

// The identifier after "/id:" and the search text are URI components.
void RequestsTest::uriComponents()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, encoded);
    const auto api = harness->makeApi();
    harness->server.enqueue(Reply::json(200, R"({"data":{}})"));
    harness->server.enqueue(Reply::json(200, R"({"data":{}})"));
    runTask(lookUp(api, text));
    runTask(search(api, text));
    QCOMPARE(harness->server.requests().at(0).target,
             "/v1/customer/xSx:acme/id:" + encoded + '?' + counterQuery);
    QCOMPARE(harness->server.requests().at(1).target,
             "/v1/searchcustomer/xSx:acme?search=" + encoded + ';' + counterQuery);
}

void RequestsTest::verbatimValues_data()
{
    QTest::addColumn<QString>("schema");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QByteArray>("target");

    QTest::newRow("plain") << "acme"
                           << "k3y"
                           << "f00d"
                           << QByteArray("/v1/customer/xSx:acme/id:7?role=desktop;secret=k3y;machine=f00d");
    QTest::newRow("schema with a path") << "ac/me?x=1"
                                        << "k3y"
                                        << "f00d"
                                        << QByteArray("/v1/customer/xSx:ac%2Fme%3Fx%3D1/id:7"
                                                      "?role=desktop;secret=k3y;machine=f00d");
    QTest::newRow("secret with separators")
        << "acme"
        << "k+y/=;role=x&a"
        << "f00d"
        << QByteArray(
               "/v1/customer/xSx:acme/id:7?role=desktop;secret=k%2By%2F%3D%3Brole%3Dx%26a;machine=f00d");
    QTest::newRow("machine with marks")
        << "acme"
        << "k3y"
        << "m!*'() #"
        << QByteArray("/v1/customer/xSx:acme/id:7"
                      "?role=desktop;secret=k3y;machine=m%21%2A%27%28%29%20%23");
    QTest::newRow("unreserved kept") << "a-b.c_d~e"
                                     << "A-z.0_9~"
                                     << "f00d"
                                     << QByteArray("/v1/customer/xSx:a-b.c_d~e/id:7"
                                                   "?role=desktop;secret=A-z.0_9~;machine=f00d");
}

// Values inserted into the address as they are reach the service byte for byte and cannot add a
// path segment or a query parameter.
void RequestsTest::verbatimValues()
{
    QFETCH(QString, schema);
    QFETCH(QString, secret);
    QFETCH(QString, machine);
    QFETCH(QByteArray, target);
    harness->pair(schema, secret, machine);
    harness->server.enqueue(Reply::json(200, R"({"data":{}})"));
    runTask(lookUp(harness->makeApi(), QStringLiteral("7")));
    QCOMPARE(harness->server.requests().at(0).target, target);
}

void RequestsTest::systemNames_data()
{
    QTest::addColumn<QString>("systemName");
    QTest::addColumn<QByteArray>("target");

    QTest::newRow("plain") << "Clover" << QByteArray("/v1/integrations/system:Clover");
    QTest::newRow("path and query") << "A/B?c=1;d" << QByteArray("/v1/integrations/system:A%2FB%3Fc%3D1%3Bd");
    QTest::newRow("accents") << "Caisse Été" << QByteArray("/v1/integrations/system:Caisse%20%C3%89t%C3%A9");
}

void RequestsTest::systemNames()
{
    QFETCH(QString, systemName);
    QFETCH(QByteArray, target);
    harness->server.enqueue(Reply::json(200, R"({"data":{}})"));
    runTask(systemPaths(harness->makeApi(), systemName));
    QCOMPARE(harness->server.requests().at(0).target, target);
}

void RequestsTest::formFields_data()
{
    QTest::addColumn<qint64>("points");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QByteArray>("encoded"); // the body's first two fields

    QTest::newRow("removal") << qint64(-50) << "Redeeming: Coffee"
                             << QByteArray("points=-50&reason=Redeeming%3A+Coffee");
    QTest::newRow("addition") << qint64(120) << "Birthday" << QByteArray("points=120&reason=Birthday");
    QTest::newRow("separators") << qint64(1) << "a+b&c=d" << QByteArray("points=1&reason=a%2Bb%26c%3Dd");
    QTest::newRow("marks") << qint64(1) << "*!'()~-._" << QByteArray("points=1&reason=%2A%21%27%28%29~-._");
    QTest::newRow("accents") << qint64(1) << "Café €" << QByteArray("points=1&reason=Caf%C3%A9+%E2%82%AC");
    QTest::newRow("line break") << qint64(1) << "two\nlines" << QByteArray("points=1&reason=two%0Alines");
    QTest::newRow("empty reason") << qint64(0) << "" << QByteArray("points=0&reason=");
}

void RequestsTest::formFields()
{
    QFETCH(qint64, points);
    QFETCH(QString, reason);
    QFETCH(QByteArray, encoded);
    harness->server.enqueue(Reply::json(200, "{}"));
    runTask(adjust(harness->makeApi(), points, reason));
    QCOMPARE(harness->server.requests().at(0).body,
             encoded + "&role=desktop&secret=k3y&accountid=acc1&machine=f00d");
}

void RequestsTest::machineValue_data()
{
    QTest::addColumn<QString>("stored"); // "<absent>": nothing stored
    QTest::addColumn<bool>("generated");

    QTest::newRow("fresh installation") << "<absent>" << true;
    QTest::newRow("stored identifier") << "f00d" << false;
    QTest::newRow("stored empty text is sent as read") << "" << false;
}

// The first request of an installation generates the identifier; every later request, from any API
// object and the registration form included, sends the same one.
void RequestsTest::machineValue()
{
    QFETCH(QString, stored);
    QFETCH(bool, generated);
    PreferencesStore::instance().remove(QStringLiteral("TallyGrove_machineID"));
    if (stored != u"<absent>")
        ApiHarness::setPreference(QStringLiteral("TallyGrove_machineID"), stored);
    for (int i = 0; i < 3; ++i)
        harness->server.enqueue(Reply::json(200, R"({"data":{}})"));
    runTask(lookUp(harness->makeApi(), QStringLiteral("7")));
    runTask(lookUp(harness->makeApi(), QStringLiteral("8")));
    QCOMPARE(outcomeOf(QStringLiteral("registerDesktop"), harness->makeApi()), QStringLiteral("false"));
    const QString sent = QString::fromUtf8(harness->server.requests().at(0).query().split('=').last());
    QCOMPARE(sent.size() == 64, generated);
    if (!generated)
        QCOMPARE(sent, stored);
    QCOMPARE(harness->server.requests().at(1).query().split('=').last(), sent.toUtf8());
    QVERIFY(harness->server.requests().at(2).body.contains("&machineid=" + sent.toUtf8() + "&role="));
    QCOMPARE(
        ApiHarness::preference(QStringLiteral("TallyGrove_machineID")).value_or(QStringLiteral("<absent>")),
        generated ? sent : stored);
}

void RequestsTest::charset_data()
{
    QTest::addColumn<QByteArray>("contentType"); // "<none>": no Content-Type header
    QTest::addColumn<QByteArray>("name");        // the bytes of "data"."app_name"
    QTest::addColumn<QString>("expected");

    QTest::newRow("UTF-8") << QByteArray("application/json; charset=utf-8") << QByteArray("Caf\xc3\xa9")
                           << "Café";
    QTest::newRow("quoted charset") << QByteArray("application/json;charset=\"UTF-8\"")
                                    << QByteArray("Caf\xc3\xa9") << "Café";
    QTest::newRow("JSON without charset is Latin-1")
        << QByteArray("application/json") << QByteArray("Caf\xc3\xa9") << "CafÃ©";
    QTest::newRow("no Content-Type") << QByteArray("<none>") << QByteArray("Caf\xe9") << "Café";
    QTest::newRow("unknown charset") << QByteArray("application/json; charset=x-tally")
                                     << QByteArray("Caf\xe9") << "Café";
    QTest::newRow("Latin-1 named") << QByteArray("text/plain; charset=ISO-8859-1") << QByteArray("Caf\xe9")
                                   << "Café";
    QTest::newRow("Windows-1252") << QByteArray("application/json; charset=windows-1252")
                                  << QByteArray("\x80 5") << "€ 5";
    QTest::newRow("charset among parameters")
        << QByteArray("application/json; version=2; CHARSET=utf-8") << QByteArray("\xc5\x81") << "Ł";
    QTest::newRow("invalid UTF-8") << QByteArray("application/json; charset=utf-8") << QByteArray("Caf\xe9")
                                   << "DecodingError";
    QTest::newRow("truncated UTF-8") << QByteArray("application/json; charset=utf-8") << QByteArray("Caf\xc3")
                                     << "DecodingError";
}

void RequestsTest::charset()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, name);
    QFETCH(QString, expected);
    const std::optional<QByteArray> header =
        contentType == "<none>" ? std::nullopt : std::optional(contentType);
    harness->server.enqueue(Reply::raw(200, header, R"({"data":{"app_name":")" + name + R"("}})"));
    const QString outcome = outcomeOf(QStringLiteral("appName"), harness->makeApi());
    QVERIFY2(outcomeMatches(outcome, expected), qPrintable(outcome));
}

void RequestsTest::statusIsNeverExamined_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");

    QTest::newRow("500 with error") << 500 << QByteArray(R"({"error":{"errortext":"Server down"}})")
                                    << "ServiceError: Exception: Server down";
    QTest::newRow("404 with data") << 404 << QByteArray(R"({"data":{"customer":{"customerid":"7"}}})")
                                   << R"({"customerid":"7"})";
    QTest::newRow("400 with data") << 400 << QByteArray(R"({"data":{}})") << "none";
    QTest::newRow("401 with data") << 401 << QByteArray(R"({"data":{}})") << "none";
    QTest::newRow("503 with data") << 503 << QByteArray(R"({"data":{}})") << "none";
    QTest::newRow("302 is not followed") << 302 << QByteArray(R"({"data":{}})") << "none";
    QTest::newRow("200 with error") << 200 << QByteArray(R"({"error":{"errortext":"Unknown schema"}})")
                                    << "ServiceError: Exception: Unknown schema";
}

void RequestsTest::statusIsNeverExamined()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    harness->server.enqueue(Reply::json(status, body));
    QCOMPARE(outcomeOf(QStringLiteral("customer"), harness->makeApi()), expected);
    QCOMPARE(harness->server.requests().size(), 1);
}

void RequestsTest::framing_data()
{
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<QString>("expected");

    const QByteArray body = R"({"data":{"app_name":"Tea"}})";
    const QByteArray length = "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n";
    const QString unreachable = QStringLiteral("TransportError: Could not reach the rewards service "
                                               "(https://127.0.0.1:<port>/v1/appname/xSx:acme): ");
    QTest::newRow("content length") << "HTTP/1.1 200 OK\r\n" + length + body << "Tea";
    QTest::newRow("HTTP/1.0") << "HTTP/1.0 200 OK\r\n" + length + body << "Tea";
    QTest::newRow("chunked") << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                "9\r\n{\"data\":{\r\n12;note=x\r\n\"app_name\":\"Tea\"}}\r\n0\r\n\r\n"_ba
                             << "Tea";
    QTest::newRow("chunked with trailer") << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                             "1b\r\n" +
                                                 body + "\r\n0\r\nX-Trailer: 1\r\n\r\n"
                                          << "Tea";
    QTest::newRow("ended by the close")
        << "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n" + body << "Tea";
    QTest::newRow("interim response first")
        << "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\n" + length + body << "Tea";
    QTest::newRow("body cut short") << "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n" + body
                                    << unreachable +
                                           "The connection was closed before the reply was complete";
    QTest::newRow("head cut short") << "HTTP/1.1 200 OK\r\nContent-Type: appl"_ba
                                    << unreachable +
                                           "The connection was closed before the reply was complete";
    QTest::newRow("chunks cut short")
        << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n9\r\n{\"data\":{\r\n"_ba
        << unreachable + "The connection was closed before the reply was complete";
    QTest::newRow("broken chunk size") << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n"_ba
                                       << unreachable + "The reply's chunked body is not valid";
    QTest::newRow("broken length") << "HTTP/1.1 200 OK\r\nContent-Length: many\r\n\r\n"_ba
                                   << unreachable + "The reply's Content-Length is not valid";
    QTest::newRow("not HTTP") << "SSH-2.0-OpenSSH_9.2\r\n\r\n"_ba
                              << unreachable + "The reply is not an HTTP response";
}

// The response is read to its end however it is framed, and a response that ends early or is not
// HTTP fails as a transport failure.
void RequestsTest::framing()
{
    QFETCH(QByteArray, response);
    QFETCH(QString, expected);
    harness->server.enqueue(Reply::exact(response));
    QCOMPARE(outcomeOf(QStringLiteral("appName"), harness->makeApi()), withPort(expected));
    QCOMPARE(harness->server.connections(), 1);
}

void RequestsTest::failures_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<QString>("expected");

    const QString unreachable =
        QStringLiteral("TransportError: Could not reach the rewards service (https://127.0.0.1:<port>/v1/");
    QTest::newRow("error without text")
        << "customer" << Reply::json(200, R"({"error":{}})") << "ServiceError: Exception";
    QTest::newRow("error text that is a number")
        << "customer" << Reply::json(200, R"({"error":{"errortext":42}})") << "ServiceError: Exception: 42";
    QTest::newRow("HTML page") << "customer"
                               << Reply::raw(404, QByteArray("text/html"),
                                             "<html><body>Not found</body></html>")
                               << "DecodingError";
    QTest::newRow("empty body") << "customer" << Reply::raw(200, std::nullopt, "") << "DecodingError";
    QTest::newRow("truncated JSON") << "customer" << Reply::json(200, R"({"data":{)") << "DecodingError";
    QTest::newRow("top level is a list") << "customer" << Reply::json(200, "[]") << "MalformedReply";
    QTest::newRow("neither data nor error") << "customer" << Reply::json(200, "{}") << "MalformedReply";
    QTest::newRow("error is a text") << "customer" << Reply::json(500, R"({"error":"boom"})")
                                     << "MalformedReply";
    QTest::newRow("closed without reply")
        << "customer" << Reply::closeConnection()
        << unreachable + "customer/xSx:acme/id:cust 7): "
                         "The connection was closed before the reply was complete";
    QTest::newRow("reply too late") << "customer" << Reply::json(200, R"({"data":{}})").delayed(4s)
                                    << unreachable +
                                           "customer/xSx:acme/id:cust 7): No reply within 2 seconds";
    QTest::newRow("registration closed")
        << "registerDesktop" << Reply::closeConnection()
        << unreachable + "registerdesktop): "
                         "The connection was closed before the reply was complete";
    QTest::newRow("registration too late") << "registerDesktop" << Reply::json(200, "{}").delayed(4s)
                                           << unreachable + "registerdesktop): No reply within 2 seconds";
    QTest::newRow("registration refused")
        << "registerDesktop" << Reply::json(401, R"({"error":{"message":"Wrong password"}})")
        << "ServiceError: Exception: Wrong password";
}

// Each kind of failure with its display text, none of which holds the secret or the password.
void RequestsTest::failures()
{
    QFETCH(QString, operation);
    QFETCH(Reply, reply);
    QFETCH(QString, expected);
    harness->server.enqueue(reply);
    const QString outcome = outcomeOf(operation, harness->makeApi());
    QVERIFY2(outcomeMatches(outcome, withPort(expected)), qPrintable(outcome));
    for (const QString& value : confidential)
        QVERIFY2(!outcome.contains(value), qPrintable(outcome));
    QCOMPARE(harness->server.requests().size(), 1);
    QCOMPARE(harness->server.connections(), 1);
}

void RequestsTest::refusedBeforeSending_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("caFile");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain http") << "http"
                                << ""
                                << "TransportError: The rewards service address is not an https "
                                   "address: http://127.0.0.1:<port>/v1/";
    QTest::newRow("CA file missing")
        << "https"
        << "/nonexistent/ca.pem"
        << "TransportError: The certificate authority file /nonexistent/ca.pem holds no "
           "PEM certificate";
}

void RequestsTest::refusedBeforeSending()
{
    QFETCH(QString, scheme);
    QFETCH(QString, caFile);
    QFETCH(QString, expected);
    QUrl url = harness->server.baseUrl();
    url.setScheme(scheme);
    qputenv("TALLYGROVE_SERVICE_URL", url.toEncoded());
    if (!caFile.isEmpty())
        qputenv("TALLYGROVE_CA_FILE", caFile.toUtf8());
    QCOMPARE(outcomeOf(QStringLiteral("customer"), harness->makeApi()), withPort(expected));
    QCOMPARE(harness->server.connections(), 0);
}

void RequestsTest::unreachableService()
{
    QTcpServer placeholder;
    QVERIFY(placeholder.listen(QHostAddress::LocalHost));
    QUrl url = harness->server.baseUrl();
    url.setPort(placeholder.serverPort());
    placeholder.close();
    qputenv("TALLYGROVE_SERVICE_URL", url.toEncoded());
    QCOMPARE(failureOf(lookUp(harness->makeApi(), QStringLiteral("7"))),
             QStringLiteral("TransportError: Could not reach the rewards service "
                            "(https://127.0.0.1:%1/v1/customer/xSx:acme/id:7): Connection refused")
                 .arg(url.port()));
}

// The time limit covers the connection and the TLS handshake, not only the wait for the reply.
void RequestsTest::silentService()
{
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    QUrl url = harness->server.baseUrl();
    url.setPort(silent.serverPort());
    qputenv("TALLYGROVE_SERVICE_URL", url.toEncoded());
    QCOMPARE(failureOf(lookUp(harness->makeApi(), QStringLiteral("7"))),
             QStringLiteral("TransportError: Could not reach the rewards service "
                            "(https://127.0.0.1:%1/v1/customer/xSx:acme/id:7): No reply within 2 seconds")
                 .arg(url.port()));
}

// Without the test CA among the trusted ones the server's certificate is refused: nothing is sent.
void RequestsTest::untrustedCertificate()
{
    qunsetenv("TALLYGROVE_CA_FILE");
    harness->server.enqueue(Reply::json(200, R"({"data":{}})"));
    const QString outcome = failureOf(lookUp(harness->makeApi(), QStringLiteral("7")));
    QVERIFY2(outcome.startsWith(QStringLiteral("TransportError: Could not reach the rewards service "
                                               "(https://127.0.0.1:%1/v1/customer/xSx:acme/id:7): ")
                                    .arg(harness->server.serverPort())),
             qPrintable(outcome));
    QVERIFY2(outcome.contains(QStringLiteral("Secure connection failed: ")), qPrintable(outcome));
    QVERIFY(!outcome.contains(secret));
    QVERIFY(harness->server.requests().isEmpty());
}

QTEST_GUILESS_MAIN(RequestsTest)
#include "requests_test.moc"
