/*
 * Runs the API's operations against a scripted server and checks how each reads the reply, and
 * what a registration changes. A fresh harness, already paired with an old schema and secret, is
 * set up before each row, so a value that was wrongly overwritten or wrongly kept shows up. A test
 * queues its reply first, then lets outcomeOf() run an operation by name, and finally looks at the
 * outcome text, the requests the server saw and the stored values. The registration tests go on to
 * use the same API object and a new one, since memory and storage have to agree.
 */
#include "api_harness.h"
#include "operations.h"
#include "support/locked_keyring.h"
#include "support/task_runner.h"

#include <QTest>

// How each operation judges the service's reply envelope and reads its part of "data".
class OperationsTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void envelopes_data();
    void envelopes();
    void pointsWithoutAccountSendsNothing();
    void registration_data();
    void registration();
    void registrationThatCannotBeStored_data();
    void registrationThatCannotBeStored();

private:
    // Owns the server and the paired setup; init() makes it and cleanup() drops it around each
    // row, so queued replies and recorded requests do not leak from one row into the next.
    std::unique_ptr<ApiHarness> harness;
};

namespace {

// The named operation "points" has a fixed account, so the case without one needs its own
// coroutine. The account id is taken by value and lives in the coroutine's frame.
QCoro::Task<qint64> pointsOf(std::shared_ptr<API> api, QString accountId)
{
    co_return co_await api->points(accountId);
}

} // namespace

void OperationsTest::init()
{
    harness = std::make_unique<ApiHarness>();
    // These values differ from those in the registration replies, so the tests can tell the old
    // pairing from the new one.
    harness->pair(QStringLiteral("old"), QStringLiteral("old-k3y"), QStringLiteral("f00d"));
}

void OperationsTest::cleanup()
{
    harness.reset();
}

