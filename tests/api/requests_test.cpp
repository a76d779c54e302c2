/*
 * Runs the API client over TLS against a local server that replays scripted responses, then
 * compares the requests the server recorded and the result or failure the client reports, rendered
 * as text. The usual path is that a data row gives the inputs, replies are queued on the harness's
 * server, an API object is made, and one operation runs to its end before the recorded requests
 * are read. A reply has to be queued before the operation that takes it. Settings reach the client
 * through environment variables and the preferences store, both shared by the whole process, so
 * tests change them before calling makeApi().
 */
#include "failure/failure.h"
#include "api/http_response.h"
#include "api_harness.h"
#include "operations.h"
#include "platform/storage/preferences_store.h"
#include "support/task_runner.h"

#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

// What API sends and how it reads what comes back, at the wire, against the scripted HTTPS server.
class RequestsTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest runs init() and cleanup() around every data row, but it calls a "_data" function
    // before the init() of its first row. The harness therefore does not exist while rows are
    // built, and a row cannot ask it for the server's port.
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
    void registrationStoresTheMachineIdentifier_data();
    void registrationStoresTheMachineIdentifier();
    void charset_data();
    void charset();
    void status_data();
    void status();
    void framing_data();
    void framing();
    void framingInPieces_data();
    void framingInPieces();
    void sizeCap_data();
    void sizeCap();
    void busyReadsKeepTheDeadline();
    void failures_data();
    void failures();
    void lateReplies_data();
    void lateReplies();
    void refusedBeforeSending_data();
    void refusedBeforeSending();
    void unreachableService();
    void silentService();
    void untrustedCertificate();
    void caFileAloneIsTrusted_data();
    void caFileAloneIsTrusted();

private:
    // Rows write "<port>" where the server's port belongs, and the test function fills it in once
    // init() has started a server. Calling this from a "_data" function would dereference a null
    // harness. The text is taken by value because replace() changes it in place.
    QString withPort(QString text) const
    {
        return text.replace(QStringLiteral("<port>"), QString::number(harness->server.serverPort()));
    }

    // Null outside init() to cleanup(). It owns the scripted server, so the recorded requests and
    // the connection count start afresh with each row.
    std::unique_ptr<ApiHarness> harness;
};

namespace {

// init() pairs the client with these three values, and expected addresses and form bodies in the
// rows spell them out again as literals. A change here has to be carried into those rows.
const QString schema = QStringLiteral("acme");
const QString secret = QStringLiteral("k3y");
const QString machine = QStringLiteral("f00d");
// The query that requests made at the counter carry, with ';' between its parameters instead of
// '&'. The order matters too, since targets are compared as whole byte strings and several tests
// read the machine identifier as the text after the last '='.
const QByteArray counterQuery = "role=desktop;secret=k3y;machine=f00d";
// Texts that no failure message may contain: the pairing secret, then the registration password
// both as typed and as the form body encodes it, where a blank becomes '+', '+' becomes %2B and
// '&' becomes %26. Searching for the typed form alone would miss a message that quotes the body.
const QStringList confidential{secret, QStringLiteral("pa ss+word&"), QStringLiteral("pa+ss%2Bword%26")};

// The time limit of the tests about the time limit, short so that they end soon.
constexpr std::chrono::milliseconds shortLimit = 2s;
// Everywhere else, far beyond what moving the largest reply takes on a busy machine: no other result
// depends on the machine's speed.
constexpr std::chrono::milliseconds roomyLimit = 60s;

// Turns the end of a task into text, so that a test can compare a failure with one string.
// Exceptions derived from std::exception are described; anything else passes through and reaches
// QTest.
QString failureOf(QCoro::Task<> task)
{
    try {
        runTask(std::move(task));
    } catch (const std::exception& failure) {
        return describeFailure(failure);
    }
    // A fixed text instead of an empty one, so that a comparison that expected a failure shows
    // plainly that none came.
    return QStringLiteral("no failure");
}

// The wrappers from here on drop the operation's result, which leaves its request or its exception
// to be tested. Their parameters are values, because a coroutine's frame keeps copies of those
// across the co_await; a reference could outlive the temporary that makeApi() returns.
QCoro::Task<> lookUp(std::shared_ptr<API> api, QString customerId)
{
    co_await api->customer(customerId);
}

QCoro::Task<> search(std::shared_ptr<API> api, QString text)
{
    co_await api->searchCustomer(text);
}

// The account is the constant "acc1", which is why the form bodies expected by formFields() end
// with the same accountid in every row.
QCoro::Task<> adjust(std::shared_ptr<API> api, qint64 points, QString reason)
{
    co_await api->adjustPoints(QStringLiteral("acc1"), points, reason);
}

QCoro::Task<> systemPaths(std::shared_ptr<API> api, QString systemName)
{
    co_await api->integrationPaths(systemName);
}

// Rows hold plain strings, which cannot express a missing variable, so the marker "<unset>" stands
// for one. An empty string is set as an empty value, and endpoints() needs the two kept apart to
// show that both lead to the compiled-in settings.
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
    // Built with the roomy limit; the tests about the time limit shorten it afterwards through
    // pointClientAt().
    harness = std::make_unique<ApiHarness>(roomyLimit);
    harness->pair(schema, secret, machine);
}

