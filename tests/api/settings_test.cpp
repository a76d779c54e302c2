/*
 * Exercises the locally stored state behind API by running its coroutines to completion with
 * runTask and then comparing the returned text with what the preferences and the keyring hold.
 * Tests seed or inspect those stores through ApiHarness, create an API object, and often create a
 * second one to show that a result was stored and not merely remembered. Table-driven tests carry
 * method or operation names as text, which getter(), setter() or outcomeOf() turn into calls.
 * Failure tests make a store unusable, check what still works and what was sent to the harness
 * server, then restore the store and continue, mostly with the same object.
 */
#include "failure/failure.h"
#include "api_harness.h"
#include "operations.h"
#include "platform/storage/preferences_store.h"
#include "support/locked_keyring.h"
#include "support/task_runner.h"

#include <QRegularExpression>
#include <QSettings>
#include <QTest>

// The local side of API: stored settings, the shared secret, the machine identifier, log-out.
class SettingsTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds these slots by name: init() and cleanup() surround each test run, including
    // each data row, and a slot ending in _data supplies the rows for the test of the same name
    // without that suffix.
    void init();
    void cleanup();
    void defaults_data();
    void defaults();
    void settersWriteTheirKeys_data();
    void settersWriteTheirKeys();
    void storedTextsComeBackUnchanged();
    void machineIdentifierIsGeneratedOnce();
    void emptyMachineIdentifierIsReplaced();
    void concurrentCallersShareOneIdentifier();
    void pairingState_data();
    void pairingState();
    void legacySecretMovesToKeyring();
    void legacySecretLeftBehindIsRemoved();
    void legacySecretThatCannotBeRemoved();
    void logoutKeepsOtherSettings();
    void logoutThatCannotBeStored();
    void failedLoadFailsOnlyWhatNeedsIt_data();
    void failedLoadFailsOnlyWhatNeedsIt();
    void keyringLockedAtLogin_data();
    void keyringLockedAtLogin();

private:
    // One SettingsTest object serves all the tests, so per-test state lives here and is rebuilt by
    // init().
    std::unique_ptr<ApiHarness> harness;
};

namespace {

// Turns a row's method name into a call. The parameters are taken by value because the coroutine
// can outlive the caller's temporaries, such as the pointer returned by makeApi(); the copies live
// in the coroutine frame.
QCoro::Task<QString> getter(std::shared_ptr<API> api, QString name)
{
    if (name == u"machineIDReg")
        co_return co_await api->machineIDReg();
    if (name == u"paymentEnabled")
        co_return co_await api->paymentEnabled();
    if (name == u"posIntegration")
        co_return co_await api->posIntegration();
    if (name == u"selectedPrinterId")
        co_return co_await api->selectedPrinterId();
    if (name == u"selectedPrinterType")
        co_return co_await api->selectedPrinterType();
    // Reached for a misspelled row name: the exception comes out of the task when it is awaited,
    // so the row fails instead of passing unnoticed.
    throw std::invalid_argument("unknown getter");
}

// Counterpart of getter() for writing, with parameters by value for the same reason.
// setSelectedPrinter takes two values, so the second is derived with a "-type" suffix; this lets
// the test tell the two stored keys apart.
QCoro::Task<> setter(std::shared_ptr<API> api, QString name, QString value)
{
    if (name == u"setMachineIDReg")
        co_await api->setMachineIDReg(value);
    else if (name == u"setPaymentEnabled")
        co_await api->setPaymentEnabled(value);
    else if (name == u"setPosIntegration")
        co_await api->setPosIntegration(value);
    else if (name == u"setSystemDescription")
        co_await api->setSystemDescription(value);
    else if (name == u"setIntegrationCustomerID")
        co_await api->setIntegrationCustomerID(value);
    else if (name == u"setIntegrationBalance")
        co_await api->setIntegrationBalance(value);
    else if (name == u"setSelectedPrinter")
        co_await api->setSelectedPrinter(value, value + QStringLiteral("-type"));
    else
        throw std::invalid_argument("unknown setter");
}

bool isMachineIdentifier(const QString& text)
{
    // Exactly 64 lowercase hexadecimal digits. Short identifiers such as "f00d", seeded by some
    // tests, would not match, so this check is for generated ones. Being static, the pattern is
    // built once.
    static const QRegularExpression form(QStringLiteral("^[0-9a-f]{64}$"));
    return form.match(text).hasMatch();
}

} // namespace

