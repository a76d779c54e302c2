// The client's API against the real local rewards service: registration, then every customer and
// reward operation, checking what each changed in the service's database.

#include "api/api.h"
#include "failure/failure.h"
#include "platform/storage/credential_store.h"
#include "sandbox/database_reader.h"
#include "sandbox/sandbox_process.h"
#include "support/task_runner.h"
#include "support/temporary_preferences.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

namespace {

// The tests read the client's stored secret back under these names, so they must equal the ones
// the client uses.
const QString keyringService = QStringLiteral("TallyGrove");
const QString secretEntry = QStringLiteral("TallyGrove_Secret");

// Builds a new client and waits until its settings are loaded, as after a restart of the program.
// What a test sees through it was therefore stored, not just remembered by an earlier client
// object.
std::shared_ptr<API> freshApi()
{
    auto api = API::create();
    runTask(api->waitForSettings());
    return api;
}

std::optional<QString> storedSecret()
{
    return runTask(CredentialStore(keyringService).read(secretEntry));
}

// The raw 32-byte digest, not its hexadecimal form, as it is compared with the bytes in the
// database.
QByteArray sha256(const QString& text)
{
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
}

// Throws when the member is missing or not a string, so a wrong type in a reply fails the test
// instead of reading as empty text.
QString text(const Json& object, const char* member)
{
    return QString::fromStdString(object.at(member).get<std::string>());
}

// The service's error text of a failed operation; fails the test when it did not fail that way.
template <typename T>
QString serviceErrorOf(QCoro::Task<T> task)
{
    // Only ServiceError is turned into text; any other exception leaves the function and fails the
    // test. The two texts in angle brackets cannot be mistaken for an answer of the service.
    try {
        runTask(std::move(task));
    } catch (const ServiceError& error) {
        return error.message().value_or(QStringLiteral("<no message>"));
    }
    return QStringLiteral("<no failure>");
}

// Keeps the order of the reply, so comparisons check the sorting too. No list and an empty list
// give the same result.
QStringList customerIds(const std::optional<Json>& accounts)
{
    QStringList ids;
    for (const Json& entry : accounts.value_or(Json::array()))
        ids.append(text(entry, "customerid"));
    return ids;
}

std::optional<Json> entryWith(const std::optional<Json>& list, const char* member, const QString& value)
{
    // Presence is tested first because text() throws on a missing member. The entry is returned as
    // a copy, since the list iterated here may be a temporary.
    for (const Json& entry : list.value_or(Json::array())) {
        if (entry.contains(member) && text(entry, member) == value)
            return entry;
    }
    return std::nullopt;
}

} // namespace

// Qt Test runs the slots in the order they are declared, and all work on one service whose data
// they change. Later tests build on earlier ones: the restart test expects the account that
// enrollmentOpensAnAccount() opened, and the redeemable rewards must be read before
// redemptionUsesTheRewardOnce() takes one away. Keep this order when adding or moving a test.
class EndToEndTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void startLinesPointTheClientAtTheService();
    void filesAreForTheOwnerAloneAndHoldNoSecretInTheClear();
    void registrationPairedTheWorkstation();
    void wrongDashboardPasswordIsRefusedAndChangesNothing();
    void validationProbeFindsNoCustomer();
    void customerLookup_data();
    void customerLookup();
    void searchCustomer_data();
    void searchCustomer();
    void searchEntriesCarryWhatTheSearchScreenReads();
    void pointsAndCatalogue();
    void redeemableRewardsWithTheirExpiry();
    void interestingPurchasesNewestFirst();
    void unknownAccountIsAServiceError();
    void adjustPointsWritesTheLedger();
    void removingMoreThanTheBalanceIsRefused();
    void redemptionUsesTheRewardOnce();
    void enrollmentOpensAnAccount();
    void appNameIsTheBusinessName();
    void integrationCatalogue();
    void restartKeepsDataAndDashboardLogin();

private:
    // Declared first and so destroyed last, after the process object that keeps its files there.
    QTemporaryDir dataDirectory;
    std::optional<TemporaryPreferences> preferences;
    std::unique_ptr<SandboxProcess> sandbox;
    // The secret from the registration in initTestCase(). Other tests check that it is stored only
    // as a hash and survives a refused registration.
    QString workstationSecret;
};