void RequestsTest::cleanup()
{
    // Destroys this row's harness before init() builds the next. Assignment in init() alone would
    // construct the new harness while the old one still existed, and the two would overlap in the
    // environment and the preferences they share.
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
    QTest::addColumn<QStringList>("problems");

    // Rows whose settings are accepted as they stand: the list of problems is empty. The first
    // three texts are the variables, the last three values are what must come out of them.
    const auto usable = [](const char* name, const char* service, const char* enrollment, const char* timeout,
                           const char* serviceUrl, const char* enrollmentUrl, qint64 timeoutMs) {
        QTest::newRow(name) << service << enrollment << timeout << serviceUrl << enrollmentUrl << timeoutMs
                            << QStringList();
    };
    usable("compiled-in", "<unset>", "<unset>", "<unset>", "https://api.tallygrove.com/v1/",
           "https://app.tallygrove.com/app/", 25000);
    // A variable that is present but empty behaves like a missing one, so the expected values
    // equal those of the row above.
    usable("empty means unset", "", "", "", "https://api.tallygrove.com/v1/",
           "https://app.tallygrove.com/app/", 25000);
    usable("overridden", "https://localhost:8443/v1/", "https://localhost:8443/app/", "1500",
           "https://localhost:8443/v1/", "https://localhost:8443/app/", 1500);
    // Base addresses get a closing slash if they lack one. Relative paths are resolved against the
    // last slash, so without it the final segment, "v1" or "app", would be replaced by the path of
    // the request.
    usable("slash added", "https://localhost:8443/v1", "https://localhost:8443/app", "1000",
           "https://localhost:8443/v1/", "https://localhost:8443/app/", 1000);
    usable("upper-case scheme", "HTTPS://localhost/v1/", "HTTPS://localhost/app/", "<unset>",
           "https://localhost/v1/", "https://localhost/app/", 25000);

    // Addresses that cannot be used are named with their variable; a user name and password are left out.
    const auto refused = [](const char* name, const char* service, const char* enrollment,
                            const char* enrollmentUrl, const QStringList& problems) {
        // The refused address is still returned as the enrollment address, except where it cannot
        // be parsed; the refusal shows in the problems alone. The cast to qint64 is needed because
        // QTest requires each value to have exactly its column's type, and a bare 25000 is an int.
        QTest::newRow(name) << service << enrollment << "<unset>"
                            << "https://api.tallygrove.com/v1/" << enrollmentUrl << qint64(25000) << problems;
    };
    const QString enrollmentProblem =
        QStringLiteral("TALLYGROVE_ENROLLMENT_URL must be an https address with a "
                       "host and without query or fragment, not \"%1\"");
    refused("enrollment over http", "<unset>", "http://app.example/app/", "http://app.example/app/",
            {enrollmentProblem.arg("http://app.example/app/")});
    refused("enrollment with a query", "<unset>", "https://app.example/app/?ref=till",
            "https://app.example/app/?ref=till",
            {enrollmentProblem.arg("https://app.example/app/?ref=till")});
    refused("enrollment with a fragment", "<unset>", "https://app.example/app/#top",
            "https://app.example/app/#top", {enrollmentProblem.arg("https://app.example/app/#top")});
    refused("enrollment without scheme", "<unset>", "app.example/app/", "app.example/app/",
            {enrollmentProblem.arg("app.example/app/")});
    refused("enrollment without host", "<unset>", "https:///app/", "https:///app/",
            {enrollmentProblem.arg("https:///app/")});
    // An address with a blank in its host does not parse, so the resulting URL is empty. The
    // problem still quotes the variable's raw text, without which the message would name nothing.
    refused("malformed enrollment", "<unset>", "https://app example/app/", "",
            {enrollmentProblem.arg("https://app example/app/")});
    // The URL itself keeps the user name and password, while the problem text shows the address
    // without them. The two expected texts therefore differ in this row on purpose.
    refused("enrollment with a password", "<unset>", "http://till:pw@app.example/app/",
            "http://till:pw@app.example/app/", {enrollmentProblem.arg("http://app.example/app/")});
    // A time limit that is no whole number of milliseconds, or shorter than a second, is named; the
    // compiled-in one stands meanwhile.
    const auto refusedTimeout = [](const char* name, const char* timeout) {
        // Unlike a refused address, a refused time limit is not passed on: 25000 ms applies in all
        // these rows. The quoted text is the variable as written, so "1500.5" is reported whole
        // and not cut to 1500.
        QTest::newRow(name) << "<unset>"
                            << "<unset>" << timeout << "https://api.tallygrove.com/v1/"
                            << "https://app.tallygrove.com/app/" << qint64(25000)
                            << QStringList{
                                   QStringLiteral("TALLYGROVE_REQUEST_TIMEOUT_MS must be a whole number "
                                                  "of milliseconds, 1000 or more, not \"%1\"")
                                       .arg(QString::fromLatin1(timeout))};
    };
    // The nearest value below the bound; the "slash added" row uses 1000, the smallest one
    // accepted.
    refusedTimeout("timeout below a second", "999");
    refusedTimeout("timeout of 1 ms", "1");
    refusedTimeout("zero timeout", "0");
    refusedTimeout("negative timeout", "-5");
    refusedTimeout("timeout not a number", "soon");
    refusedTimeout("timeout with a unit", "2s");
    refusedTimeout("timeout with a fraction", "1500.5");
    // Both problems are reported together, the service's before the enrollment's. The lists are
    // compared in order, so swapping the checks would fail this row.
    QTest::newRow("both over http")
        << "http://api.example/v1/"
        << "http://app.example/app/"
        << "<unset>"
        << "http://api.example/v1/"
        << "http://app.example/app/" << qint64(25000)
        << QStringList{
               QStringLiteral("TALLYGROVE_SERVICE_URL must be an https address with a host and without "
                              "query or fragment, not \"http://api.example/v1/\""),
               enrollmentProblem.arg("http://app.example/app/")};
}

void RequestsTest::endpoints()
{
    QFETCH(QString, serviceVariable);
    QFETCH(QString, enrollmentVariable);
    QFETCH(QString, timeoutVariable);
    QFETCH(QString, serviceUrl);
    QFETCH(QString, enrollmentUrl);
    QFETCH(qint64, timeoutMs);
    QFETCH(QStringList, problems);
    // All three variables are set or removed for every row, since a variable left over from the
    // environment the tests run in would change the outcome.
    setEnvironment("TALLYGROVE_SERVICE_URL", serviceVariable);
    setEnvironment("TALLYGROVE_ENROLLMENT_URL", enrollmentVariable);
    setEnvironment("TALLYGROVE_REQUEST_TIMEOUT_MS", timeoutVariable);
    // The file need not exist: reading the settings takes over the path as text, and
    // refusedBeforeSending() covers what a missing file leads to when a request is made.
    qputenv("TALLYGROVE_CA_FILE", "/etc/tally/ca.pem");
    const Endpoints endpoints = Endpoints::fromEnvironment();
    QCOMPARE(endpoints.serviceBaseUrl.toString(), serviceUrl);
    QCOMPARE(endpoints.enrollmentBaseUrl.toString(), enrollmentUrl);
    // The count is converted so that both sides are qint64, as QCOMPARE takes two values of one
    // type and the representation type of a duration may be another.
    QCOMPARE(qint64(endpoints.requestTimeout.count()), timeoutMs);
    QCOMPARE(endpoints.caFile, QStringLiteral("/etc/tally/ca.pem"));
    QCOMPARE(endpoints.problems(), problems);
}

void RequestsTest::addresses_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("body");

    // The smallest reply that most of these operations accept. Rewards need a list under "data"
    // and enrollment needs an "enroll" object, so those rows bring their own.
    const QByteArray data = R"({"data":{}})";
    const QByteArray query = '?' + counterQuery;
    QTest::newRow("customer") << "customer" << data << QByteArray("GET")
                              << "/v1/customer/xSx:acme/id:cust%207" + query << QByteArray();
    // The search text comes first in the query and the counter parameters follow after ';'. The
    // ';' is what keeps them apart from the text, whose own '&' arrives as %26.
    QTest::newRow("searchCustomer") << "searchCustomer" << data << QByteArray("GET")
                                    << "/v1/searchcustomer/xSx:acme?search=a%20b%26c;" + counterQuery
                                    << QByteArray();
    QTest::newRow("points") << "points" << data << QByteArray("GET")
                            << "/v1/customerpoints/xSx:acme/id:acc1" + query << QByteArray();
    QTest::newRow("redeemable") << "redeemable" << data << QByteArray("GET")
                                << "/v1/redeemable/xSx:acme/id:acc1" + query << QByteArray();
    // This address ends with the path: the rewards, the app name and the integrations are asked
    // for without the secret and the machine identifier.
    QTest::newRow("rewards") << "rewards" << QByteArray(R"({"data":[]})") << QByteArray("GET")
                             << QByteArray("/v1/reward/xSx:acme") << QByteArray();
    QTest::newRow("interestingPurchases")
        << "interestingPurchases" << data << QByteArray("GET")
        << "/v1/interestingpurchases/xSx:acme/id:acc1/limit:5" + query << QByteArray();
    // The change is a POST, which puts the secret in the body and leaves the address free of it.
    // The form separates its fields with '&' and writes a blank as '+', where addresses use ';'
    // and %20.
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
    // Registration goes out under another role and with the owner's login, since a till that is
    // not yet registered has no secret to send. The path names no schema for the same reason: the
    // reply delivers both.
    QTest::newRow("registerDesktop") << "registerDesktop" << data << QByteArray("POST")
                                     << QByteArray("/v1/registerdesktop")
                                     << QByteArray(
                                            "description=Till+1&machineid=f00d&role=dashboard"
                                            "&dashusername=owner%40shop.example&dashAuthKey=pa+ss%2Bword%26");
    QTest::newRow("integrations") << "integrations" << data << QByteArray("GET")
                                  << QByteArray("/v1/integrations") << QByteArray();
    QTest::newRow("integrationPaths") << "integrationPaths" << data << QByteArray("GET")
                                      << QByteArray("/v1/integrations/system:Harbor%20Till") << QByteArray();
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
    // The outcome is checked before the requests, so that a failed operation reports its own text
    // instead of a puzzling mismatch in the count or the address.
    QVERIFY2(!outcome.contains(QStringLiteral("Error")), qPrintable(outcome));
    // Exactly one request per operation: a second one would mean that the client retried or
    // fetched something else first.
    QCOMPARE(harness->server.requests().size(), 1);
    const RecordedRequest& request = harness->server.requests().first();
    QCOMPARE(request.method, method);
    QCOMPARE(request.target, target);
    QCOMPARE(request.body, body);
    // A GET must come without a Content-Type, which is compared here as empty text.
    const QByteArray contentType = method == "POST" ? "application/x-www-form-urlencoded; charset=utf-8" : "";
    QCOMPARE(request.header("Content-Type"), contentType);
}