void OperationsTest::envelopes_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("expected"); // the result as text, a failure kind, or a kind and its text

    // Puts the operation into the row's name, because names such as "error text" return for many
    // operations and a failing row has to be identifiable.
    const auto row = [](const char* operation, const char* name, const char* reply, const char* expected) {
        QTest::addRow("%s: %s", operation, name) << operation << QByteArray(reply) << expected;
    };
    row("customer", "customer", R"({"data":{"customer":{"customerid":"7"}}})", R"({"customerid":"7"})");
    row("customer", "null customer", R"({"data":{"customer":null}})", "none");
    // Null and missing both mean that there is no such customer, which is a result and not a
    // failure.
    row("customer", "no customer", R"({"data":{}})", "none");
    // For this lookup an error beside data is ignored. adjustPoints below does the opposite and
    // reports it.
    row("customer", "data wins over error", R"({"data":{},"error":{"errortext":"x"}})", "none");
    row("customer", "customer is a list", R"({"data":{"customer":[1]}})", "MalformedReply");
    row("customer", "customer is a text", R"({"data":{"customer":"7"}})", "MalformedReply");
    row("customer", "data is a list", R"({"data":[]})", "MalformedReply");
    row("customer", "error text", R"({"error":{"errortext":"Invalid secret"}})",
        "ServiceError: Exception: Invalid secret");
    // Here the error's text is read from errortext alone, so a message member leaves a bare
    // "ServiceError: Exception". rewards and registerDesktop read message instead, and ignore
    // errortext.
    row("customer", "message is not read", R"({"error":{"message":"m"}})", "ServiceError: Exception");

    row("searchCustomer", "accounts", R"({"data":{"accounts":[{"customerid":"1"}]}})",
        R"([{"customerid":"1"}])");
    // An empty list stays a list and is kept apart from a missing one, which gives "none".
    row("searchCustomer", "empty accounts", R"({"data":{"accounts":[]}})", "[]");
    row("searchCustomer", "no accounts", R"({"data":{}})", "none");
    row("searchCustomer", "accounts is an object", R"({"data":{"accounts":{}}})", "MalformedReply");
    row("searchCustomer", "error text", R"({"error":{"errortext":"Too short"}})",
        "ServiceError: Exception: Too short");

    row("points", "number", R"({"data":{"points":120}})", "120");
    row("points", "text of digits", R"({"data":{"points":"35"}})", "35");
    row("points", "signed text with blanks", R"({"data":{"points":" -7 "}})", "-7");
    // Missing or null points count as a balance of 0, whereas a value that is there but not a
    // whole number is refused, even "12.0".
    row("points", "no points", R"({"data":{}})", "0");
    row("points", "null points", R"({"data":{"points":null}})", "0");
    row("points", "decimal", R"({"data":{"points":12.5}})", "MalformedReply");
    row("points", "text with decimal point", R"({"data":{"points":"12.0"}})", "MalformedReply");
    row("points", "boolean", R"({"data":{"points":true}})", "MalformedReply");
    row("points", "error text", R"({"error":{"errortext":"No account"}})",
        "ServiceError: Exception: No account");

    row("redeemable", "rewards", R"({"data":{"rewards":[{"messageid":"m1"}]}})", R"([{"messageid":"m1"}])");
    row("redeemable", "no rewards", R"({"data":{}})", "none");
    row("redeemable", "rewards is a text", R"({"data":{"rewards":"m1"}})", "MalformedReply");

    row("rewards", "catalogue", R"({"data":[{"points":10,"reward":"Coffee"}]})",
        R"([{"points":10,"reward":"Coffee"}])");
    // The catalogue is data itself and not a member of it, so an empty object is the wrong kind
    // here, where other operations would just find nothing.
    row("rewards", "data is an object", R"({"data":{}})", "MalformedReply");
    row("rewards", "message", R"({"error":{"message":"No catalogue","errortext":"other"}})",
        "ServiceError: Exception: No catalogue");
    row("rewards", "errortext is not read", R"({"error":{"errortext":"other"}})", "ServiceError: Exception");

    row("interestingPurchases", "purchases", R"({"data":{"purchases":[{"item":"Tea"}]}})",
        R"([{"item":"Tea"}])");
    row("interestingPurchases", "no purchases", R"({"data":{"purchases":null}})", "none");
    row("interestingPurchases", "purchases is a number", R"({"data":{"purchases":5}})", "MalformedReply");

    // Success needs no data here: an object without an error is enough.
    row("adjustPoints", "empty object", "{}", "done");
    row("adjustPoints", "data", R"({"data":{}})", "done");
    row("adjustPoints", "error text", R"({"error":{"errortext":"Not enough points"}})",
        "ServiceError: Exception: Not enough points");
    // The error decides even though data is present, so a refused change is not taken for a
    // successful one.
    row("adjustPoints", "error beside data", R"({"data":{},"error":{"errortext":"Locked"}})",
        "ServiceError: Exception: Locked");
    row("adjustPoints", "message is not read", R"({"error":{"message":"m"}})", "ServiceError: Exception");
    // A reply that cannot be understood does not show whether the points were changed. It is
    // therefore an unknown outcome, where a lookup would report MalformedReply.
    row("adjustPoints", "error is a text", R"({"error":"x"})", "UnknownOutcomeError");
    row("adjustPoints", "top level is a list", "[]", "UnknownOutcomeError");

    row("markRedeemed", "data", R"({"data":{}})", "done");
    // Only the presence of data is checked, not its kind; without it, as in the next row, the
    // outcome is unknown.
    row("markRedeemed", "data of any kind", R"({"data":"ok"})", "done");
    row("markRedeemed", "no data", "{}", "UnknownOutcomeError");
    row("markRedeemed", "error text", R"({"error":{"errortext":"Used"}})", "ServiceError: Exception: Used");

    row("enroll", "enrolment", R"({"data":{"enroll":{"enrollpass":"123","secret":"es","accountid":"a"}}})",
        R"({"enrollpass":"123","secret":"es","accountid":"a"})");
    // The customer may have been enrolled although the reply lacks the enrolment, so this is not
    // reported as "none".
    row("enroll", "no enrolment", R"({"data":{}})", "UnknownOutcomeError");
    row("enroll", "enrolment is a list", R"({"data":{"enroll":[]}})", "UnknownOutcomeError");
    row("enroll", "error text", R"({"error":{"errortext":"Enrolled"}})", "ServiceError: Exception: Enrolled");

    row("appName", "name", R"({"data":{"app_name":"Grove Café"}})", "Grove Café");
    // A number is accepted as a name and written as text, while an object is refused.
    row("appName", "number", R"({"data":{"app_name":42}})", "42");
    row("appName", "no name", R"({"data":{}})", "");
    row("appName", "name is an object", R"({"data":{"app_name":{}}})", "MalformedReply");
    row("appName", "error text", R"({"error":{"errortext":"Unknown"}})", "ServiceError: Exception: Unknown");

    row("registerDesktop", "paired", R"({"data":{"schema":"acme","secret":"new"}})", "true");
    // A schema may arrive as a number; registration() checks that it is then stored as the text
    // "42".
    row("registerDesktop", "numeric schema", R"({"data":{"schema":42,"secret":"new"}})", "true");
    // An empty, missing or null part means not paired, which is the result false. A part of the
    // wrong kind, such as the boolean below, leaves the outcome unknown instead.
    row("registerDesktop", "empty secret", R"({"data":{"schema":"acme","secret":""}})", "false");
    row("registerDesktop", "no secret", R"({"data":{"schema":"acme"}})", "false");
    row("registerDesktop", "null schema", R"({"data":{"schema":null,"secret":"new"}})", "false");
    row("registerDesktop", "no data", "{}", "UnknownOutcomeError");
    row("registerDesktop", "schema is a boolean", R"({"data":{"schema":true,"secret":"new"}})",
        "UnknownOutcomeError");
    row("registerDesktop", "message", R"({"error":{"message":"Wrong password","errortext":"x"}})",
        "ServiceError: Exception: Wrong password");

    row("integrations", "systems", R"({"data":{"systems":["Harbor Till","Quillstone"]}})",
        "[Harbor Till|Quillstone]");
    row("integrations", "no systems", R"({"data":{}})", "[]");
    // A systems member that is not a list counts as no systems, but a list with a wrong entry is
    // refused as a whole rather than shortened.
    row("integrations", "systems is a text", R"({"data":{"systems":"Harbor Till"}})", "[]");
    row("integrations", "a system is a number", R"({"data":{"systems":["Harbor Till",1]}})",
        "MalformedReply");
    row("integrations", "error text", R"({"error":{"errortext":"Off"}})", "ServiceError: Exception: Off");

    // Values that are not texts are written out, so null becomes the word null. The order is that
    // of the reply: sorting by name would put balance first.
    row("integrationPaths", "members in order",
        R"({"data":{"customerid":"cust_field","balance":7,"extra":null,"on":true}})",
        "customerid=cust_field|balance=7|extra=null|on=true");
    row("integrationPaths", "empty", R"({"data":{}})", "");
    row("integrationPaths", "data is a list", R"({"data":[]})", "MalformedReply");
    row("integrationPaths", "error text", R"({"error":{"errortext":"Unknown system"}})",
        "ServiceError: Exception: Unknown system");
}