void EndToEndTest::initTestCase()
{
    QVERIFY(dataDirectory.isValid());
    preferences.emplace();
    // A secret left by an earlier run must go first, because the client is expected to start
    // unconfigured.
    runTask(CredentialStore(keyringService).remove(secretEntry));
    sandbox = std::make_unique<SandboxProcess>(dataDirectory.filePath(QStringLiteral("service")));
    sandbox->pointClientHere();

    const auto api = freshApi();
    QVERIFY(api->unconfigured());
    QVERIFY(runTask(api->registerDesktop(QStringLiteral("Front counter"), sandbox->dashboardEmail(),
                                         sandbox->dashboardPassword())));
    // Read from the keyring and not from the client, which proves that registerDesktop() stored
    // it. An absent entry becomes an empty string and fails the next check.
    workstationSecret = storedSecret().value_or(QString());
    QVERIFY(!workstationSecret.isEmpty());
}

void EndToEndTest::cleanupTestCase()
{
    // sandbox is null when initTestCase() failed before starting the service.
    if (sandbox)
        QCOMPARE(sandbox->stop(), 0);
    runTask(CredentialStore(keyringService).remove(secretEntry));
}

void EndToEndTest::startLinesPointTheClientAtTheService()
{
    const QStringList& lines = sandbox->startLines();
    // The port is known only once the service runs, so the expected lines are put together from it
    // here.
    const QString origin = QStringLiteral("https://127.0.0.1:%1").arg(sandbox->port());
    QVERIFY(sandbox->port() > 0);
    QCOMPARE(lines.front(), QStringLiteral("Demo merchant: Tally Grove Market"));
    QVERIFY(lines.contains(QStringLiteral("Dashboard e-mail: ") + sandbox->dashboardEmail()));
    QVERIFY(
        lines.contains(QStringLiteral("export TALLYGROVE_SERVICE_URL=") + origin + QStringLiteral("/v1/")));
    QVERIFY(lines.contains(QStringLiteral("export TALLYGROVE_ENROLLMENT_URL=") + origin +
                           QStringLiteral("/app/")));
    QVERIFY(lines.contains(QStringLiteral("export TALLYGROVE_CA_FILE=") + sandbox->dataDirectory() +
                           QStringLiteral("/ca.pem")));
    // Must be the last line, after the settings a user would copy.
    QCOMPARE(lines.back(), QStringLiteral("Listening on 127.0.0.1:%1").arg(sandbox->port()));
    QVERIFY(QFile::exists(sandbox->caFile()));
    QVERIFY(sandbox->dashboardPassword().size() >= 12);
}

void EndToEndTest::filesAreForTheOwnerAloneAndHoldNoSecretInTheClear()
{
    // Reading and writing by the group or by others; the execute bits are not looked at.
    const QFileDevice::Permissions shared =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    for (const char* name : {"ca-key.pem", "server-key.pem", "demo-login.txt", "rewards.sqlite"}) {
        const QFileDevice::Permissions mode =
            QFile::permissions(sandbox->dataDirectory() + u'/' + QLatin1String(name));
        QVERIFY2(mode & QFileDevice::ReadOwner, name);
        QVERIFY2(!(mode & shared), name);
    }
    // The login file is the one place where the password is meant to be readable, which is why its
    // permissions are checked above.
    QFile login(sandbox->dataDirectory() + QStringLiteral("/demo-login.txt"));
    QVERIFY(login.open(QIODevice::ReadOnly));
    QVERIFY(login.readAll().contains(sandbox->dashboardPassword().toUtf8()));

    // The search covers the write-ahead log as well, so a value written in the clear a moment ago
    // would be found too.
    QVERIFY(!databaseFilesContain(sandbox->databaseFile(), sandbox->dashboardPassword()));
    QVERIFY(!databaseFilesContain(sandbox->databaseFile(), workstationSecret));
    for (const QString& line : sandbox->startLines())
        QVERIFY(!line.contains(workstationSecret));
}