void RequestsTest::uriComponents_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("encoded");

    QTest::newRow("blank and ampersand") << "a b&c" << QByteArray("a%20b%26c");
    // The marks a URI component keeps as they are. The values in verbatimValues_data() follow a
    // stricter rule, under which !*'() are encoded as well.
    QTest::newRow("kept marks") << "AZaz09-_.!~*'()" << QByteArray("AZaz09-_.!~*'()");
    QTest::newRow("delimiters") << "/?#;=:@,$" << QByteArray("%2F%3F%23%3B%3D%3A%40%2C%24");
    // A literal plus must become %2B, as many servers read '+' in a query as a blank, and a
    // literal percent must become %25, or the two characters after it could be taken for an
    // escape.
    QTest::newRow("plus and percent") << "+100%" << QByteArray("%2B100%25");
    QTest::newRow("quotes and brackets") << "\"[x]\"<>" << QByteArray("%22%5Bx%5D%22%3C%3E");
    // Each character is encoded as its UTF-8 bytes: "Ł" is C5 81 and gives two escapes, while the
    // plain "d" stays a single letter.
    QTest::newRow("accents as UTF-8") << "Łódź é" << QByteArray("%C5%81%C3%B3d%C5%BA%20%C3%A9");
    QTest::newRow("control character") << "a\tb" << QByteArray("a%09b");
}

// The identifier after "/id:" and the search text are URI components.
void RequestsTest::uriComponents()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, encoded);
    // One API object makes both requests, and both replies are queued beforehand. Each runTask()
    // returns after its request is over, so the recorded order is certain: the customer at index
    // 0, the search at index 1.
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
    // The schema sits inside a path segment. Its '/' and '?' arrive as %2F and %3F, otherwise "me"
    // would become a segment of its own and "x=1" would start the query early.
    QTest::newRow("schema with a path") << "ac/me?x=1"
                                        << "k3y"
                                        << "f00d"
                                        << QByteArray("/v1/customer/xSx:ac%2Fme%3Fx%3D1/id:7"
                                                      "?role=desktop;secret=k3y;machine=f00d");
    // The secret contains ";role=x", which would read as a second role if its ';' and '=' were
    // sent bare. Encoded as %3B and %3D they remain part of the secret's value.
    QTest::newRow("secret with separators")
        << "acme"
        << "k+y/=;role=x&a"
        << "f00d"
        << QByteArray(
               "/v1/customer/xSx:acme/id:7?role=desktop;secret=k%2By%2F%3D%3Brole%3Dx%26a;machine=f00d");
    // Here !*'() are encoded, unlike in uriComponents_data() where they are kept. The two
    // encodings are separate rules, and replacing one with the other breaks one of the two tests.
    QTest::newRow("machine with marks")
        << "acme"
        << "k3y"
        << "m!*'() #"
        << QByteArray("/v1/customer/xSx:acme/id:7"
                      "?role=desktop;secret=k3y;machine=m%21%2A%27%28%29%20%23");
    // Letters, digits and the marks - . _ ~ pass unchanged, in the path as well as in the query.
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
    // Replaces the pairing that init() made, before the API object is created and the request
    // sent.
    harness->pair(schema, secret, machine);
    harness->server.enqueue(Reply::json(200, R"({"data":{}})"));
    runTask(lookUp(harness->makeApi(), QStringLiteral("7")));
    QCOMPARE(harness->server.requests().at(0).target, target);
}

void RequestsTest::systemNames_data()
{
    QTest::addColumn<QString>("systemName");
    QTest::addColumn<QByteArray>("target");

    QTest::newRow("plain") << "Quillstone" << QByteArray("/v1/integrations/system:Quillstone");
    // The slash must be encoded, or a name such as "A/B" would address a further path segment; '?'
    // and ';' would likewise start or split a query.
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

    // The sign of the points is sent as it is, and the reason is form-encoded: the colon becomes
    // %3A and the blank a '+'.
    QTest::newRow("removal") << qint64(-50) << "Redeeming: Coffee"
                             << QByteArray("points=-50&reason=Redeeming%3A+Coffee");
    QTest::newRow("addition") << qint64(120) << "Birthday" << QByteArray("points=120&reason=Birthday");
    QTest::newRow("separators") << qint64(1) << "a+b&c=d" << QByteArray("points=1&reason=a%2Bb%26c%3Dd");
    // The form's rule for marks: * ! ' ( ) are encoded and ~ - . _ are kept, which is the same
    // division as for the secret in an address. Only the blank differs, '+' here and %20 there.
    QTest::newRow("marks") << qint64(1) << "*!'()~-._" << QByteArray("points=1&reason=%2A%21%27%28%29~-._");
    QTest::newRow("accents") << qint64(1) << "Café €" << QByteArray("points=1&reason=Caf%C3%A9+%E2%82%AC");
    QTest::newRow("line break") << qint64(1) << "two\nlines" << QByteArray("points=1&reason=two%0Alines");
    // An empty reason is still sent as a field with nothing after its '=', and zero points are
    // sent as "0"; neither field is left out.
    QTest::newRow("empty reason") << qint64(0) << "" << QByteArray("points=0&reason=");
}

void RequestsTest::formFields()
{
    QFETCH(qint64, points);
    QFETCH(QString, reason);
    QFETCH(QByteArray, encoded);
    harness->server.enqueue(Reply::json(200, "{}"));
    runTask(adjust(harness->makeApi(), points, reason));
    // The whole body is compared, so the row's two fields must come first and the remaining ones
    // must follow in exactly this order.
    QCOMPARE(harness->server.requests().at(0).body,
             encoded + "&role=desktop&secret=k3y&accountid=acc1&machine=f00d");
}

void RequestsTest::machineValue_data()
{
    QTest::addColumn<QString>("stored"); // "<absent>": nothing stored
    QTest::addColumn<bool>("generated");

    // The second column tells whether the identifier sent must be a new one or the stored text.
    QTest::newRow("fresh installation") << "<absent>" << true;
    QTest::newRow("stored identifier") << "f00d" << false;
}