void OperationsTest::envelopes()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, reply);
    QFETCH(QString, expected);
    // Queued before the call, because the operation runs to its end inside outcomeOf() and the
    // server needs the reply by then.
    harness->server.enqueue(Reply::json(200, reply));
    const QString outcome = outcomeOf(operation, harness->makeApi());
    QVERIFY2(outcomeMatches(outcome, expected), qPrintable(outcome));
    // A failure must not lead to a second request: whatever the reply was, the server has seen
    // exactly one.
    QCOMPARE(harness->server.requests().size(), 1);
}

void OperationsTest::pointsWithoutAccountSendsNothing()
{
    // With no account the answer is 0 without asking. No reply is queued, and the connection count
    // proves that the server was not even contacted.
    QCOMPARE(runTask(pointsOf(harness->makeApi(), QString())), qint64(0));
    QCOMPARE(harness->server.connections(), 0);
}

void OperationsTest::registration_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("schema"); // stored afterwards, and the object's
    QTest::addColumn<QString>("secret"); // stored afterwards, and sent by the object's next request
    // True just for the row whose reply held no usable secret. A refusal with an error leaves the
    // object configured.
    QTest::addColumn<bool>("unconfigured");

    QTest::newRow("paired") << QByteArray(R"({"data":{"schema":"acme","secret":"n3w"}})") << "true"
                            << "acme"
                            << "n3w" << false;
    QTest::newRow("numeric schema") << QByteArray(R"({"data":{"schema":42,"secret":"n3w"}})") << "true"
                                    << "42"
                                    << "n3w" << false;
    // The service answers but gives no usable pairing: the result is false, the object calls
    // itself unconfigured, and yet the old schema and secret stay stored and in use.
    QTest::newRow("empty secret") << QByteArray(R"({"data":{"schema":"acme","secret":""}})") << "false"
                                  << "old"
                                  << "old-k3y" << true;
    QTest::newRow("refused") << QByteArray(R"({"error":{"message":"Wrong password"}})")
                             << "ServiceError: Exception: Wrong password"
                             << "old"
                             << "old-k3y" << false;
}