void EndToEndTest::registrationPairedTheWorkstation()
{
    // A new client object knows of the pairing only through what the registration stored.
    const auto api = freshApi();
    QVERIFY(!api->unconfigured());
    const DatabaseReader db(sandbox->databaseFile());
    QCOMPARE(api->schema(), db.scalar(QStringLiteral("SELECT schema FROM merchant")).toString());
    const QString machine = runTask(api->machineID());
    QCOMPARE(db.scalar(QStringLiteral("SELECT description FROM workstation WHERE machine = ?"), {machine})
                 .toString(),
             QStringLiteral("Front counter"));
    // The service keeps the SHA-256 hash of the secret's text, not the secret itself.
    QCOMPARE(db.scalar(QStringLiteral("SELECT secret_hash FROM workstation WHERE machine = ?"), {machine})
                 .toByteArray(),
             sha256(workstationSecret));
}

void EndToEndTest::wrongDashboardPasswordIsRefusedAndChangesNothing()
{
    const auto api = freshApi();
    const QString schema = api->schema();
    // A wrong password and an unknown e-mail address must give the same text, so the answer does
    // not reveal whether the address exists.
    QCOMPARE(serviceErrorOf(api->registerDesktop(QStringLiteral("Back office"), sandbox->dashboardEmail(),
                                                 QStringLiteral("not-the-password"))),
             QStringLiteral("The dashboard e-mail address or password is not correct."));
    QCOMPARE(serviceErrorOf(api->registerDesktop(QStringLiteral("Back office"),
                                                 QStringLiteral("someone@example.com"),
                                                 sandbox->dashboardPassword())),
             QStringLiteral("The dashboard e-mail address or password is not correct."));
    // A refused registration must leave the old pairing whole: the stored secret and the schema
    // are unchanged, and the lookup of C1001 shows that the service still accepts them.
    QCOMPARE(storedSecret(), std::optional<QString>(workstationSecret));
    QCOMPARE(freshApi()->schema(), schema);
    QVERIFY(runTask(freshApi()->customer(QStringLiteral("C1001"))).has_value());
}

void EndToEndTest::validationProbeFindsNoCustomer()
{
    // An unknown customer is an empty result, not a ServiceError, unlike an unknown account in
    // unknownAccountIsAServiceError().
    QVERIFY(!runTask(freshApi()->customer(QStringLiteral("test_validation"))).has_value());
    // An identifier with a slash stays one value: it is not read as a further path segment.
    QVERIFY(!runTask(freshApi()->customer(QStringLiteral("C1001/limit:5"))).has_value());
}

// The expected objects are complete, so they also fix which members are left out. Bruno has no
// "email" member at all, while Chen has an empty one; a customer who is not a member has an empty
// "accountid" and 0 points.
void EndToEndTest::customerLookup_data()
{
    QTest::addColumn<QString>("customerId");
    QTest::addColumn<QString>("expected");
    QTest::newRow("member without e-mail or birthdate")
        << "C1002"
        << R"({"customerid":"C1002","accountid":"A5002","firstname":"Bruno","lastname":"Okafor",)"
           R"("phone1":"+44 20 7946 0018","phone2":"","points":80,"devices":0})";
    QTest::newRow("empty e-mail, phone only in phone2, 10 devices")
        << "C1003"
        << R"({"customerid":"C1003","accountid":"A5003","firstname":"Chen","lastname":"Wei","email":"",)"
           R"("phone1":"","phone2":"5035550177","birthdate":"1975-11-30","points":640,"devices":10})";
    QTest::newRow("not a member, no phone")
        << "C1005"
        << R"({"customerid":"C1005","accountid":"","firstname":"Emeka","lastname":"Obi",)"
           R"("email":"emeka.obi@example.net","phone1":"","phone2":"","points":0,"devices":0})";
    QTest::newRow("11 devices")
        << "C1006"
        << R"({"customerid":"C1006","accountid":"A5006","firstname":"Fatima","lastname":"Haddad",)"
           R"("email":"fatima.haddad@example.com","phone1":"5035550123","phone2":"","birthdate":"1969-02-28",)"
           R"("points":3200,"devices":11})";
    // Searching for "c1009" must return the identifier as stored, "C1009".
    QTest::newRow("identifier in other case")
        << "c1009"
        << R"({"customerid":"C1009","accountid":"","firstname":"Isabel","lastname":"Costa",)"
           R"("email":"isabel.costa@example.pt","phone1":"","phone2":"+351 21 555 0144","points":0,"devices":0})";
    QTest::newRow("letters beyond ASCII")
        << "C1015"
        << R"({"customerid":"C1015","accountid":"A5015","firstname":"Olga","lastname":"Šimková",)"
           R"("email":"olga_simkova@example.cz","phone1":"","phone2":"+420 601 555 012","points":60,"devices":1})";
}