// The first request of an installation generates the identifier; every later request, from any API
// object and the registration form included, sends the same one.
void RequestsTest::machineValue()
{
    QFETCH(QString, stored);
    QFETCH(bool, generated);
    // init() has already stored an identifier through pair(), so it has to be removed before a
    // fresh installation can be tested.
    PreferencesStore::instance().remove(QStringLiteral("TallyGrove_machineID"));
    if (stored != u"<absent>")
        ApiHarness::setPreference(QStringLiteral("TallyGrove_machineID"), stored);
    for (int i = 0; i < 3; ++i)
        harness->server.enqueue(Reply::json(200, R"({"data":{}})"));
    runTask(lookUp(harness->makeApi(), QStringLiteral("7")));
    runTask(lookUp(harness->makeApi(), QStringLiteral("8")));
    // The reply's "data" holds neither schema nor secret, so the registration reports "false". It
    // still sends its form, and the form is what matters here.
    QCOMPARE(outcomeOf(QStringLiteral("registerDesktop"), harness->makeApi()), QStringLiteral("false"));
    // The query ends with "machine=" and the identifier, and the values before it contain no
    // further '=' that could shift the pieces. Splitting at '=' and taking the last piece
    // therefore yields the identifier.
    const QString sent = QString::fromUtf8(harness->server.requests().at(0).query().split('=').last());
    // A generated identifier is recognised by its length of 64 characters. The stored "f00d" has
    // 4, so the comparison is false for it, as the row's second column says.
    QCOMPARE(sent.size() == 64, generated);
    if (!generated)
        QCOMPARE(sent, stored);
    QCOMPARE(harness->server.requests().at(1).query().split('=').last(), sent.toUtf8());
    // Looking for the field together with the "&role=" after it makes the match exact: an
    // identifier that merely began with the same characters would not pass.
    QVERIFY(harness->server.requests().at(2).body.contains("&machineid=" + sent.toUtf8() + "&role="));
    // For a fresh installation the generated identifier must have been stored, and for the other
    // row the stored text must be unchanged. A missing preference shows up as "<absent>" in the
    // failure message.
    QCOMPARE(
        ApiHarness::preference(QStringLiteral("TallyGrove_machineID")).value_or(QStringLiteral("<absent>")),
        generated ? sent : stored);
}

void RequestsTest::registrationStoresTheMachineIdentifier_data()
{
    QTest::addColumn<QString>("stored"); // "<absent>": nothing stored

    QTest::newRow("fresh installation") << "<absent>";
    QTest::newRow("stored empty text") << "";
}

// The identifier sent at registration is the one that every later request sends, from the object that
// registered and from any other: it is generated and stored before the registration is sent.
void RequestsTest::registrationStoresTheMachineIdentifier()
{
    QFETCH(QString, stored);
    PreferencesStore::instance().remove(QStringLiteral("TallyGrove_machineID"));
    if (stored != u"<absent>")
        ApiHarness::setPreference(QStringLiteral("TallyGrove_machineID"), stored);
    const auto api = harness->makeApi();
    // Holds for the row with an empty stored text alone, because the marker of the other row is
    // itself not empty.
    if (stored.isEmpty()) {
        // A counter request sends the stored text as it reads it, and stores nothing.
        harness->server.enqueue(Reply::json(200, R"({"data":{}})"));
        runTask(lookUp(api, QStringLiteral("6")));
        // The request is sent with an empty machine value and nothing is generated: for a counter
        // request an empty text counts as stored, whereas a missing one is replaced, as
        // machineValue() shows.
        QVERIFY(harness->server.requests().last().query().endsWith(";machine="));
        QCOMPARE(ApiHarness::preference(QStringLiteral("TallyGrove_machineID")), std::optional(QString()));
    }
    // Index of the registration among the recorded requests: 0 for a fresh installation, 1 after
    // the counter request that the empty text makes above.
    const qsizetype first = harness->server.requests().size();
    // With schema and secret in the reply the registration succeeds, which is why the outcome is
    // "true" here and "false" in machineValue().
    harness->server.enqueue(Reply::json(200, R"({"data":{"schema":"acme","secret":"k3y"}})"));
    harness->server.enqueue(Reply::json(200, R"({"data":{}})"));
    harness->server.enqueue(Reply::json(200, R"({"data":{}})"));
    QCOMPARE(outcomeOf(QStringLiteral("registerDesktop"), api), QStringLiteral("true"));
    runTask(lookUp(api, QStringLiteral("7")));
    runTask(lookUp(harness->makeApi(), QStringLiteral("8")));
    const QByteArray body = harness->server.requests().at(first).body;
    // "&machineid=" is 11 characters long, so start is the first character of the value, which
    // runs up to the next '&'. The field is not the last one in the form, so that '&' exists.
    const qsizetype start = body.indexOf("&machineid=") + 11;
    const QByteArray sent = body.mid(start, body.indexOf('&', start) - start);
    // In both rows the identifier is newly generated. An empty stored text must not be registered,
    // since an empty value could not tell one till from another.
    QCOMPARE(sent.size(), 64);
    // The same object must use the new identifier at once. If it went on sending the empty one it
    // read before registering, this comparison would fail in the second row.
    QCOMPARE(harness->server.requests().at(first + 1).query().split('=').last(), sent);
    QCOMPARE(harness->server.requests().at(first + 2).query().split('=').last(), sent);
    QCOMPARE(ApiHarness::preference(QStringLiteral("TallyGrove_machineID")),
             std::optional(QString::fromLatin1(sent)));
    // Asking the registered object for its identifier gives the one that was sent and stored, not
    // another one.
    QCOMPARE(runTask(api->machineID()), QString::fromLatin1(sent));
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
    QTest::newRow("JSON without charset is UTF-8")
        << QByteArray("application/json") << QByteArray("Caf\xc3\xa9") << "Café";
    // Without a charset, UTF-8 is tried first and Latin-1 is the fallback. A lone E9 is not valid
    // UTF-8, so it is read as the Latin-1 "é".
    QTest::newRow("JSON without charset, not UTF-8, is Latin-1")
        << QByteArray("application/json") << QByteArray("Caf\xe9") << "Café";
    // The literal is split before the "d" because a hexadecimal escape takes in every hexadecimal
    // digit that follows; "\xb3d" would be one escape too large for a char.
    QTest::newRow("no Content-Type, UTF-8") << QByteArray("<none>")
                                            << QByteArray("\xc5\x81\xc3\xb3"
                                                          "d\xc5\xba")
                                            << "Łódź";
    QTest::newRow("no Content-Type") << QByteArray("<none>") << QByteArray("Caf\xe9") << "Café";
    // The fallback covers the whole text and not just the broken end: C3 alone starts a UTF-8
    // sequence that never finishes, and as Latin-1 it is "Ã".
    QTest::newRow("truncated UTF-8 without charset is Latin-1")
        << QByteArray("application/json") << QByteArray("Caf\xc3") << "CafÃ";
    // A charset the client does not know goes straight to Latin-1, without the attempt at UTF-8.
    // The bytes C3 A9, valid as UTF-8, therefore come out as the two characters "Ã©".
    QTest::newRow("unknown charset keeps Latin-1")
        << QByteArray("application/json; charset=x-tally") << QByteArray("Caf\xc3\xa9") << "CafÃ©";
    QTest::newRow("unknown charset") << QByteArray("application/json; charset=x-tally")
                                     << QByteArray("Caf\xe9") << "Café";
    QTest::newRow("Latin-1 named") << QByteArray("text/plain; charset=ISO-8859-1") << QByteArray("Caf\xe9")
                                   << "Café";
    // Byte 80 is the euro sign in Windows-1252 but a control character in Latin-1, so this row
    // tells the two apart.
    QTest::newRow("Windows-1252") << QByteArray("application/json; charset=windows-1252")
                                  << QByteArray("\x80 5") << "€ 5";
    QTest::newRow("charset among parameters")
        << QByteArray("application/json; version=2; CHARSET=utf-8") << QByteArray("\xc5\x81") << "Ł";
    // A charset that is named and known is binding: the same byte that falls back to Latin-1
    // without a charset is an error here.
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
    // The name is placed into the JSON as raw bytes, which keeps invalid sequences intact; going
    // through a QString would have replaced them before they were sent.
    harness->server.enqueue(Reply::raw(200, header, R"({"data":{"app_name":")" + name + R"("}})"));
    const QString outcome = outcomeOf(QStringLiteral("appName"), harness->makeApi());
    QVERIFY2(outcomeMatches(outcome, expected), qPrintable(outcome));
}