// What a registration leaves stored and in the object that made it.
void OperationsTest::registration()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, outcome);
    QFETCH(QString, schema);
    QFETCH(QString, secret);
    QFETCH(bool, unconfigured);
    const auto api = harness->makeApi();
    harness->server.enqueue(Reply::json(200, reply));
    // The same object is used for the rest of the test, since its state after the registration is
    // part of what is checked.
    QCOMPARE(outcomeOf(QStringLiteral("registerDesktop"), api), outcome);
    QCOMPARE(api->unconfigured(), unconfigured);
    QCOMPARE(ApiHarness::preference(QStringLiteral("TallyGrove_Schema")), std::optional<QString>(schema));
    QCOMPARE(ApiHarness::storedSecret(), std::optional<QString>(secret));
    // The machine id belongs to the installation and not to the pairing, so it stays the same on
    // all rows.
    QCOMPARE(ApiHarness::preference(QStringLiteral("TallyGrove_machineID")),
             std::optional<QString>(QStringLiteral("f00d")));

    // A second request shows which pairing the object really uses. For "paired" its target starts
    // with /v1/customer/xSx:acme/id: and for "refused" with /v1/customer/xSx:old/id:.
    harness->server.enqueue(Reply::json(200, R"({"data":{}})"));
    QCOMPARE(outcomeOf(QStringLiteral("customer"), api), QStringLiteral("none"));
    QVERIFY(
        harness->server.requests().at(1).target.startsWith("/v1/customer/xSx:" + schema.toUtf8() + "/id:"));
    // Index 1 is this second request, as index 0 was the registration. The semicolons on both
    // sides make the whole secret match and not just a part of a longer one.
    QVERIFY(harness->server.requests().at(1).query().contains(";secret=" + secret.toUtf8() + ";"));
    // A new object reads the schema from storage, so this also checks that what was written can be
    // read back.
    QCOMPARE(harness->makeApi()->schema(), schema);
}

void OperationsTest::registrationThatCannotBeStored_data()
{
    QTest::addColumn<bool>("keyringLocked"); // otherwise the preferences cannot be written
    QTest::newRow("preferences") << false;
    QTest::newRow("keyring") << true;
}

// A registration whose schema or secret cannot be stored leaves the store, the keychain and the object
// as they were, and says so.
void OperationsTest::registrationThatCannotBeStored()
{
    QFETCH(bool, keyringLocked);
    const auto api = harness->makeApi();
    // The service accepts the pairing, so the failure that follows comes from storing it on this
    // side.
    harness->server.enqueue(Reply::json(200, R"({"data":{"schema":"acme","secret":"n3w"}})"));
    {
        // The optional takes the lock on the keyring row only and gives it up at the closing
        // brace, before the stored secret is read below.
        std::optional<LockedKeyring> locked;
        if (keyringLocked)
            locked.emplace();
        // One of the two places fails on each row, never both, so each row shows that a failure in
        // one also leaves the other as it was.
        harness->blockPreferenceWrites(!keyringLocked);
        QVERIFY(
            outcomeOf(QStringLiteral("registerDesktop"), api).startsWith(QStringLiteral("StorageError: ")));
    }
    QCOMPARE(ApiHarness::preference(QStringLiteral("TallyGrove_Schema")),
             std::optional<QString>(QStringLiteral("old")));
    QCOMPARE(ApiHarness::storedSecret(), std::optional<QString>(QStringLiteral("old-k3y")));
    QCOMPARE(api->schema(), QStringLiteral("old"));
    // A failed store is not the same as a reply without a secret: the old pairing is intact, so
    // the object still counts as configured.
    QVERIFY(!api->unconfigured());

    // With writing possible again, a fresh object must still find the old schema; a new one that
    // had merely been held back would show up here.
    harness->blockPreferenceWrites(false);
    QCOMPARE(harness->makeApi()->schema(), QStringLiteral("old"));
}

// Supplies a main() with an event loop's core application but no GUI; the .moc include that
// follows belongs to the Q_OBJECT class above.
QTEST_GUILESS_MAIN(OperationsTest)
#include "operations_test.moc"