void EndToEndTest::customerLookup()
{
    QFETCH(QString, customerId);
    QFETCH(QString, expected);
    const std::optional<Json> customer = runTask(freshApi()->customer(customerId));
    QVERIFY(customer.has_value());
    // Parsing and dumping the expected text removes differences in formatting. Json keeps its
    // members in order, so their order counts as well as their values.
    QCOMPARE(QString::fromStdString(customer->dump()),
             QString::fromStdString(Json::parse(expected.toStdString()).dump()));
}

void EndToEndTest::searchCustomer_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("customerIds");
    // Two matches, expected in this order.
    QTest::newRow("last name") << "park" << QStringList{"C1001", "C1018"};
    QTest::newRow("whole name, other case") << "ADA PARK" << QStringList{"C1001"};
    QTest::newRow("formatted phone") << "(503) 555-0142" << QStringList{"C1001"};
    // Part of a number is enough: C1015 has "+420 601 555 012" in phone2 and nothing in phone1.
    QTest::newRow("international phone in phone2") << "+420 601" << QStringList{"C1015"};
    QTest::newRow("e-mail") << "Fatima.Haddad@" << QStringList{"C1006"};
    QTest::newRow("folded letters beyond ASCII") << "GARCÍA" << QStringList{"C1013"};
    QTest::newRow("apostrophe") << "O'Brien" << QStringList{"C1012"};
    QTest::newRow("underscore is literal") << "_" << QStringList{"C1015"};
    // Used as a wildcard this would return every customer; as plain text it matches none.
    QTest::newRow("percent is literal") << "%" << QStringList{};
    QTest::newRow("blank and ampersand") << "a b&c" << QStringList{};
    // "park" alone finds two customers. An empty result shows that ";role=x" stayed part of the
    // search text and was not split off as a parameter.
    QTest::newRow("semicolon and equals") << "park;role=x" << QStringList{};
    QTest::newRow("customer identifier") << "C1020" << QStringList{"C1020"};
}

void EndToEndTest::searchCustomer()
{
    QFETCH(QString, text);
    QFETCH(QStringList, customerIds);
    // The "::" is needed because the fetched variable customerIds hides the function of the same
    // name.
    QCOMPARE(::customerIds(runTask(freshApi()->searchCustomer(text))), customerIds);
}

void EndToEndTest::searchEntriesCarryWhatTheSearchScreenReads()
{
    const std::optional<Json> accounts = runTask(freshApi()->searchCustomer(QStringLiteral("okafor")));
    QVERIFY(accounts.has_value());
    // Compared as text, so an added, missing or reordered member fails the test.
    QCOMPARE(QString::fromStdString(accounts->dump()),
             QStringLiteral(R"([{"firstname":"Bruno","lastname":"Okafor","smsphone":"+44 20 7946 0018",)"
                            R"("points":80,"customerid":"C1002"}])"));
    // Chen's phone1 is empty, so smsphone has to be filled from phone2. Bruno's entry above shows
    // phone1 in that member.
    const std::optional<Json> phone2 = runTask(freshApi()->searchCustomer(QStringLiteral("Chen")));
    QCOMPARE(text(phone2->at(0), "smsphone"), QStringLiteral("5035550177"));
}

void EndToEndTest::pointsAndCatalogue()
{
    const auto api = freshApi();
    QCOMPARE(runTask(api->points(QStringLiteral("A5002"))), qint64(80));
    QCOMPARE(runTask(api->points(QStringLiteral("A5006"))), qint64(3200));
    const Json catalogue = runTask(api->rewards());
    QCOMPARE(catalogue.size(), std::size_t(5));
    // The first entry costs 100 points, the amount redemptionUsesTheRewardOnce() later takes off
    // for a free coffee.
    QCOMPARE(QString::fromStdString(catalogue.at(0).dump()),
             QStringLiteral(R"({"reward":"Free coffee","points":100})"));
    QCOMPARE(text(catalogue.at(4), "reward"), QStringLiteral("$25 gift card"));
}