void RequestsTest::status_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");

    const auto row = [](const char* operation, int status, const char* name, const char* body,
                        const char* expected) {
        QTest::addRow("%s: %d %s", operation, status, name)
            << operation << status << QByteArray(body) << expected;
    };
    // A reply that holds "data" or "error" is judged by its envelope alone.
    row("customer", 500, "with error", R"({"error":{"errortext":"Server down"}})",
        "ServiceError: Exception: Server down");
    // A 404 with "data" still yields the customer: the status plays no part once the envelope is
    // there.
    row("customer", 404, "with data", R"({"data":{"customer":{"customerid":"7"}}})", R"({"customerid":"7"})");
    row("customer", 400, "with data", R"({"data":{}})", "none");
    row("customer", 401, "with data", R"({"data":{}})", "none");
    row("customer", 503, "with data", R"({"data":{}})", "none");
    // A followed redirect would show as a second request, and status() requires exactly one.
    row("customer", 302, "with data, not followed", R"({"data":{}})", "none");
    row("customer", 200, "with error", R"({"error":{"errortext":"Unknown schema"}})",
        "ServiceError: Exception: Unknown schema");
    // A read needs no look at the status: a reply without "data" and "error" is already malformed
    // for it, whatever the status.
    row("customer", 502, "from a gateway", R"({"message":"Bad gateway"})", "MalformedReply");
    row("adjustPoints", 500, "with data", R"({"data":{}})", "done");
    row("adjustPoints", 404, "with error", R"({"error":{"errortext":"No account"}})",
        "ServiceError: Exception: No account");
    // For a change, a 2xx reply that names no error is success even without "data". This is why
    // the status has to be consulted in the rows below.
    row("adjustPoints", 200, "empty", "{}", "done");

    // Without "data" and "error", a status outside 200-299 is a failure where the absence of "error"
    // would count as success. A gateway's 5xx may come after it passed the change on, so its outcome
    // is unknown; a 4xx or a redirect refused it.
    row("adjustPoints", 502, "from a gateway", R"({"message":"Bad gateway"})", "UnknownOutcomeError");
    row("adjustPoints", 503, "empty", "{}", "UnknownOutcomeError");
    // A "message" that is an object cannot be quoted, and must neither alter the kind of failure
    // nor cause another one.
    row("adjustPoints", 504, "message that is no text", R"({"message":{"text":"Timeout"}})",
        "UnknownOutcomeError");
    row("adjustPoints", 403, "from a gateway", R"({"message":"Forbidden"})",
        "ServiceError: Exception: Forbidden");
    // With no message to quote, the text falls back to the status number.
    row("adjustPoints", 302, "redirect", "{}", "ServiceError: Exception: HTTP 302");
    row("registerDesktop", 502, "from a gateway", R"({"message":"Bad gateway"})", "UnknownOutcomeError");
}

void RequestsTest::status()
{
    QFETCH(QString, operation);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    harness->server.enqueue(Reply::json(status, body));
    const QString outcome = outcomeOf(operation, harness->makeApi());
    QVERIFY2(outcomeMatches(outcome, expected), qPrintable(outcome));
    // A failed change in particular must not be repeated: after a 5xx the points may already have
    // been booked, and a second request could book them twice.
    QCOMPARE(harness->server.requests().size(), 1);
}