void SettingsTest::init()
{
    harness = std::make_unique<ApiHarness>();
}

void SettingsTest::cleanup()
{
    // Runs even when a failed check has left the test early. Without it, the assignment in init()
    // would construct the next harness before destroying the previous one, and their setup and
    // teardown would overlap.
    harness.reset();
}

void SettingsTest::defaults_data()
{
    QTest::addColumn<QString>("getter");
    QTest::addColumn<QString>("expected");

    // The getters return text, so the default is the word "false" and not a boolean.
    QTest::newRow("machineIDReg") << "machineIDReg"
                                  << "false";
    QTest::newRow("paymentEnabled") << "paymentEnabled"
                                    << "false";
    QTest::newRow("posIntegration") << "posIntegration"
                                    << "None";
    QTest::newRow("selectedPrinterId") << "selectedPrinterId"
                                       << "";
    QTest::newRow("selectedPrinterType") << "selectedPrinterType"
                                         << "";
}

void SettingsTest::defaults()
{
    QFETCH(QString, getter);
    QFETCH(QString, expected);
    // The fetched variable getter hides the function of that name; the leading :: reaches the
    // function.
    QCOMPARE(runTask(::getter(harness->makeApi(), getter)), expected);
}

void SettingsTest::settersWriteTheirKeys_data()
{
    QTest::addColumn<QString>("setter");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("getter"); // reads the key back through a new API object, when one exists

    QTest::newRow("machine identifier") << "setMachineIDReg"
                                        << "TallyGrove_machineID"
                                        << "machineIDReg";
    QTest::newRow("payments") << "setPaymentEnabled"
                              << "TallyGrove_paymentEnabled"
                              << "paymentEnabled";
    QTest::newRow("integration") << "setPosIntegration"
                                 << "TallyGrove_posIntegration"
                                 << "posIntegration";
    // An empty getter column means there is no read-back through API for this row, and only the
    // stored key is compared.
    QTest::newRow("description") << "setSystemDescription"
                                 << "TallyGrove_systemDescription"
                                 << "";
    QTest::newRow("customer field") << "setIntegrationCustomerID"
                                    << "TallyGrove_IntegrationCustomerID"
                                    << "";
    QTest::newRow("balance field") << "setIntegrationBalance"
                                   << "TallyGrove_IntegrationBalance"
                                   << "";
    // This setter writes two keys, but the row can name only one; the test body checks the printer
    // type separately.
    QTest::newRow("printer") << "setSelectedPrinter"
                             << "TallyGrove_selectedPrinterId"
                             << "selectedPrinterId";
}

void SettingsTest::settersWriteTheirKeys()
{
    QFETCH(QString, setter);
    QFETCH(QString, key);
    QFETCH(QString, getter);
    // Gives each row its own text, for example "value of setPaymentEnabled", which differs from
    // every default. It also shows that the setters store text without restricting it to expected
    // words.
    const QString value = QStringLiteral("value of ") + setter;
    runTask(::setter(harness->makeApi(), setter, value));
    // Looks into the store directly. A round trip through API alone would also succeed if setter
    // and getter agreed on a wrong key.
    QCOMPARE(ApiHarness::preference(key), std::optional<QString>(value));
    // The new API object has no memory of the write, so the value has to come from storage.
    if (!getter.isEmpty())
        QCOMPARE(runTask(::getter(harness->makeApi(), getter)), value);
    // For this row the expected type is "value of setSelectedPrinter-type", checked both in the
    // store and through a new object.
    if (setter == u"setSelectedPrinter") {
        QCOMPARE(ApiHarness::preference(QStringLiteral("TallyGrove_selectedPrinterType")),
                 std::optional<QString>(value + QStringLiteral("-type")));
        QCOMPARE(runTask(::getter(harness->makeApi(), QStringLiteral("selectedPrinterType"))),
                 value + QStringLiteral("-type"));
    }
}