void EndToEndTest::redeemableRewardsWithTheirExpiry()
{
    const auto api = freshApi();
    const std::optional<Json> days = runTask(api->redeemable(QStringLiteral("A5003")));
    QVERIFY(days.has_value());
    // The time left is split into days and hours, here 2 days and 5 hours. Both are strings, while
    // points is a number.
    QCOMPARE(QString::fromStdString(days->dump()),
             QStringLiteral(R"([{"title":"Birthday pastry","shortbody":"Happy birthday from the bakery.",)"
                            R"("points":150,"expire_hours":"5","expire_days":"2","messageid":"M7003"}])"));
    const std::optional<Json> hours = runTask(api->redeemable(QStringLiteral("A5001")));
    // Holds only while both rewards of A5001 are unused, so this test has to run before
    // redemptionUsesTheRewardOnce().
    QCOMPARE(hours->size(), std::size_t(2));
    QCOMPARE(text(hours->at(0), "expire_hours"), QStringLiteral("5"));
    QCOMPARE(text(hours->at(0), "expire_days"), QStringLiteral("0"));
    QCOMPARE(text(hours->at(1), "expire_days"), QStringLiteral("3"));
    const std::optional<Json> lasting = runTask(api->redeemable(QStringLiteral("A5010")));
    // Zero in both members must not keep a reward out of the list.
    QCOMPARE(text(lasting->at(0), "expire_hours"), QStringLiteral("0"));
    QCOMPARE(text(lasting->at(0), "expire_days"), QStringLiteral("0"));
    // A reward that was already used is not offered again.
    const std::optional<Json> used = runTask(api->redeemable(QStringLiteral("A5016")));
    QCOMPARE(used->size(), std::size_t(1));
    QCOMPARE(text(used->at(0), "title"), QStringLiteral("$25 gift card"));
    // An account without rewards gets an empty list, not a missing one.
    QVERIFY(runTask(api->redeemable(QStringLiteral("A5007")))->empty());
}