void RequestsTest::framing_data()
{
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<QString>("expected");

    // These are 27 bytes, 1b in hexadecimal: 9 for the opening up to the second brace and 18 for
    // the rest. The literal lengths and chunk sizes below depend on it, so changing the name "Tea"
    // means changing them too.
    const QByteArray body = R"({"data":{"app_name":"Tea"}})";
    // Ends with the blank line that closes the header, so it must be the last header field of a
    // response and be followed directly by the body.
    const QByteArray length = "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n";
    // The address in the text stops before any query, and the reason is appended after the colon.
    // The port stays open until framing() calls withPort().
    const QString unreachable = QStringLiteral("TransportError: The rewards service's reply was lost "
                                               "(https://127.0.0.1:<port>/v1/appname/xSx:acme): ");
    QTest::newRow("content length") << "HTTP/1.1 200 OK\r\n" + length + body << "Tea";
    QTest::newRow("HTTP/1.0") << "HTTP/1.0 200 OK\r\n" + length + body << "Tea";
    // Two chunks of 9 and 0x12 = 18 bytes make up the 27-byte body; ";note=x" is a chunk
    // extension, which has to be skipped. The _ba suffix is needed because QTest turns a plain
    // literal into a QString, which would not match the column's type.
    QTest::newRow("chunked") << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                "9\r\n{\"data\":{\r\n12;note=x\r\n\"app_name\":\"Tea\"}}\r\n0\r\n\r\n"_ba
                             << "Tea";
    QTest::newRow("chunked with trailer") << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                             "1b\r\n" +
                                                 body + "\r\n0\r\nX-Trailer: 1\r\n\r\n"
                                          << "Tea";
    // With neither a length nor chunks, the close of the connection is the regular end of the
    // body. In the cut-short rows below, the same close is a failure because the framing promised
    // more.
    QTest::newRow("ended by the close")
        << "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n" + body << "Tea";
    // A 100 response is a header without a body and must be passed over; taken for the reply, it
    // would leave an empty body to parse.
    QTest::newRow("interim response first")
        << "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\n" + length + body << "Tea";
    // Announces 100 bytes and sends 27. The JSON in them is complete, yet the reply must be
    // refused, because the framing decides whether it has ended.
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
    QTest::newRow("lines ended by LF alone")
        << "HTTP/1.1 200 OK\nContent-Length: " + QByteArray::number(body.size()) + "\n\n" + body << "Tea";
    // The literal 27 is the body's true size, repeated by the field in length. Equal values are
    // accepted, while the rows with 12 and 26 show that differing ones are refused instead of one
    // being picked.
    QTest::newRow("Content-Length twice, equal")
        << "HTTP/1.1 200 OK\r\nContent-Length: 27\r\n" + length + body << "Tea";
    QTest::newRow("Content-Length list, equal")
        << "HTTP/1.1 200 OK\r\nContent-Length: 27, 27\r\n\r\n" + body << "Tea";
    QTest::newRow("Content-Length twice, different")
        << "HTTP/1.1 200 OK\r\nContent-Length: 12\r\n" + length + body
        << unreachable + "The reply's Content-Length values disagree";
    QTest::newRow("Content-Length list, different")
        << "HTTP/1.1 200 OK\r\nContent-Length: 27, 26\r\n\r\n" + body
        << unreachable + "The reply's Content-Length values disagree";
    // A length consists of digits alone. A general number parser would take "+27" as 27 and hide
    // the malformed field.
    QTest::newRow("signed length") << "HTTP/1.1 200 OK\r\nContent-Length: +27\r\n\r\n" + body
                                   << unreachable + "The reply's Content-Length is not valid";
    // 33554433 is 32 * 1024 * 1024 + 1. No body follows, so the refusal has to come from the
    // announced length and not from counting what arrives.
    QTest::newRow("length past the size cap")
        << "HTTP/1.1 200 OK\r\nContent-Length: 33554433\r\n\r\n"_ba << unreachable + "The reply is too large";
    QTest::newRow("length past 64 bits")
        << "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\n"_ba
        << unreachable + "The reply is too large";
    // 0x7ffffffffffffffe still fits a signed 64-bit number, but adding 2 or more to it, as for the
    // line end after the chunk, overflows. The size has to be compared with the cap before any
    // such sum.
    QTest::newRow("chunk size near 2^63")
        << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n7ffffffffffffffe\r\n{}\r\n0\r\n\r\n"_ba
        << unreachable + "The reply is too large";
    QTest::newRow("chunk size past 64 bits")
        << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1ffffffffffffffffff\r\n{}\r\n0\r\n\r\n"_ba
        << unreachable + "The reply is too large";
    // The chunks have 16777216 and 16777217 bytes, together 33554433, the same total as in the row
    // with the length past the cap. Neither is too large alone, so the sum has to be kept; the
    // second one's data is never sent, and its size line must be enough.
    QTest::newRow("chunks past the size cap together")
        << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1000000\r\n"_ba +
               QByteArray(0x1000000, ' ') + "\r\n1000001\r\n"
        << unreachable + "The reply is too large";
    // The chunk's two bytes are followed by "xx" where its line end belongs. Skipping two bytes
    // unseen would accept this body.
    QTest::newRow("chunk not followed by its line end")
        << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}xx\r\n0\r\n\r\n"_ba
        << unreachable + "The reply's chunked body is not valid";
    QTest::newRow("negative chunk size") << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n-1\r\n"_ba
                                         << unreachable + "The reply's chunked body is not valid";
    // 70 * 1024 = 71680 bytes of padding in a single field. The response is otherwise valid, so
    // the size of the header is the sole reason to refuse it.
    QTest::newRow("header too large")
        << "HTTP/1.1 200 OK\r\nX-Padding: " + QByteArray(70 * 1024, 'p') + "\r\n" + length + body
        << unreachable + "The reply's header is too large";

    // Half a megabyte in chunks of one byte each, read in one pass.
    QByteArray name(512 * 1024, 'n');
    // Each byte of the body takes six on the wire: the size line "1" with its line end, the byte,
    // and another line end. Half a megabyte thus becomes some three megabytes, which shows a
    // reader that moves the rest of its buffer after every chunk.
    QByteArray oneByteChunks = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    // The size line has to be a QByteArray here: a plain literal plus a char would be pointer
    // arithmetic and not a concatenation.
    for (const char c : QByteArray(R"({"data":{"app_name":")") + name + R"("}})")
        oneByteChunks += "1\r\n"_ba + c + "\r\n";
    QTest::newRow("one-byte chunks") << oneByteChunks + "0\r\n\r\n" << QString::fromLatin1(name);
}

// The response is read to its end however it is framed, and a response that ends early or is not
// HTTP fails as a transport failure.
void RequestsTest::framing()
{
    QFETCH(QByteArray, response);
    QFETCH(QString, expected);
    // The bytes go out exactly as the row gives them, since a reply built from parts would correct
    // the very framing under test.
    harness->server.enqueue(Reply::exact(response));
    QCOMPARE(outcomeOf(QStringLiteral("appName"), harness->makeApi()), withPort(expected));
    // A lost reply must not make the client connect again for another attempt.
    QCOMPARE(harness->server.connections(), 1);
}

void RequestsTest::framingInPieces_data()
{
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<qsizetype>("pieceSize");

    const QByteArray body = R"({"data":{"app_name":"Tea"}})";
    // Combines a chunk extension, a hexadecimal size of two digits and a trailer, so that small
    // pieces cut through each of them.
    const QByteArray chunked =
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
        "9\r\n{\"data\":{\r\n12;note=x\r\n\"app_name\":\"Tea\"}}\r\n0\r\nX-Trailer: 1\r\n\r\n";
    const QByteArray length =
        "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 27\r\n\r\n" + body;
    // One-byte pieces split at every position, including between CR and LF; the other sizes move
    // the cuts, so that a read also ends in one element and begins in the midst of the next.
    for (const qsizetype size : {1, 2, 3, 7}) {
        // The format's %lld expects a long long, and qsizetype may be another type, hence the
        // conversion to qint64.
        QTest::addRow("chunked, %lld-byte pieces", qint64(size)) << chunked << size;
        QTest::addRow("Content-Length, %lld-byte pieces", qint64(size)) << length << size;
    }
    QTest::newRow("ended by the close, 5-byte pieces")
        << "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n" + body << qsizetype(5);
}

// However the response is cut into reads (a chunk size line or a line end split between two of them),
// it is read the same.
void RequestsTest::framingInPieces()
{
    QFETCH(QByteArray, response);
    QFETCH(qsizetype, pieceSize);
    harness->server.enqueue(Reply::exact(response).inPieces(pieceSize));
    QCOMPARE(outcomeOf(QStringLiteral("appName"), harness->makeApi()), QStringLiteral("Tea"));
}

void RequestsTest::sizeCap_data()
{
    QTest::addColumn<QByteArray>("framing"); // "length", "chunked" or "close"
    QTest::addColumn<qsizetype>("overCap");  // bytes beyond the largest body

    for (const char* framing : {"length", "chunked", "close"}) {
        QTest::addRow("%s, at the cap", framing) << QByteArray(framing) << qsizetype(0);
        QTest::addRow("%s, one byte over", framing) << QByteArray(framing) << qsizetype(1);
    }
}

// A body of exactly the largest size is read; one byte more is refused, however it is framed.
void RequestsTest::sizeCap()
{
    QFETCH(QByteArray, framing);
    QFETCH(qsizetype, overCap);
    // The name is the part that grows. prefix and suffix take 21 and 3 bytes, so the name gets the
    // cap plus overCap less 24, and the body comes to exactly the cap plus overCap.
    const QByteArray prefix = R"({"data":{"app_name":")";
    const QByteArray suffix = R"("}})";
    const qsizetype nameSize =
        HttpResponseReader::defaultLargestBody + overCap - prefix.size() - suffix.size();
    const QByteArray body = prefix + QByteArray(nameSize, 'n') + suffix;
    QByteArray response = "HTTP/1.1 200 OK\r\n";
    // Each framing meets the cap at another point: the length announces the total beforehand, the
    // chunks add up to it, and with the close it shows from the bytes received.
    if (framing == "length") {
        response += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    } else if (framing == "chunked") {
        response += "Transfer-Encoding: chunked\r\n\r\n";
        // Chunks of 65536 bytes. mid() stops at the end of the body, so the last chunk is shorter
        // where the size is no multiple of that, and its size line is written from the bytes it
        // really has.
        for (qsizetype at = 0; at < body.size(); at += 0x10000) {
            const QByteArray chunk = body.mid(at, 0x10000);
            response += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
        }
        response += "0\r\n\r\n";
    } else {
        // The empty line ends a header without any fields, which leaves the close of the
        // connection as the end of the body.
        response += "\r\n" + body;
    }
    harness->server.enqueue(Reply::exact(response));
    const QString outcome = outcomeOf(QStringLiteral("appName"), harness->makeApi());
    // The name is ASCII, so its characters number as many as its bytes. Sizes are compared instead
    // of texts, and the message below is cut to 300 characters, because a failure would otherwise
    // print many megabytes.
    if (overCap == 0)
        QCOMPARE(outcome.size(), nameSize);
    else
        QVERIFY2(outcome.endsWith(QStringLiteral("): The reply is too large")),
                 qPrintable(outcome.left(300)));
}