// Only exactly "true" means yes, so any stored text must reach the caller as it is.
void SettingsTest::storedTextsComeBackUnchanged()
{
    // The capitals and the trailing space would be lost if the getter trimmed or normalised the
    // text.
    ApiHarness::setPreference(QStringLiteral("TallyGrove_paymentEnabled"), QStringLiteral("TRUE "));
    // A stored empty text is not the same as a missing key: the getter must return it as empty and
    // not fall back to the default "None".
    ApiHarness::setPreference(QStringLiteral("TallyGrove_posIntegration"), QString());
    const auto api = harness->makeApi();
    QCOMPARE(runTask(api->paymentEnabled()), QStringLiteral("TRUE "));
    QCOMPARE(runTask(api->posIntegration()), QString());
}

void SettingsTest::machineIdentifierIsGeneratedOnce()
{
    const auto api = harness->makeApi();
    // Has to come before the first machineID() call: it shows that machineIDReg() only reports the
    // stored state and does not create an identifier.
    QCOMPARE(runTask(api->machineIDReg()), QStringLiteral("false"));
    const QString identifier = runTask(api->machineID());
    QVERIFY2(isMachineIdentifier(identifier), qPrintable(identifier));
    // From here on both methods, a second call and a new object must agree with the first result;
    // a regenerated identifier would differ.
    QCOMPARE(runTask(api->machineIDReg()), identifier);
    QCOMPARE(runTask(api->machineID()), identifier);
    QCOMPARE(runTask(harness->makeApi()->machineID()), identifier);
    QCOMPARE(ApiHarness::preference(QStringLiteral("TallyGrove_machineID")),
             std::optional<QString>(identifier));
}

void SettingsTest::emptyMachineIdentifierIsReplaced()
{
    // Here the key exists but is empty. machineIDReg() reports that as it is, while machineID()
    // treats it as no identifier, generates one and makes it visible to machineIDReg().
    ApiHarness::setPreference(QStringLiteral("TallyGrove_machineID"), QString());
    const auto api = harness->makeApi();
    QCOMPARE(runTask(api->machineIDReg()), QString());
    const QString identifier = runTask(api->machineID());
    QVERIFY2(isMachineIdentifier(identifier), qPrintable(identifier));
    QCOMPARE(runTask(api->machineIDReg()), identifier);
}

// Calls made before any settings load has ended, from two objects, all receive one identifier.
void SettingsTest::concurrentCallersShareOneIdentifier()
{
    // Nothing waits for the settings between creating the objects and calling them, which is what
    // lets the calls overlap with the loads.
    const auto first = API::create();
    const auto second = API::create();
    // All three calls are made before the first is run to its end. The tasks a and c share one
    // object, while b comes from another, so agreement is needed both within an object and between
    // objects.
    auto a = first->machineID();
    auto b = second->machineID();
    auto c = first->machineID();
    // A QCoro task can be moved but not copied, so it is handed over to runTask.
    const QString identifier = runTask(std::move(a));
    QVERIFY(isMachineIdentifier(identifier));
    QCOMPARE(runTask(std::move(b)), identifier);
    QCOMPARE(runTask(std::move(c)), identifier);
    // The stored value must be the one handed out; otherwise the next start would report a
    // different identifier.
    QCOMPARE(ApiHarness::preference(QStringLiteral("TallyGrove_machineID")),
             std::optional<QString>(identifier));
}