void EndToEndTest::interestingPurchasesNewestFirst()
{
    const std::optional<Json> purchases = runTask(freshApi()->interestingPurchases(QStringLiteral("A5006")));
    QVERIFY(purchases.has_value());
    QCOMPARE(purchases->size(), std::size_t(5));
    QCOMPARE(text(purchases->at(0), "description"), QStringLiteral("Catering tray, 24 pieces"));
    // The fixed width and the trailing Z make comparing two such texts the same as comparing the
    // times.
    const QRegularExpression isoUtc(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ$"));
    // Sorts after every date of an earlier year, so the first purchase passes. The strict
    // comparison below also rejects two purchases with the same time.
    QString previous = QStringLiteral("9999");
    for (const Json& purchase : *purchases) {
        const QString finish = text(purchase, "finishdate");
        QVERIFY2(isoUtc.match(finish).hasMatch(), qPrintable(finish));
        QVERIFY(finish < previous);
        previous = finish;
    }
}

void EndToEndTest::unknownAccountIsAServiceError()
{
    QCOMPARE(serviceErrorOf(freshApi()->points(QStringLiteral("A9999"))),
             QStringLiteral("No rewards account has the identifier \"A9999\"."));
    // Customer C1005 exists but has no rewards account, so the matching number A5005 must be
    // unknown.
    QCOMPARE(serviceErrorOf(freshApi()->redeemable(QStringLiteral("A5005"))),
             QStringLiteral("No rewards account has the identifier \"A5005\"."));
}

void EndToEndTest::adjustPointsWritesTheLedger()
{
    const auto api = freshApi();
    // "+", "&", "%" and blanks have a meaning in an encoded form, and the cup lies beyond ASCII;
    // the reason must reach the ledger unchanged.
    const QString reason = QStringLiteral("Birthday bonus + 2 visits & a review: 100% ☕");
    runTask(api->adjustPoints(QStringLiteral("A5007"), 40, reason));
    // The account starts at 0, so 40 is both the change and the new balance.
    QCOMPARE(runTask(api->points(QStringLiteral("A5007"))), qint64(40));

    const DatabaseReader db(sandbox->databaseFile());
    // scalar() returns the first row, which the descending order makes the newest entry. %1 takes
    // a column or, as in the last check, a whole subquery that finds the workstation's machine.
    const QString lastEntry =
        QStringLiteral("SELECT %1 FROM ledger WHERE account_id = "
                       "(SELECT id FROM account WHERE accountid = 'A5007') ORDER BY id DESC");
    QCOMPARE(db.scalar(lastEntry.arg(QStringLiteral("points"))).toLongLong(), 40);
    QCOMPARE(db.scalar(lastEntry.arg(QStringLiteral("reason"))).toString(), reason);
    QCOMPARE(db.scalar(lastEntry.arg(QStringLiteral("balance_after"))).toLongLong(), 40);
    QCOMPARE(db.scalar(lastEntry.arg(
                           QStringLiteral("(SELECT machine FROM workstation w WHERE w.id = workstation_id)")))
                 .toString(),
             runTask(api->machineID()));
}

void EndToEndTest::removingMoreThanTheBalanceIsRefused()
{
    const auto api = freshApi();
    const DatabaseReader db(sandbox->databaseFile());
    const QString entries = QStringLiteral("SELECT COUNT(*) FROM ledger");
    const qint64 before = db.scalar(entries).toLongLong();
    // One point more than the balance is the smallest removal that must fail: with 80 points it
    // asks for -81, and the answer names 80.
    const qint64 balance = runTask(api->points(QStringLiteral("A5002")));
    QCOMPARE(serviceErrorOf(
                 api->adjustPoints(QStringLiteral("A5002"), -(balance + 1), QStringLiteral("Too much"))),
             QStringLiteral("Not enough points: the balance is %1.").arg(balance));
    QCOMPARE(runTask(api->points(QStringLiteral("A5002"))), balance);
    // An unchanged number of entries shows that the refused change left no trace in the ledger.
    QCOMPARE(db.scalar(entries).toLongLong(), before);
}

void EndToEndTest::redemptionUsesTheRewardOnce()
{
    const auto api = freshApi();
    // Looked up by title, so the test does not depend on the reward's place in the list or on its
    // identifier.
    const std::optional<Json> coffee =
        entryWith(runTask(api->redeemable(QStringLiteral("A5001"))), "title", QStringLiteral("Free coffee"));
    QVERIFY(coffee.has_value());
    const QString messageId = text(*coffee, "messageid");
    const qint64 balance = runTask(api->points(QStringLiteral("A5001")));

    // What the Adjust points screen does for a redeemable reward.
    runTask(api->markRedeemed(messageId));
    runTask(api->adjustPoints(QStringLiteral("A5001"), -coffee->at("points").get<qint64>(),
                              QStringLiteral("Redeeming: Free coffee")));

    QCOMPARE(runTask(api->points(QStringLiteral("A5001"))), balance - 100);
    QVERIFY(!entryWith(runTask(api->redeemable(QStringLiteral("A5001"))), "messageid", messageId));
    // The second attempt must fail even though the account may still have enough points.
    QCOMPARE(serviceErrorOf(api->markRedeemed(messageId)),
             QStringLiteral("This reward has already been redeemed."));
    const DatabaseReader db(sandbox->databaseFile());
    // The row stays in the table with the time of redemption and the workstation that did it; it
    // is not deleted.
    QVERIFY(!db.scalar(QStringLiteral("SELECT redeemed_at FROM message WHERE messageid = ?"), {messageId})
                 .isNull());
    QCOMPARE(
        db.scalar(QStringLiteral("SELECT w.machine FROM message m JOIN workstation w ON w.id = m.redeemed_by "
                                 "WHERE m.messageid = ?"),
                  {messageId})
            .toString(),
        runTask(api->machineID()));
}

void EndToEndTest::enrollmentOpensAnAccount()
{
    const auto api = freshApi();
    // The test needs a customer without an account, and enrolling uses that state up.
    QCOMPARE(text(*runTask(api->customer(QStringLiteral("C1004"))), "accountid"), QString());

    const Json enrollment = runTask(api->enroll(QStringLiteral("C1004")));
    const QString code = text(enrollment, "enrollpass");
    const QString secret = text(enrollment, "secret");
    const QString accountId = text(enrollment, "accountid");
    // Eight capital letters or digits without 0 and 1.
    QVERIFY2(QRegularExpression(QStringLiteral("^[A-Z2-9]{8}$")).match(code).hasMatch(), "enrollment code");
    // 32 hexadecimal digits, that is 128 bits.
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(secret).hasMatch(),
             "enrollment secret");
    QCOMPARE(accountId, QStringLiteral("A5004"));

    QCOMPARE(text(*runTask(api->customer(QStringLiteral("C1004"))), "accountid"), accountId);
    QCOMPARE(runTask(api->points(accountId)), qint64(0));
    // Enrolling again must not replace the first code and secret; the hashes checked below are
    // still those of the first enrollment.
    QCOMPARE(serviceErrorOf(api->enroll(QStringLiteral("C1004"))),
             QStringLiteral("This customer already has a rewards account."));
    QCOMPARE(serviceErrorOf(api->enroll(QStringLiteral("C9999"))),
             QStringLiteral("No customer has the identifier \"C9999\"."));

    const DatabaseReader db(sandbox->databaseFile());
    const QString ofAccount = QStringLiteral("SELECT %1 FROM enrollment WHERE account_id = "
                                             "(SELECT id FROM account WHERE accountid = ?)");
    QCOMPARE(db.scalar(ofAccount.arg(QStringLiteral("code_hash")), {accountId}).toByteArray(), sha256(code));
    // The hash is taken over the hexadecimal text as delivered, not over the 16 bytes it stands
    // for.
    QCOMPARE(db.scalar(ofAccount.arg(QStringLiteral("secret_hash")), {accountId}).toByteArray(),
             sha256(secret));
    // The code and the secret are in the reply only; neither may be found in the database files.
    QVERIFY(!databaseFilesContain(sandbox->databaseFile(), code));
    QVERIFY(!databaseFilesContain(sandbox->databaseFile(), secret));
}