// The time limit holds while the reply keeps the reads busy: here an endless chunked body, each byte
// in a chunk of its own behind a long chunk extension.
void RequestsTest::busyReadsKeepTheDeadline()
{
    const QByteArray head = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    // 132 bytes on the wire for one byte of body: 7 for "1;note=", 120 for the rest of the
    // extension, 2 for its line end, then the byte and 2 more. The body stays far from the size
    // cap, so the time limit is what has to end the reading.
    const QByteArray piece = "1;note=" + QByteArray(120, 'e') + "\r\nn\r\n";
    pointClientAt(harness->server, shortLimit);
    // The 15 seconds exceed both the limit of 2 seconds and the 5 allowed below, so a client that
    // waited for the stream to finish would be noticed.
    harness->server.enqueue(Reply::exact(head).followedByStream(piece, 15s));
    QElapsedTimer clock;
    clock.start();
    // The address is reported without its query, where the secret and the machine identifier are.
    QCOMPARE(failureOf(lookUp(harness->makeApi(), QStringLiteral("7"))),
             QStringLiteral("TransportError: The rewards service's reply was lost "
                            "(https://127.0.0.1:%1/v1/customer/xSx:acme/id:7): No reply within 2 seconds")
                 .arg(harness->server.serverPort()));
    // The text alone does not show when the failure came: a client that checked its clock after
    // the stream had ended would report the same words. 5 seconds leave room for a slow machine.
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
}

void RequestsTest::failures_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<QString>("expected");

    const QString unreachable =
        QStringLiteral("TransportError: The rewards service's reply was lost (https://127.0.0.1:<port>/v1/");
    // A change whose reply is lost is reported apart from a lost read, because it may have taken
    // effect. A read can simply be asked for again.
    const QString unknownOutcome =
        QStringLiteral("UnknownOutcomeError: The rewards service may have applied the "
                       "change, but its reply was lost (https://127.0.0.1:<port>/v1/");
    QTest::newRow("error without text")
        << "customer" << Reply::json(200, R"({"error":{}})") << "ServiceError: Exception";
    QTest::newRow("error text that is a number")
        << "customer" << Reply::json(200, R"({"error":{"errortext":42}})") << "ServiceError: Exception: 42";
    QTest::newRow("HTML page") << "customer"
                               << Reply::raw(404, QByteArray("text/html"),
                                             "<html><body>Not found</body></html>")
                               << "DecodingError";
    // An empty body is not JSON at all and fails at decoding, while valid JSON of the wrong shape,
    // such as "[]" below, is a malformed reply.
    QTest::newRow("empty body") << "customer" << Reply::raw(200, std::nullopt, "") << "DecodingError";
    QTest::newRow("truncated JSON") << "customer" << Reply::json(200, R"({"data":{)") << "DecodingError";
    QTest::newRow("top level is a list") << "customer" << Reply::json(200, "[]") << "MalformedReply";
    QTest::newRow("neither data nor error") << "customer" << Reply::json(200, "{}") << "MalformedReply";
    // An "error" that is no object does not count as the service's own error, so its text is not
    // shown and the status 500 changes nothing about that.
    QTest::newRow("error is a text") << "customer" << Reply::json(500, R"({"error":"boom"})")
                                     << "MalformedReply";
    // The blank in "cust 7" appears decoded in messages, although the request itself sends it as
    // %20.
    QTest::newRow("closed without reply")
        << "customer" << Reply::closeConnection()
        << unreachable + "customer/xSx:acme/id:cust 7): "
                         "The connection was closed before the reply was complete";
    QTest::newRow("registration closed")
        << "registerDesktop" << Reply::closeConnection()
        << unknownOutcome + "registerdesktop): "
                            "The connection was closed before the reply was complete";
    // The error's text may stand under "message" as well as under "errortext". As the service gave
    // an answer, the outcome is known and this is no UnknownOutcomeError.
    QTest::newRow("registration refused")
        << "registerDesktop" << Reply::json(401, R"({"error":{"message":"Wrong password"}})")
        << "ServiceError: Exception: Wrong password";

    // Nesting deeper than the client accepts is a malformed reply, wherever it is.
    const auto nested = [](const QByteArray& where, int depth) {
        // Depth counts the brackets of the value alone; the objects around it add their own
        // levels. The pattern is copied before replace(), which works in place.
        const QByteArray value = QByteArray(depth, '[') + QByteArray(depth, ']');
        return Reply::json(200, QByteArray(where).replace("VALUE", value));
    };
    const QString tooDeep =
        QStringLiteral("MalformedReply: The rewards service's reply is nested more than 256 "
                       "levels deep (https://127.0.0.1:<port>/v1/");
    // The reply, "data" and "customer" are three levels, and 3 + 253 = 256 is the deepest
    // accepted. The next row has 3 + 254 = 257 and is refused.
    QTest::newRow("deepest accepted") << "customer" << nested(R"({"data":{"customer":{"a":VALUE}}})", 253)
                                      << "{\"a\":" + QString(253, u'[') + QString(253, u']') + '}';
    QTest::newRow("one level too deep") << "customer" << nested(R"({"data":{"customer":{"a":VALUE}}})", 254)
                                        << tooDeep + "customer/xSx:acme/id:cust 7)";
    QTest::newRow("100,000 levels in data") << "customer" << nested(R"({"data":{"customer":VALUE}})", 100000)
                                            << tooDeep + "customer/xSx:acme/id:cust 7)";
    // The depth has to be limited before anything walks the value, the search for an error text
    // included: a recursive walk over 100,000 levels could exhaust the stack.
    QTest::newRow("100,000 levels in the error text")
        << "customer" << nested(R"({"error":{"errortext":VALUE}})", 100000)
        << tooDeep + "customer/xSx:acme/id:cust 7)";
    // Guards against counting bracket characters without regard to strings, which would refuse
    // this flat reply.
    QTest::newRow("brackets inside texts do not count")
        << "appName" << Reply::json(200, R"({"data":{"app_name":")" + QByteArray(100000, '[') + R"("}})")
        << QString(100000, u'[');
    // The object is never closed, so the text is both too deep and no JSON. For a change, either
    // finding leaves open whether it was applied.
    QTest::newRow("100,000 levels, not JSON")
        << "adjustPoints" << nested(R"({"data":VALUE)", 100000) << "UnknownOutcomeError";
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
    // Checked for every row, as any of the failure texts could have been built from the address or
    // the form body.
    for (const QString& value : confidential)
        QVERIFY2(!outcome.contains(value), qPrintable(outcome));
    QCOMPARE(harness->server.requests().size(), 1);
    QCOMPARE(harness->server.connections(), 1);
}