void SettingsTest::pairingState_data()
{
    QTest::addColumn<QString>("schema"); // "<absent>": not stored
    QTest::addColumn<QString>("secret"); // in the keyring; "<absent>": no entry
    QTest::addColumn<bool>("unconfigured");

    QTest::newRow("fresh installation") << "<absent>"
                                        << "<absent>" << true;
    QTest::newRow("schema only") << "acme"
                                 << "<absent>" << true;
    QTest::newRow("secret only") << "<absent>"
                                 << "k3y" << true;
    // Present but empty counts as not paired, just like a missing entry; the next row says the
    // same for the secret.
    QTest::newRow("empty schema") << ""
                                  << "k3y" << true;
    QTest::newRow("empty secret") << "acme"
                                  << "" << true;
    QTest::newRow("paired") << "acme"
                            << "k3y" << false;
}

void SettingsTest::pairingState()
{
    QFETCH(QString, schema);
    QFETCH(QString, secret);
    QFETCH(bool, unconfigured);
    // A marker is needed because an empty column already means "stored as empty". With "<absent>"
    // the key is not written at all.
    const QString absent = QStringLiteral("<absent>");
    if (schema != absent)
        ApiHarness::setPreference(QStringLiteral("TallyGrove_Schema"), schema);
    if (secret != absent)
        ApiHarness::storeSecret(secret);
    const auto api = harness->makeApi();
    QCOMPARE(api->unconfigured(), unconfigured);
    // schema() reports what is stored even when the pairing is incomplete: the row "schema only"
    // expects "acme" together with unconfigured() being true.
    QCOMPARE(api->schema(), schema == absent ? QString() : schema);
}

// An earlier installation kept the secret among the preferences.
void SettingsTest::legacySecretMovesToKeyring()
{
    ApiHarness::setPreference(QStringLiteral("TallyGrove_Schema"), QStringLiteral("acme"));
    ApiHarness::setPreference(QStringLiteral("TallyGrove_Secret"), QStringLiteral("old-k3y"));
    const auto api = harness->makeApi();
    QVERIFY(!api->unconfigured());
    QCOMPARE(ApiHarness::storedSecret(), std::optional<QString>(QStringLiteral("old-k3y")));
    QVERIFY(!ApiHarness::preference(QStringLiteral("TallyGrove_Secret")));

    // A real request shows that the moved secret is also the one in use, not only the one stored.
    // The reply has to be queued before the call that consumes it.
    harness->server.enqueue(Reply::json(200, R"({"data":{}})"));
    runTask(api->customer(QStringLiteral("test_validation")));
    // The closing semicolon ends the value, so a longer secret that merely begins with "old-k3y"
    // would not match.
    QVERIFY(harness->server.requests().at(0).query().contains("secret=old-k3y;"));
    // The copy in the preferences is gone by now, so this object can be configured only from the
    // keyring.
    QVERIFY(!harness->makeApi()->unconfigured());
}

// A move that stopped after the keychain write (the process ended, or the removal failed) left the
// secret in the clear as well: the next load removes that copy.
void SettingsTest::legacySecretLeftBehindIsRemoved()
{
    harness->pair(QStringLiteral("acme"), QStringLiteral("k3y"), QStringLiteral("f00d"));
    // Recreates the interrupted state: the same secret in both places.
    ApiHarness::setPreference(QStringLiteral("TallyGrove_Secret"), QStringLiteral("k3y"));
    const auto api = harness->makeApi();
    QVERIFY(!api->unconfigured());
    QVERIFY(!ApiHarness::preference(QStringLiteral("TallyGrove_Secret")));
    QCOMPARE(ApiHarness::storedSecret(), std::optional<QString>(QStringLiteral("k3y")));
}