void EndToEndTest::appNameIsTheBusinessName()
{
    QCOMPARE(runTask(freshApi()->appName()), sandbox->businessName());
}

void EndToEndTest::integrationCatalogue()
{
    const auto api = freshApi();
    QCOMPARE(runTask(api->integrations()),
             (QStringList{"Harbor Till", "Quillstone POS", "Maple Register", "Lantern Checkout"}));
    using Values = std::vector<std::pair<QString, QString>>;
    // Pairs are compared in order. The second system has no path for the balance, so its list
    // holds the customer identifier alone.
    QCOMPARE(runTask(api->integrationPaths(QStringLiteral("Harbor Till"))),
             (Values{{"customerid", "customer.reference_id"}, {"balance", "customer.loyalty.balance"}}));
    QCOMPARE(runTask(api->integrationPaths(QStringLiteral("Quillstone POS"))),
             (Values{{"customerid", "customers.customerCode"}}));
    QCOMPARE(serviceErrorOf(api->integrationPaths(QStringLiteral("Nowhere"))),
             QStringLiteral("The rewards service does not work with the point-of-sale system \"Nowhere\"."));
}

void EndToEndTest::restartKeepsDataAndDashboardLogin()
{
    // A5011 starts with 150 points, so 175 are expected after the restart.
    runTask(freshApi()->adjustPoints(QStringLiteral("A5011"), 25, QStringLiteral("Before the restart")));
    // Copied before the process object that supplies it is replaced.
    const QString password = sandbox->dashboardPassword();
    // The first service has to be stopped here: the assignment below destroys the old object only
    // after the new one has been built on the same directory.
    QCOMPARE(sandbox->stop(), 0);

    sandbox = std::make_unique<SandboxProcess>(sandbox->dataDirectory());
    // The client has to be pointed at the new process, whose port may differ from the old one.
    sandbox->pointClientHere();
    QCOMPARE(sandbox->dashboardPassword(), password);
    const auto api = freshApi();
    QCOMPARE(runTask(api->points(QStringLiteral("A5011"))), qint64(175));
    // This account was opened by enrollmentOpensAnAccount() and must have survived the restart.
    QCOMPARE(text(*runTask(api->customer(QStringLiteral("C1004"))), "accountid"), QStringLiteral("A5004"));
}

QTEST_GUILESS_MAIN(EndToEndTest)
#include "end_to_end_test.moc"