void RequestsTest::lateReplies_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("expected");

    const QString lost =
        QStringLiteral("TransportError: The rewards service's reply was lost (https://127.0.0.1:<port>/v1/");
    const QString unknownOutcome =
        QStringLiteral("UnknownOutcomeError: The rewards service may have applied the "
                       "change, but its reply was lost (https://127.0.0.1:<port>/v1/");
    QTest::newRow("reply too late") << "customer"
                                    << lost + "customer/xSx:acme/id:cust 7): No reply within 2 seconds";
    QTest::newRow("registration too late")
        << "registerDesktop" << unknownOutcome + "registerdesktop): No reply within 2 seconds";
}

// A reply that comes after the time limit is a transport failure, and the request is not sent again.
void RequestsTest::lateReplies()
{
    QFETCH(QString, operation);
    QFETCH(QString, expected);
    pointClientAt(harness->server, shortLimit);
    // 4 seconds against a limit of 2: the reply does come, but only after the client has given up.
    harness->server.enqueue(Reply::json(200, R"({"data":{}})").delayed(2 * shortLimit));
    const QString outcome = outcomeOf(operation, harness->makeApi());
    QCOMPARE(outcome, withPort(expected));
    for (const QString& value : confidential)
        QVERIFY2(!outcome.contains(value), qPrintable(outcome));
    // The count is 1 and not 0, so the request did reach the server, and the delay alone caused
    // the failure.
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
    // The file is checked before connecting. Falling back to the system's authorities would
    // silently give up the restriction that the variable asks for.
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
    // Host, port and path stay those of the running server, so a client that ignored the scheme
    // would reach it and be counted below.
    QUrl url = harness->server.baseUrl();
    url.setScheme(scheme);
    qputenv("TALLYGROVE_SERVICE_URL", url.toEncoded());
    // The row without a file leaves the variable as the harness set it, so the scheme is the one
    // thing wrong there.
    if (!caFile.isEmpty())
        qputenv("TALLYGROVE_CA_FILE", caFile.toUtf8());
    QCOMPARE(outcomeOf(QStringLiteral("customer"), harness->makeApi()), withPort(expected));
    // No connection at all, not merely no request: over plain http, the secret would be readable
    // as soon as it was sent.
    QCOMPARE(harness->server.connections(), 0);
}

void RequestsTest::unreachableService()
{
    // Listening lets the system pick an unused port. Closing the server again before the request
    // leaves that port with nobody behind it, so the connection is refused.
    QTcpServer placeholder;
    QVERIFY(placeholder.listen(QHostAddress::LocalHost));
    QUrl url = harness->server.baseUrl();
    url.setPort(placeholder.serverPort());
    placeholder.close();
    qputenv("TALLYGROVE_SERVICE_URL", url.toEncoded());
    // "Could not reach" in place of "reply was lost": the failure came before a request could be
    // sent.
    QCOMPARE(failureOf(lookUp(harness->makeApi(), QStringLiteral("7"))),
             QStringLiteral("TransportError: Could not reach the rewards service "
                            "(https://127.0.0.1:%1/v1/customer/xSx:acme/id:7): Connection refused")
                 .arg(url.port()));
}

// The time limit covers the connection and the TLS handshake, not only the wait for the reply.
void RequestsTest::silentService()
{
    // Called before the address is set by hand below, because it is given the harness's server; in
    // the other order the silent one could be overwritten.
    pointClientAt(harness->server, shortLimit);
    QTcpServer silent;
    // The system completes the TCP connection for a listening socket, but nothing here ever
    // answers the TLS handshake. The client is left waiting in the middle of it.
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
    // Queued although it must not be used: a client that accepted the certificate would get a
    // proper reply, and the test would fail on its checks instead of on a missing answer.
    harness->server.enqueue(Reply::json(200, R"({"data":{}})"));
    const QString outcome = failureOf(lookUp(harness->makeApi(), QStringLiteral("7")));
    // Compared in two parts because the reason after "Secure connection failed: " comes from the
    // TLS library and may differ between systems.
    QVERIFY2(outcome.startsWith(QStringLiteral("TransportError: Could not reach the rewards service "
                                               "(https://127.0.0.1:%1/v1/customer/xSx:acme/id:7): ")
                                    .arg(harness->server.serverPort())),
             qPrintable(outcome));
    QVERIFY2(outcome.contains(QStringLiteral("Secure connection failed: ")), qPrintable(outcome));
    QVERIFY(!outcome.contains(secret));
    // The certificate is judged before the request is written, so the server must not have
    // recorded anything.
    QVERIFY(harness->server.requests().isEmpty());
}

void RequestsTest::caFileAloneIsTrusted_data()
{
    QTest::addColumn<QString>("caFile"); // empty for none
    QTest::addColumn<bool>("trusted");

    QTest::newRow("no CA file: the system's authorities") << QString() << true;
    QTest::newRow("a CA file of other authorities")
        << QStringLiteral("/etc/ssl/certs/ca-certificates.crt") << false;
}

// With a CA file, the service is trusted through the authorities in it alone: one that the system
// trusts does not count beside them. Qt's default configuration stands in for the system's store here.
void RequestsTest::caFileAloneIsTrusted()
{
    QFETCH(QString, caFile);
    QFETCH(bool, trusted);
    // Skips before the default configuration is touched. The bundle has to be real, as a missing
    // file would fail for the reason that refusedBeforeSending() tests.
    if (!caFile.isEmpty() && !QFile::exists(caFile))
        QSKIP("This system keeps no bundle of its authorities in /etc/ssl/certs to stand for other ones");
    const QSslConfiguration systemDefault = QSslConfiguration::defaultConfiguration();
    // The default configuration belongs to the whole process. QCOMPARE, QVERIFY and the early
    // return below all leave the function, and the guard restores the default on each of these
    // ways, so later tests do not trust the test's authority by accident.
    const auto restoreSystemDefault =
        qScopeGuard([systemDefault] { QSslConfiguration::setDefaultConfiguration(systemDefault); });
    // Adds the server's authority to the default ones, so that without a CA file the service
    // counts as trusted by the system. The second row must still refuse it, which shows that the
    // file replaces these authorities and does not extend them.
    QSslConfiguration trustingTheService = systemDefault;
    trustingTheService.addCaCertificates(QSslCertificate::fromPath(harness->server.caFile()));
    QSslConfiguration::setDefaultConfiguration(trustingTheService);
    if (caFile.isEmpty())
        qunsetenv("TALLYGROVE_CA_FILE");
    else
        qputenv("TALLYGROVE_CA_FILE", caFile.toLocal8Bit());
    harness->server.enqueue(Reply::json(200, R"({"data":{"customer":null}})"));
    // A null customer is a valid answer, so with trust in place nothing remains that could fail.
    const QString outcome = failureOf(lookUp(harness->makeApi(), QStringLiteral("7")));
    if (trusted) {
        QCOMPARE(outcome, QStringLiteral("no failure"));
        QCOMPARE(harness->server.requests().size(), 1);
        return;
    }
    QVERIFY2(outcome.contains(QStringLiteral("Secure connection failed: ")), qPrintable(outcome));
    QVERIFY(harness->server.requests().isEmpty());
}

// The tests need an event loop for sockets and coroutines but no display, so QTest's main function
// without a GUI is enough. The class is declared in a source file, so the code moc generates for
// it has to be included after it.
QTEST_GUILESS_MAIN(RequestsTest)
#include "requests_test.moc"