// The load that cannot remove the copy in the clear fails; the secret is safe in the keychain, and
// the next load, once the preferences can be written, removes the copy.
void SettingsTest::legacySecretThatCannotBeRemoved()
{
    ApiHarness::setPreference(QStringLiteral("TallyGrove_Schema"), QStringLiteral("acme"));
    ApiHarness::setPreference(QStringLiteral("TallyGrove_Secret"), QStringLiteral("old-k3y"));
    // Blocked only after the two values above are written, since seeding them needs a writable
    // store.
    harness->blockPreferenceWrites(true);
    QVERIFY_THROWS_EXCEPTION(StorageError, runTask(API::create()->waitForSettings()));
    // The load failed, yet the keyring already holds the secret: it is written there before the
    // copy in the preferences is removed, so a failure between the two steps loses nothing.
    QCOMPARE(ApiHarness::storedSecret(), std::optional<QString>(QStringLiteral("old-k3y")));

    harness->blockPreferenceWrites(false);
    const auto api = harness->makeApi();
    QVERIFY(!api->unconfigured());
    QVERIFY(!ApiHarness::preference(QStringLiteral("TallyGrove_Secret")));
    // Asks the preferences file through a QSettings of its own, in addition to the harness's view
    // of the store.
    QVERIFY(!QSettings(harness->preferencesFile(), QSettings::IniFormat)
                 .contains(QStringLiteral("TallyGrove_Secret")));
}

void SettingsTest::logoutKeepsOtherSettings()
{
    harness->pair(QStringLiteral("acme"), QStringLiteral("k3y"), QString(64, u'a'));
    // Adds a copy with a different value from the keyring's "k3y". Its absence is checked only
    // after log-out, so the test does not tell whether the load or the log-out removed it.
    ApiHarness::setPreference(QStringLiteral("TallyGrove_Secret"), QStringLiteral("leftover"));
    const QStringList kept{"TallyGrove_paymentEnabled", "TallyGrove_posIntegration",
                           "TallyGrove_selectedPrinterId", "TallyGrove_selectedPrinterType",
                           "TallyGrove_systemDescription"};
    // Each value contains its own key, so values swapped between keys would be noticed as well as
    // lost ones.
    for (const QString& key : kept)
        ApiHarness::setPreference(key, key + QStringLiteral(" value"));
    const auto api = harness->makeApi();
    QVERIFY(!api->unconfigured());

    runTask(api->logout());
    // Log-out must take effect in the object at once, without a new load; the last line of the
    // test then repeats the check on a new object.
    QVERIFY(api->unconfigured());
    QCOMPARE(api->schema(), QString());
    QVERIFY(!ApiHarness::storedSecret());
    QVERIFY(!ApiHarness::preference(QStringLiteral("TallyGrove_Secret")));
    QVERIFY(!ApiHarness::preference(QStringLiteral("TallyGrove_Schema")));
    // The identifier belongs to the machine and not to the pairing, so it outlives the log-out.
    QCOMPARE(ApiHarness::preference(QStringLiteral("TallyGrove_machineID")),
             std::optional<QString>(QString(64, u'a')));
    for (const QString& key : kept)
        QCOMPARE(ApiHarness::preference(key), std::optional<QString>(key + QStringLiteral(" value")));
    QVERIFY(harness->makeApi()->unconfigured());
}

// A log-out that cannot be stored changes nothing, in the store or in the object, and says so.
void SettingsTest::logoutThatCannotBeStored()
{
    harness->pair(QStringLiteral("acme"), QStringLiteral("k3y"), QStringLiteral("f00d"));
    // Created while the preferences are still writable, so that the failure below comes from the
    // log-out and not from the load.
    const auto api = harness->makeApi();
    harness->blockPreferenceWrites(true);
    QVERIFY_THROWS_EXCEPTION(StorageError, runTask(api->logout()));
    QVERIFY(!api->unconfigured());
    QCOMPARE(api->schema(), QStringLiteral("acme"));
    // The pairing is spread over two stores. If the secret were gone while the schema stayed, the
    // installation would be left half paired, so both must be intact after the failure.
    QCOMPARE(ApiHarness::storedSecret(), std::optional<QString>(QStringLiteral("k3y")));
    QCOMPARE(ApiHarness::preference(QStringLiteral("TallyGrove_Schema")),
             std::optional<QString>(QStringLiteral("acme")));

    harness->blockPreferenceWrites(false);
    harness->server.enqueue(Reply::json(200, R"({"data":{}})"));
    // The object goes on sending the old secret after the failed log-out, which shows that its
    // state in memory was kept too.
    runTask(api->customer(QStringLiteral("7")));
    QVERIFY(harness->server.requests().at(0).query().contains("secret=k3y;"));
    QVERIFY(!harness->makeApi()->unconfigured());
    // The same object can log out again once writing works; the earlier failure is not remembered.
    runTask(api->logout());
    QVERIFY(api->unconfigured());
    QVERIFY(harness->makeApi()->unconfigured());
}

void SettingsTest::failedLoadFailsOnlyWhatNeedsIt_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("reply"); // to the operation once the settings can be read
    QTest::addColumn<QString>("outcome");  // then

    // The last column is the text outcomeOf() gives for the operation: for "points", the reply
    // {"data":{"points":4}} becomes "4".
    QTest::newRow("customer") << "customer" << QByteArray(R"({"data":{}})") << "none";
    QTest::newRow("searchCustomer") << "searchCustomer" << QByteArray(R"({"data":{"accounts":[]}})") << "[]";
    QTest::newRow("points") << "points" << QByteArray(R"({"data":{"points":4}})") << "4";
    QTest::newRow("rewards") << "rewards" << QByteArray(R"({"data":[]})") << "[]";
    QTest::newRow("adjustPoints") << "adjustPoints" << QByteArray("{}") << "done";
    QTest::newRow("appName") << "appName" << QByteArray(R"({"data":{"app_name":"Tea"}})") << "Tea";
    QTest::newRow("registerDesktop") << "registerDesktop"
                                     << QByteArray(R"({"data":{"schema":"s","secret":"k"}})") << "true";
}

// Without a preferences store the settings load fails. An operation that needs no stored value still
// works; the others fail with that failure and send nothing; once the store is back, the next
// operation loads the settings again and works.
void SettingsTest::failedLoadFailsOnlyWhatNeedsIt()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, reply);
    QFETCH(QString, outcome);
    // Taken away before the object is created, so that its first load already finds no store.
    PreferencesStore::install(nullptr);
    // Creating the object does not throw; the failure appears in the tasks that depend on the
    // settings.
    const auto api = API::create();
    QVERIFY_THROWS_EXCEPTION(StorageError, runTask(api->waitForSettings()));
    QVERIFY_THROWS_EXCEPTION(StorageError, runTask(api->machineID()));
    QVERIFY_THROWS_EXCEPTION(StorageError, runTask(api->logout()));
    QCOMPARE(outcomeOf(operation, api), QStringLiteral("StorageError: No preferences store is available"));
    // Must be checked before the next call, which does reach the server.
    QVERIFY(harness->server.requests().isEmpty());
    // integrations is the operation that needs no stored value, so it succeeds with the store
    // still missing. It becomes request 0.
    harness->server.enqueue(Reply::json(200, R"({"data":{"systems":["Square"]}})"));
    QCOMPARE(outcomeOf(QStringLiteral("integrations"), api), QStringLiteral("[Square]"));

    // Named, so that it lives until the end of the test, and created before pair(), which needs a
    // store to write to.
    const TemporaryPreferences restored;
    harness->pair(QStringLiteral("acme"), QStringLiteral("k3y"), QStringLiteral("f00d"));
    harness->server.enqueue(Reply::json(200, reply));
    // Uses the object whose load failed earlier. A failed load must therefore not be kept as the
    // final result; the operation starts another one.
    QCOMPARE(outcomeOf(operation, api), outcome);
    // One request from integrations and one from this operation; the failed attempts and the
    // repeated load add none.
    QCOMPARE(harness->server.requests().size(), 2);
    // The other operations must carry the restored pairing, some through the schema in the target
    // and some through the secret in the body. registerDesktop is left out because it obtains a
    // pairing instead of using one.
    if (operation != u"registerDesktop")
        QVERIFY(harness->server.requests().at(1).target.contains("acme") ||
                harness->server.requests().at(1).body.contains("secret=k3y&"));
    QVERIFY(!api->unconfigured());
}

void SettingsTest::keyringLockedAtLogin_data()
{
    QTest::addColumn<QString>("operation"); // once the keyring is open
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("secret"); // sent by the next request

    // The load is repeated by the operation itself, so the old secret moves to the keyring and is
    // sent.
    QTest::newRow("customer") << "customer" << QByteArray(R"({"data":{}})") << "none"
                              << "old-k3y";
    // Registration supplies a new secret while the old one still lies in the preferences. The
    // schema stays "acme", so the secret alone shows which pairing won.
    QTest::newRow("registerDesktop") << "registerDesktop"
                                     << QByteArray(R"({"data":{"schema":"acme","secret":"n3w"}})") << "true"
                                     << "n3w";
}

// The keyring is still locked at login, so the secret an earlier installation kept among the
// preferences cannot move into it and the settings load fails. What needs no secret works meanwhile;
// what sends it fails and sends nothing; once the keyring is open, the same object loads again (or
// registers) and works.
void SettingsTest::keyringLockedAtLogin()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, reply);
    QFETCH(QString, outcome);
    QFETCH(QString, secret);
    ApiHarness::setPreference(QStringLiteral("TallyGrove_Schema"), QStringLiteral("acme"));
    ApiHarness::setPreference(QStringLiteral("TallyGrove_Secret"), QStringLiteral("old-k3y"));
    ApiHarness::setPreference(QStringLiteral("TallyGrove_paymentEnabled"), QStringLiteral("true"));
    // Declared outside the block so that the same object is used after the keyring has been
    // unlocked.
    std::shared_ptr<API> api;
    {
        // The lock lasts until the closing brace, so everything in this block runs against a
        // locked keyring.
        const LockedKeyring locked;
        api = API::create();
        QVERIFY_THROWS_EXCEPTION(StorageError, runTask(api->waitForSettings()));
        // The load as a whole has failed, but the preferences themselves are readable, so values
        // that live there are still served.
        QCOMPARE(runTask(api->paymentEnabled()), QStringLiteral("true"));
        // No identifier was seeded, so this one is generated, which also works without the
        // keyring.
        QVERIFY(isMachineIdentifier(runTask(api->machineID())));
        harness->server.enqueue(Reply::json(200, R"({"data":{"systems":["Square"]}})"));
        QCOMPARE(outcomeOf(QStringLiteral("integrations"), api), QStringLiteral("[Square]"));
        QVERIFY(outcomeOf(QStringLiteral("customer"), api).startsWith(QStringLiteral("StorageError: ")));
        // The single request is the one from integrations; customer failed before sending.
        QCOMPARE(harness->server.requests().size(), 1);
    }
    harness->server.enqueue(Reply::json(200, reply));
    QCOMPARE(outcomeOf(operation, api), outcome);
    QVERIFY(!api->unconfigured());
    harness->server.enqueue(Reply::json(200, R"({"data":{}})"));
    // In the registerDesktop row this is the first request to use the new pairing. In the customer
    // row it repeats a call that has already worked.
    QCOMPARE(outcomeOf(QStringLiteral("customer"), api), QStringLiteral("none"));
    // Semicolons on both sides make this match the whole field, not part of another field or of a
    // longer value.
    QVERIFY(harness->server.requests().last().query().contains(";secret=" + secret.toUtf8() + ";"));
    // In the registerDesktop row this also shows that the late move of "old-k3y" has not
    // overwritten "n3w".
    QCOMPARE(ApiHarness::storedSecret(), std::optional<QString>(secret));
}

// Provides a main() with a QCoreApplication, which gives the coroutines an event loop without
// needing a display. The moc output is included below because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_GUILESS_MAIN(SettingsTest)
#include "settings_test.moc"
