/*
 * Drives the configuration screen through its widgets and checks what it stores and which requests
 * it sends. The preferences and the scripted server are made anew for each row, while the private
 * print system and the keyring secret last for the whole run. A test stores its starting settings
 * and queues the server's replies in the order they will be asked for, then opens the screen,
 * because opening starts the load at once. It ends by saving, by going back, or by leaving while a
 * relay holds a reply back.
 */
#include "api/api.h"
#include "opened_screen.h"
#include "platform/storage/credential_store.h"
#include "platform/storage/preferences_store.h"
#include "printing/console_capture.h"
#include "private_printers.h"
#include "screens/configure/configure_screen.h"
#include "support/gated_relay.h"
#include "support/round_trip.h"
#include "support/scripted_server.h"
#include "support/task_runner.h"
#include "support/temporary_preferences.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedLayout>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <optional>

using Queues = QList<PrivatePrinters::Queue>;
// Lets the rows of the refresh test carry a whole set of queues as one column.
Q_DECLARE_METATYPE(Queues)

namespace {

// The prefixes of the queue names fix the order in the printer list, which follows the queue name
// and not the displayed one: Aa, Bb, Cc gives Front Laser, Counter Receipt, Kitchen.
const PrivatePrinters::Queue frontLaser{QStringLiteral("Aa_Front_Laser"), QStringLiteral("Front Laser"),
                                        QStringLiteral("socket://127.0.0.1:9100")};
const PrivatePrinters::Queue counterReceipt{QStringLiteral("Bb_Counter_Receipt"),
                                            QStringLiteral("Counter Receipt"),
                                            QStringLiteral("usb://Acme/Thermal?serial=C1")};
const PrivatePrinters::Queue kitchen{QStringLiteral("Cc_Kitchen"), QStringLiteral("Kitchen POS-80"),
                                     QStringLiteral("http://127.0.0.1:9/printers/kitchen")};
// "A0" sorts before "Aa", so this queue goes to the top of the list when it is added, and pushes
// the others down by one.
const PrivatePrinters::Queue newcomer{QStringLiteral("A0_Back_Office"), QStringLiteral("Back Office"),
                                      QStringLiteral("socket://127.0.0.1:9101")};

const QString frontLaserText = QStringLiteral("Front Laser (other)");
const QString counterReceiptText = QStringLiteral("Counter Receipt (usb)");
const QString kitchenText = QStringLiteral("Kitchen POS-80 (network)");
// The single entry offered when the print system answers but has no queues; it is stored under the
// id "default_printer".
const QString fallbackText = QStringLiteral("Default System Printer (other)");

const QString paymentKey = QStringLiteral("TallyGrove_paymentEnabled");
const QString integrationKey = QStringLiteral("TallyGrove_posIntegration");
const QString customerIdKey = QStringLiteral("TallyGrove_IntegrationCustomerID");
const QString balanceKey = QStringLiteral("TallyGrove_IntegrationBalance");
const QString printerIdKey = QStringLiteral("TallyGrove_selectedPrinterId");
const QString printerTypeKey = QStringLiteral("TallyGrove_selectedPrinterType");
const QString retentionKey = QStringLiteral("TallyGrove_journalRetentionDays");
// The order matters: `storedSettings()` follows it, and the expected lists in the tests are
// written in the same order. The retention key is left out and has its own test.
const QStringList settingKeys{paymentKey, integrationKey, customerIdKey,
                              balanceKey, printerIdKey,   printerTypeKey};

const QString secretEntry = QStringLiteral("TallyGrove_Secret");
// Distinctive enough to be searched for in a failure message, where it must not appear.
const QString testSecret = QStringLiteral("configure-test-secret");

// The screen puts "None" in front of these, so in the integration list index 0 is None, 1 is
// Square and 2 is Clover.
const QByteArray twoSystems = R"({"data":{"systems":["Square","Clover"]}})";

// What the preferences hold under `key`; "(absent)" when nothing is stored.
QString stored(const QString& key)
{
    // A stored empty text comes back as "", so the checks can tell a cleared setting from one that
    // was never written.
    return PreferencesStore::instance().value(key).value_or(QStringLiteral("(absent)"));
}

// Called only after `init()` has made `preferences`, because `instance()` throws when no store is
// installed.
void store(const QString& key, const QString& value)
{
    PreferencesStore::instance().setValue(key, value);
}

// Takes a snapshot with one "key=value" text for each key in `settingKeys`, such as
// "TallyGrove_paymentEnabled=true". Comparing two snapshots shows whether anything changed, and a
// mismatch names the key.
QStringList storedSettings()
{
    QStringList values;
    for (const QString& key : settingKeys)
        values.append(key + QLatin1Char('=') + stored(key));
    return values;
}

// Writing and removing the secret both go through here, so they use the same service name; with
// two different names the entry would stay in the keyring after the run.
CredentialStore secretStore()
{
    return CredentialStore(QStringLiteral("TallyGrove"));
}

// Holds back the deletion of `widget` (and so of the screen inside it) while it lives, as a nested event
// loop or a busy one would; deletes it at the end.
class DeletionDeferral final : public QObject
{
public:
    // The pointer is a guarded one: if the widget is destroyed in some other way first, it becomes
    // null and the delete in the destructor does nothing.
    explicit DeletionDeferral(QWidget* widget) : held(widget) { widget->installEventFilter(this); }
    ~DeletionDeferral() override { delete held.data(); }
    Q_DISABLE_COPY_MOVE(DeletionDeferral)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning true swallows the event that `deleteLater()` posts, so the widget stays alive.
        // Other events, and the same event for other objects, pass through. A direct `delete` is
        // not held back.
        return watched == held && event->type() == QEvent::DeferredDelete;
    }

private:
    QPointer<QWidget> held;
};

} // namespace

class ConfigureScreenTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs `initTestCase()` and `cleanupTestCase()` once around the whole run, and `init()`
    // and `cleanup()` around each data row. A row can therefore change settings, queues and
    // replies without affecting the next one.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void firstOpeningSelectsFirstPrinter_data();
    void firstOpeningSelectsFirstPrinter();
    void paymentsSwitchFollowsExactlyTrue_data();
    void paymentsSwitchFollowsExactlyTrue();
    void savedPrinterMatchesByIdAndType_data();
    void savedPrinterMatchesByIdAndType();
    void systemWithoutPrintersOffersFallback();
    void noPrintersShowsNoteAndKeepsStoredPrinter();
    void noneClearsIntegrationWithoutRequest();
    void journalRetentionIsLoadedAndSaved_data();
    void journalRetentionIsLoadedAndSaved();
    void integrationPathsAreStored_data();
    void integrationPathsAreStored();
    void integrationNoLongerOfferedStaysSelected();
    void loadFailureOffersToLoadAgain_data();
    void loadFailureOffersToLoadAgain();
    void saveFailureKeepsEarlierSteps_data();
    void saveFailureKeepsEarlierSteps();
    void refreshKeepsSelectionById_data();
    void refreshKeepsSelectionById();
    void backStoresNothing();
    void leavingWhileSavingStillStores();
    void leavingWhileLoadingEndsQuietly();
    void closedScreenIsNotRedrawn_data();
    void closedScreenIsNotRedrawn();

private:
    // Returns a client that has finished reading its settings, and aborts the run if it is not
    // paired.
    std::shared_ptr<API> pairedApi() const;
    // Opens the screen and waits until its form is shown.
    std::unique_ptr<OpenedScreen> openLoaded();
    // Service clients made from now on reach the server through a relay that can hold replies back.
    GatedRelay& relayed();

    // Kept for the whole run; `init()` starts it again and restores the three queues, because
    // single tests stop it or change them.
    std::unique_ptr<PrivatePrinters> printers;
    std::unique_ptr<TemporaryPreferences> preferences;
    std::unique_ptr<ScriptedServer> server;
    // Null unless the test called `relayed()`. It is built on `*server`, so it has to be destroyed
    // before the server; both `cleanup()` and the order of these members see to that.
    std::unique_ptr<GatedRelay> relay;
};

void ConfigureScreenTest::initTestCase()
{
    printers = std::make_unique<PrivatePrinters>();
    CredentialStore credentials = secretStore();
    // The keyring is outside the temporary preferences, so writing the secret once serves every
    // row. Together with the schema stored in `init()` it makes the workstation count as paired.
    runTask(credentials.write(secretEntry, testSecret));
}

void ConfigureScreenTest::cleanupTestCase()
{
    CredentialStore credentials = secretStore();
    // The keyring entry would otherwise outlive the test process.
    runTask(credentials.remove(secretEntry));
    printers.reset();
}

// The preferences come first because the schema is stored in them. The server has to exist and be
// set as the client's target before a test creates its client.
void ConfigureScreenTest::init()
{
    preferences = std::make_unique<TemporaryPreferences>();
    server = std::make_unique<ScriptedServer>();
    pointClientAt(*server);
    store(QStringLiteral("TallyGrove_Schema"), QStringLiteral("s1"));
    // Needed for the row after one that stopped the print system; in the other cases it is called
    // on one that is already running.
    printers->start();
    printers->setQueues({frontLaser, counterReceipt, kitchen});
}

void ConfigureScreenTest::cleanup()
{
    // The relay goes before the server it forwards to.
    relay.reset();
    server.reset();
    preferences.reset();
}

std::shared_ptr<API> ConfigureScreenTest::pairedApi() const
{
    std::shared_ptr<API> api = API::create();
    // Waits for the settings, so that the check below and the screen do not see a client that is
    // still reading them.
    runTask(api->waitForSettings());
    // The function returns a value, so the QVERIFY macros cannot be used here. Without a pairing
    // the later checks would say nothing about the screen, so the run is aborted.
    if (api->unconfigured())
        qFatal("the test workstation is not paired");
    return api;
}

// Must be called before `pairedApi()` or `openLoaded()`, as clients that already exist keep their
// address. The returned reference is valid until `cleanup()` or the next call, which replaces the
// relay.
GatedRelay& ConfigureScreenTest::relayed()
{
    relay = std::make_unique<GatedRelay>(*server);
    relay->pointClientHere();
    return *relay;
}

// The load's reply must already be queued. After ten seconds without a form this only warns and
// still returns the screen, so it is the caller's own checks that fail.
std::unique_ptr<OpenedScreen> ConfigureScreenTest::openLoaded()
{
    auto opened = std::make_unique<OpenedScreen>(pairedApi());
    if (!QTest::qWaitFor([&] { return opened->formShown(); }, 10000))
        qWarning("the configuration did not finish loading");
    return opened;
}

void ConfigureScreenTest::firstOpeningSelectsFirstPrinter_data()
{
    QTest::addColumn<bool>("afterRegistration");
    // The registration leaves "false" and "None" behind; both rows must lead to the same screen
    // and the same saved values.
    QTest::newRow("settings written by the registration") << true;
    QTest::newRow("nothing stored") << false;
}

void ConfigureScreenTest::firstOpeningSelectsFirstPrinter()
{
    QFETCH(bool, afterRegistration);
    if (afterRegistration) {
        store(paymentKey, QStringLiteral("false"));
        store(integrationKey, QStringLiteral("None"));
    }
    server->enqueue(Reply::json(200, twoSystems));

    // Opened directly rather than with `openLoaded()`, because the progress display has to be
    // checked before the event loop gets to run the load to its end.
    OpenedScreen opened(pairedApi());
    QCOMPARE(opened.screen()->title(), QStringLiteral("Configure"));
    QVERIFY(opened.progressShown());
    QVERIFY(!opened.formShown());
    QTRY_VERIFY(opened.formShown());
    QVERIFY(!opened.progressShown());

    QVERIFY(!opened.find<QCheckBox>("paymentsSwitch")->isChecked());
    const auto* integrationList = opened.find<QComboBox>("integrationList");
    QCOMPARE(OpenedScreen::entries(integrationList), (QStringList{"None", "Square", "Clover"}));
    QCOMPARE(integrationList->currentText(), QStringLiteral("None"));
    const auto* printerList = opened.find<QComboBox>("printerList");
    QCOMPARE(OpenedScreen::entries(printerList),
             (QStringList{frontLaserText, counterReceiptText, kitchenText}));
    // No printer id is stored, so the first entry is taken.
    QCOMPARE(printerList->currentIndex(), 0);
    QVERIFY(printerList->isVisible());
    QVERIFY(!opened.find<QLabel>("noPrintersNote")->isVisible());
    QCOMPARE(opened.find<QToolButton>("refreshPrintersButton")->toolTip(),
             QStringLiteral("Refresh printer list"));

    QTest::mouseClick(opened.find<QPushButton>("saveButton"), Qt::LeftButton);
    QTRY_VERIFY(opened.closed());
    QVERIFY(isTrue(opened.result()));
    // The customer id and balance are stored as empty texts, not left absent, even in the row
    // where nothing was stored before. The printer shown is stored although the user never touched
    // the list.
    QCOMPARE(
        storedSettings(),
        (QStringList{paymentKey + "=false", integrationKey + "=None", customerIdKey + "=", balanceKey + "=",
                     printerIdKey + "=" + frontLaser.deviceUri, printerTypeKey + "=other"}));
    // The load is the only request: saving with None selected does not ask the service for
    // anything.
    QCOMPARE(server->requests().size(), 1);
    QCOMPARE(server->requests().at(0).method, QByteArray("GET"));
    QCOMPARE(server->requests().at(0).path(), QByteArray("/v1/integrations"));
}

void ConfigureScreenTest::paymentsSwitchFollowsExactlyTrue_data()
{
    QTest::addColumn<QString>("storedValue");
    QTest::addColumn<bool>("shownOn");
    QTest::addColumn<QString>("storedAfterFlip");
    QTest::newRow("true") << "true" << true << "false";
    QTest::newRow("false") << "false" << false << "true";
    // Only the exact text "true" counts as on. "TRUE" shows the switch off, one click turns it on,
    // and Save then writes the lowercase "true".
    QTest::newRow("capitalised") << "TRUE" << false << "true";
    QTest::newRow("other text") << "yes" << false << "true";
}

void ConfigureScreenTest::paymentsSwitchFollowsExactlyTrue()
{
    QFETCH(QString, storedValue);
    QFETCH(bool, shownOn);
    QFETCH(QString, storedAfterFlip);
    store(paymentKey, storedValue);
    server->enqueue(Reply::json(200, twoSystems));

    const auto opened = openLoaded();
    auto* paymentsSwitch = opened->find<QCheckBox>("paymentsSwitch");
    QCOMPARE(paymentsSwitch->isChecked(), shownOn);
    QTest::mouseClick(paymentsSwitch, Qt::LeftButton);
    QCOMPARE(paymentsSwitch->isChecked(), !shownOn);
    // The click alone changes only the screen; the old text stays stored until Save.
    QCOMPARE(stored(paymentKey), storedValue);

    QTest::mouseClick(opened->find<QPushButton>("saveButton"), Qt::LeftButton);
    QTRY_VERIFY(opened->closed());
    QCOMPARE(stored(paymentKey), storedAfterFlip);
}

// A saved printer is found again only when its id, which is the device address, and its type both
// match. Otherwise the first entry is shown, and the last two columns expect Save to store that
// one in place of the unmatched printer.
void ConfigureScreenTest::savedPrinterMatchesByIdAndType_data()
{
    QTest::addColumn<QString>("savedId");
    QTest::addColumn<QString>("savedType");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("storedIdAfterSave");
    QTest::addColumn<QString>("storedTypeAfterSave");
    QTest::newRow("same id and type")
        << counterReceipt.deviceUri << "usb" << counterReceiptText << counterReceipt.deviceUri << "usb";
    QTest::newRow("last printer") << kitchen.deviceUri << "network" << kitchenText << kitchen.deviceUri
                                  << "network";
    // The address belongs to the Counter Receipt queue, but its type there is "usb", so the saved
    // pair matches nothing and Front Laser is shown.
    QTest::newRow("same id, other type")
        << counterReceipt.deviceUri << "network" << frontLaserText << frontLaser.deviceUri << "other";
    // The address differs from the real one only in its last character, C2 instead of C1, so a
    // match by prefix would be noticed.
    QTest::newRow("same type, other id") << "usb://Acme/Thermal?serial=C2"
                                         << "usb" << frontLaserText << frontLaser.deviceUri << "other";
    // Here the saved id is the displayed name instead of the address, which is not accepted as a
    // match.
    QTest::newRow("matching the name only") << "Counter Receipt"
                                            << "usb" << frontLaserText << frontLaser.deviceUri << "other";
}

void ConfigureScreenTest::savedPrinterMatchesByIdAndType()
{
    QFETCH(QString, savedId);
    QFETCH(QString, savedType);
    QFETCH(QString, shown);
    QFETCH(QString, storedIdAfterSave);
    QFETCH(QString, storedTypeAfterSave);
    store(printerIdKey, savedId);
    store(printerTypeKey, savedType);
    server->enqueue(Reply::json(200, twoSystems));

    const auto opened = openLoaded();
    QCOMPARE(opened->find<QComboBox>("printerList")->currentText(), shown);

    QTest::mouseClick(opened->find<QPushButton>("saveButton"), Qt::LeftButton);
    QTRY_VERIFY(opened->closed());
    QCOMPARE(stored(printerIdKey), storedIdAfterSave);
    QCOMPARE(stored(printerTypeKey), storedTypeAfterSave);
}

void ConfigureScreenTest::systemWithoutPrintersOffersFallback()
{
    // The print system still runs and reports an empty list. That is a different case from a
    // stopped one, which the next test covers.
    printers->setQueues({});
    server->enqueue(Reply::json(200, twoSystems));

    const auto opened = openLoaded();
    const auto* printerList = opened->find<QComboBox>("printerList");
    QCOMPARE(OpenedScreen::entries(printerList), QStringList{fallbackText});
    QCOMPARE(printerList->currentIndex(), 0);
    QVERIFY(!opened->find<QLabel>("noPrintersNote")->isVisible());

    QTest::mouseClick(opened->find<QPushButton>("saveButton"), Qt::LeftButton);
    QTRY_VERIFY(opened->closed());
    // The fallback is saved like a real printer, with its own id and type.
    QCOMPARE(stored(printerIdKey), QStringLiteral("default_printer"));
    QCOMPARE(stored(printerTypeKey), QStringLiteral("other"));
}

void ConfigureScreenTest::noPrintersShowsNoteAndKeepsStoredPrinter()
{
    // With the print system stopped there is no fallback entry either: the list is hidden and the
    // note takes its place.
    printers->stop();
    store(printerIdKey, counterReceipt.deviceUri);
    store(printerTypeKey, QStringLiteral("usb"));
    server->enqueue(Reply::json(200, twoSystems));

    const auto opened = openLoaded();
    const auto* note = opened->find<QLabel>("noPrintersNote");
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("No printers found. Make sure your printer is connected."));
    QVERIFY(note->font().italic());
    QVERIFY(!opened->find<QComboBox>("printerList")->isVisible());

    QTest::mouseClick(opened->find<QPushButton>("saveButton"), Qt::LeftButton);
    QTRY_VERIFY(opened->closed());
    QVERIFY(isTrue(opened->result()));
    // Nothing could be selected, so Save leaves the printer settings alone instead of clearing
    // them. A print system that is down for a moment does not cost the user the chosen printer.
    QCOMPARE(stored(printerIdKey), counterReceipt.deviceUri);
    QCOMPARE(stored(printerTypeKey), QStringLiteral("usb"));
    // The rest of the save still took place: this key was absent before.
    QCOMPARE(stored(integrationKey), QStringLiteral("None"));
}

void ConfigureScreenTest::noneClearsIntegrationWithoutRequest()
{
    store(integrationKey, QStringLiteral("Square"));
    store(customerIdKey, QStringLiteral("square/customer"));
    store(balanceKey, QStringLiteral("square/balance"));
    server->enqueue(Reply::json(200, twoSystems));

    const auto opened = openLoaded();
    auto* integrationList = opened->find<QComboBox>("integrationList");
    QCOMPARE(integrationList->currentText(), QStringLiteral("Square"));
    // Index 0 is "None".
    OpenedScreen::choose(integrationList, 0);
    QCOMPARE(integrationList->currentText(), QStringLiteral("None"));

    QTest::mouseClick(opened->find<QPushButton>("saveButton"), Qt::LeftButton);
    QTRY_VERIFY(opened->closed());
    QVERIFY(isTrue(opened->result()));
    QCOMPARE(stored(integrationKey), QStringLiteral("None"));
    // The key is still present but empty; if it had been removed, `stored()` would give "(absent)"
    // and the comparison would fail.
    QCOMPARE(stored(customerIdKey), QString());
    QCOMPARE(stored(balanceKey), QString());
    // Only the load was sent. Clearing an integration needs no paths from the service.
    QCOMPARE(server->requests().size(), 1);
}

// An unset `storedValue` means that the key is absent, and an empty `typed` means that the field
// is left as loaded. A stored value is used when it is a whole number from 1 to 3650; in the other
// rows the field shows 90.
void ConfigureScreenTest::journalRetentionIsLoadedAndSaved_data()
{
    QTest::addColumn<std::optional<QString>>("storedValue");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("storedAfterSave");
    QTest::newRow("nothing stored") << std::optional<QString>() << 90 << "30"
                                    << "30";
    QTest::newRow("a year, kept") << std::optional<QString>("365") << 365 << ""
                                  << "365";
    // The number is read without the spaces around it, and Save writes it back as "7".
    QTest::newRow("white space") << std::optional<QString>(" 7 ") << 7 << ""
                                 << "7";
    // Save replaces the unusable text with the 90 that was shown.
    QTest::newRow("not a number") << std::optional<QString>("a week") << 90 << ""
                                  << "90";
    QTest::newRow("none") << std::optional<QString>("0") << 90 << "1"
                          << "1";
    // 3651 is one above the maximum and falls back to 90 rather than being cut to 3650; typing
    // 3650, the limit itself, is accepted.
    QTest::newRow("beyond ten years") << std::optional<QString>("3651") << 90 << "3650"
                                      << "3650";
    // The spin box refuses a keystroke that would exceed its maximum. "999" is within 3650, but a
    // fourth 9 would make 9999, so that key is ignored and 999 remains.
    QTest::newRow("typed beyond the limit") << std::optional<QString>() << 90 << "9999"
                                            << "999";
}

void ConfigureScreenTest::journalRetentionIsLoadedAndSaved()
{
    QFETCH(std::optional<QString>, storedValue);
    QFETCH(int, shown);
    QFETCH(QString, typed);
    QFETCH(QString, storedAfterSave);
    if (storedValue)
        store(retentionKey, *storedValue);
    server->enqueue(Reply::json(200, twoSystems));

    const auto opened = openLoaded();
    auto* field = opened->find<QSpinBox>("retentionField");
    QCOMPARE(field->accessibleName(), QStringLiteral("Keep the activity journal for"));
    QCOMPARE(field->minimum(), 1);
    QCOMPARE(field->maximum(), 3650);
    QCOMPARE(field->value(), shown);
    if (!typed.isEmpty()) {
        field->setFocus();
        // Selects the shown number so that the typed digits replace it; otherwise they would be
        // inserted into the 90.
        field->selectAll();
        QTest::keyClicks(field, typed);
    }
    // Neither loading nor typing writes anything, so an unusable stored text is still there
    // unchanged until Save.
    QCOMPARE(stored(retentionKey), storedValue.value_or(QStringLiteral("(absent)")));

    QTest::mouseClick(opened->find<QPushButton>("saveButton"), Qt::LeftButton);
    QTRY_VERIFY(opened->closed());
    QCOMPARE(stored(retentionKey), storedAfterSave);
}

void ConfigureScreenTest::integrationPathsAreStored_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("customerId");
    QTest::addColumn<QString>("balance");
    QTest::newRow("both") << QByteArray(R"({"data":{"customerid":"clover/cust","balance":"clover/bal"}})")
                          << "clover/cust"
                          << "clover/bal";
    // A member missing from the reply is stored as an empty text.
    QTest::newRow("no balance") << QByteArray(R"({"data":{"customerid":"clover/cust"}})") << "clover/cust"
                                << "";
    // A number in the reply is stored as its text, so 7 becomes "7".
    QTest::newRow("no customer id, numeric balance") << QByteArray(R"({"data":{"balance":7}})") << ""
                                                     << "7";
    QTest::newRow("other members ignored")
        << QByteArray(R"({"data":{"name":"Clover","customerid":"c","balance":"b","extra":"x"}})") << "c"
        << "b";
    QTest::newRow("empty") << QByteArray(R"({"data":{}})") << ""
                           << "";
}

void ConfigureScreenTest::integrationPathsAreStored()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, customerId);
    QFETCH(QString, balance);
    // Old paths are stored first so that a member missing from the reply shows up as cleared; if
    // Save skipped it, "old/cust" or "old/bal" would remain.
    store(customerIdKey, QStringLiteral("old/cust"));
    store(balanceKey, QStringLiteral("old/bal"));
    server->enqueue(Reply::json(200, twoSystems));
    // The first reply answers the load, this one the request that Save makes for the chosen
    // system.
    server->enqueue(Reply::json(200, reply));

    const auto opened = openLoaded();
    // Index 2 is Clover, after None and Square.
    OpenedScreen::choose(opened->find<QComboBox>("integrationList"), 2);

    QTest::mouseClick(opened->find<QPushButton>("saveButton"), Qt::LeftButton);
    QTRY_VERIFY(opened->closed());
    QVERIFY(isTrue(opened->result()));
    QCOMPARE(server->requests().size(), 2);
    QCOMPARE(server->requests().at(1).method, QByteArray("GET"));
    QCOMPARE(server->requests().at(1).path(), QByteArray("/v1/integrations/system:Clover"));
    QCOMPARE(stored(integrationKey), QStringLiteral("Clover"));
    QCOMPARE(stored(customerIdKey), customerId);
    QCOMPARE(stored(balanceKey), balance);
}

void ConfigureScreenTest::integrationNoLongerOfferedStaysSelected()
{
    store(integrationKey, QStringLiteral("LegacyPOS"));
    // The service no longer lists the stored system.
    server->enqueue(Reply::json(200, R"({"data":{"systems":["Square"]}})"));
    server->enqueue(Reply::json(200, R"({"data":{"customerid":"legacy/cust","balance":"legacy/bal"}})"));

    const auto opened = openLoaded();
    auto* integrationList = opened->find<QComboBox>("integrationList");
    // The stored system is added after those the service offers, so its index here is 2.
    const QStringList shownEntries{"None", "Square", "LegacyPOS"};
    QCOMPARE(OpenedScreen::entries(integrationList), shownEntries);
    QCOMPARE(integrationList->currentText(), QStringLiteral("LegacyPOS"));

    // It stays available after another choice, so the stored one can be taken again.
    OpenedScreen::choose(integrationList, 1);
    QCOMPARE(OpenedScreen::entries(integrationList), shownEntries);
    OpenedScreen::choose(integrationList, 2);
    QCOMPARE(integrationList->currentText(), QStringLiteral("LegacyPOS"));

    QTest::mouseClick(opened->find<QPushButton>("saveButton"), Qt::LeftButton);
    QTRY_VERIFY(opened->closed());
    // Request 0 was the load. Save asks for the paths of this system like for an offered one.
    QCOMPARE(server->requests().at(1).path(), QByteArray("/v1/integrations/system:LegacyPOS"));
    QCOMPARE(stored(integrationKey), QStringLiteral("LegacyPOS"));
    QCOMPARE(stored(customerIdKey), QStringLiteral("legacy/cust"));
    QCOMPARE(stored(balanceKey), QStringLiteral("legacy/bal"));
}

// `message` is the whole expected text for the service errors, but only its beginning when the
// connection is closed, since the rest comes from the network layer.
void ConfigureScreenTest::loadFailureOffersToLoadAgain_data()
{
    QTest::addColumn<bool>("closeConnection");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("message");
    const QString prefix = QStringLiteral("Error loading configuration: ");
    QTest::newRow("service error") << false << QByteArray(R"({"error":{"errortext":"Schema suspended"}})")
                                   << prefix + "Exception: Schema suspended";
    // An error object without a text still counts as a failure, and the message then ends after
    // "Exception".
    QTest::newRow("service error without text")
        << false << QByteArray(R"({"error":{}})") << prefix + "Exception";
    QTest::newRow("connection closed") << true << QByteArray() << prefix;
}

void ConfigureScreenTest::loadFailureOffersToLoadAgain()
{
    QFETCH(bool, closeConnection);
    QFETCH(QByteArray, reply);
    QFETCH(QString, message);
    store(paymentKey, QStringLiteral("true"));
    store(integrationKey, QStringLiteral("Square"));
    store(customerIdKey, QStringLiteral("square/cust"));
    store(balanceKey, QStringLiteral("square/bal"));
    store(printerIdKey, counterReceipt.deviceUri);
    store(printerTypeKey, QStringLiteral("usb"));
    const QStringList before = storedSettings();
    server->enqueue(closeConnection ? Reply::closeConnection() : Reply::json(200, reply));

    // `openLoaded()` would wait in vain here, because the form does not appear after a failed
    // load.
    OpenedScreen opened(pairedApi());
    QTRY_VERIFY(!opened.message().isEmpty());
    if (closeConnection) {
        // The prefix alone is not enough: some reason has to follow it.
        QVERIFY2(opened.message().startsWith(message) && opened.message().size() > message.size(),
                 qPrintable(opened.message()));
    } else {
        QCOMPARE(opened.message(), message);
    }
    // The message is shown on screen, so it must not carry the client's secret.
    QVERIFY(!opened.message().contains(testSecret));
    QTRY_VERIFY(!opened.progressShown());

    // The starting values are not offered for saving: the failure stays on screen with a way to load
    // again, and Save cannot store them.
    QVERIFY(!opened.formShown());
    const auto* failureText = opened.find<QLabel>("loadFailureText");
    QVERIFY(failureText->isVisible());
    QCOMPARE(failureText->text(), opened.message());
    auto* reload = opened.find<QPushButton>("reloadButton");
    QVERIFY(reload->isVisible());
    QVERIFY(!opened.find<QPushButton>("saveButton")->isEnabled());
    // A disabled button ignores the key, so this must have no effect; the round trip that follows
    // gives a request started by mistake time to reach the server.
    QTest::keyClick(opened.find<QPushButton>("saveButton"), Qt::Key_Space);
    QVERIFY(roundTrip(*server));
    // One failed load and the round trip itself. A request sent by Save would make it three.
    QCOMPARE(server->requests().size(), 2);
    QCOMPARE(server->requests().at(1).path(), QByteArray("/roundtrip"));
    QVERIFY(!opened.closed());
    QCOMPARE(storedSettings(), before);

    // Loading again shows the stored configuration, which Save then keeps.
    server->enqueue(Reply::json(200, twoSystems));
    // Square is the stored integration, so Save asks for its paths. The reply repeats the stored
    // paths, which is why the settings can be compared with `before` at the end.
    server->enqueue(Reply::json(200, R"({"data":{"customerid":"square/cust","balance":"square/bal"}})"));
    QTest::mouseClick(reload, Qt::LeftButton);
    QTRY_VERIFY(opened.formShown());
    QVERIFY(opened.find<QCheckBox>("paymentsSwitch")->isChecked());
    QCOMPARE(opened.find<QComboBox>("integrationList")->currentText(), QStringLiteral("Square"));
    QCOMPARE(opened.find<QComboBox>("printerList")->currentText(), counterReceiptText);
    QVERIFY(opened.find<QPushButton>("saveButton")->isEnabled());
    QTest::mouseClick(opened.find<QPushButton>("saveButton"), Qt::LeftButton);
    QTRY_VERIFY(opened.closed());
    QVERIFY(isTrue(opened.result()));
    QCOMPARE(storedSettings(), before);
    // The failed load, the round trip, the second load and the request for Square's paths.
    QCOMPARE(server->requests().size(), 4);
}

// The service error is compared in full, the closed connection by its prefix only.
void ConfigureScreenTest::saveFailureKeepsEarlierSteps_data()
{
    QTest::addColumn<bool>("closeConnection");
    QTest::addColumn<QString>("message");
    const QString prefix = QStringLiteral("Error saving configuration: ");
    QTest::newRow("service error") << false << prefix + "Exception: Unknown system";
    QTest::newRow("connection closed") << true << prefix;
}

void ConfigureScreenTest::saveFailureKeepsEarlierSteps()
{
    QFETCH(bool, closeConnection);
    QFETCH(QString, message);
    store(paymentKey, QStringLiteral("false"));
    store(integrationKey, QStringLiteral("None"));
    store(customerIdKey, QStringLiteral("old/cust"));
    store(balanceKey, QStringLiteral("old/bal"));
    server->enqueue(Reply::json(200, twoSystems));
    // The load succeeds; this second reply makes the request for Clover's paths fail in the middle
    // of the save.
    server->enqueue(closeConnection ? Reply::closeConnection()
                                    : Reply::json(200, R"({"error":{"errortext":"Unknown system"}})"));

    const auto opened = openLoaded();
    // All three settings are changed, so that the checks can tell which steps were stored before
    // the failure and which were not.
    QTest::mouseClick(opened->find<QCheckBox>("paymentsSwitch"), Qt::LeftButton);
    OpenedScreen::choose(opened->find<QComboBox>("integrationList"), 2);
    OpenedScreen::choose(opened->find<QComboBox>("printerList"), 1);

    QTest::mouseClick(opened->find<QPushButton>("saveButton"), Qt::LeftButton);
    // Checked right after the click, before the event loop can deliver the reply: the form is
    // replaced by the progress display while saving.
    QVERIFY(opened->progressShown());
    QVERIFY(!opened->formShown());
    QTRY_VERIFY(opened->formShown());
    // Waited for separately, as the form may be back before the message is shown.
    QTRY_VERIFY(!opened->message().isEmpty());
    QVERIFY2(opened->message().startsWith(message), qPrintable(opened->message()));
    if (!closeConnection)
        QCOMPARE(opened->message(), message);
    QVERIFY(!opened->closed());

    // The user's choices are still shown.
    QVERIFY(opened->find<QCheckBox>("paymentsSwitch")->isChecked());
    QCOMPARE(opened->find<QComboBox>("integrationList")->currentText(), QStringLiteral("Clover"));
    QCOMPARE(opened->find<QComboBox>("printerList")->currentText(), counterReceiptText);
    // Payments and printer were stored; the integration, its name included, was left as it was.
    QCOMPARE(storedSettings(),
             (QStringList{paymentKey + "=true", integrationKey + "=None", customerIdKey + "=old/cust",
                          balanceKey + "=old/bal", printerIdKey + "=" + counterReceipt.deviceUri,
                          printerTypeKey + "=usb"}));

    // A second try that succeeds completes the save.
    server->enqueue(Reply::json(200, R"({"data":{"customerid":"clover/cust","balance":"clover/bal"}})"));
    // Nothing is chosen again: the values kept in the form are enough for the second save.
    QTest::mouseClick(opened->find<QPushButton>("saveButton"), Qt::LeftButton);
    QTRY_VERIFY(opened->closed());
    QVERIFY(isTrue(opened->result()));
    QCOMPARE(stored(integrationKey), QStringLiteral("Clover"));
    QCOMPARE(stored(customerIdKey), QStringLiteral("clover/cust"));
    QCOMPARE(stored(balanceKey), QStringLiteral("clover/bal"));
}

// Each row starts with Counter Receipt selected and then changes the queues. The selection follows
// the printer's address, not its position or its displayed name; when the address is gone, the
// first entry of the new list is taken.
void ConfigureScreenTest::refreshKeepsSelectionById_data()
{
    QTest::addColumn<Queues>("queuesAfter");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("storedId");
    QTest::addColumn<QString>("storedType");
    // The newcomer takes the first place, so the selected printer moves from index 1 to index 2.
    // Keeping the index would select Front Laser instead.
    QTest::newRow("still listed, further down")
        << Queues{newcomer, frontLaser, counterReceipt, kitchen}
        << QStringList{"Back Office (other)", frontLaserText, counterReceiptText, kitchenText}
        << counterReceiptText << counterReceipt.deviceUri << "usb";
    // Same queue and address under a new displayed name, so the selection stays and shows the new
    // text.
    const PrivatePrinters::Queue renamed{counterReceipt.name, QStringLiteral("Counter Receipt 2"),
                                         counterReceipt.deviceUri};
    QTest::newRow("renamed at the same address")
        << Queues{frontLaser, renamed, kitchen}
        << QStringList{frontLaserText, "Counter Receipt 2 (usb)", kitchenText} << "Counter Receipt 2 (usb)"
        << counterReceipt.deviceUri << "usb";
    // The queues are given as Kitchen, Back Office, but the list is sorted by queue name,
    // "A0_Back_Office" before "Cc_Kitchen". Back Office is thus first and is selected.
    QTest::newRow("gone") << Queues{kitchen, newcomer} << QStringList{"Back Office (other)", kitchenText}
                          << "Back Office (other)" << newcomer.deviceUri << "other";
    QTest::newRow("no printer left") << Queues{} << QStringList{fallbackText} << fallbackText
                                     << "default_printer"
                                     << "other";
}

void ConfigureScreenTest::refreshKeepsSelectionById()
{
    QFETCH(Queues, queuesAfter);
    QFETCH(QStringList, entries);
    QFETCH(QString, shown);
    QFETCH(QString, storedId);
    QFETCH(QString, storedType);
    server->enqueue(Reply::json(200, twoSystems));

    const auto opened = openLoaded();
    auto* printerList = opened->find<QComboBox>("printerList");
    // Index 1 is Counter Receipt, so the selection differs from the default first entry.
    OpenedScreen::choose(printerList, 1);
    QCOMPARE(printerList->currentText(), counterReceiptText);

    printers->setQueues(queuesAfter);
    QTest::mouseClick(opened->find<QToolButton>("refreshPrintersButton"), Qt::LeftButton);
    // Unlike a load or a save, a refresh leaves the form on screen.
    QVERIFY(opened->formShown());
    // The new list arrives only after the click has returned, hence the wait.
    QTRY_COMPARE(OpenedScreen::entries(printerList), entries);
    QCOMPARE(printerList->currentText(), shown);

    QTest::mouseClick(opened->find<QPushButton>("saveButton"), Qt::LeftButton);
    QTRY_VERIFY(opened->closed());
    QCOMPARE(stored(printerIdKey), storedId);
    QCOMPARE(stored(printerTypeKey), storedType);
}

void ConfigureScreenTest::backStoresNothing()
{
    store(paymentKey, QStringLiteral("false"));
    store(integrationKey, QStringLiteral("Square"));
    store(customerIdKey, QStringLiteral("square/cust"));
    store(balanceKey, QStringLiteral("square/bal"));
    store(printerIdKey, frontLaser.deviceUri);
    store(printerTypeKey, QStringLiteral("other"));
    // The values match what the form loads, so any difference later can only come from the changes
    // made below.
    const QStringList before = storedSettings();
    server->enqueue(Reply::json(200, twoSystems));

    const auto opened = openLoaded();
    QTest::mouseClick(opened->find<QCheckBox>("paymentsSwitch"), Qt::LeftButton);
    OpenedScreen::choose(opened->find<QComboBox>("integrationList"), 2);
    OpenedScreen::choose(opened->find<QComboBox>("printerList"), 2);
    QCOMPARE(storedSettings(), before);

    opened->pressBack();
    QTRY_VERIFY(opened->closed());
    // Going back gives no result at all, while a completed save gives true.
    QVERIFY(!opened->result().has_value());
    // The screen is deleted some time after it closes, so this has to be waited for.
    QTRY_VERIFY(!opened->screen());
    QCOMPARE(storedSettings(), before);
    QCOMPARE(server->requests().size(), 1);
}

void ConfigureScreenTest::leavingWhileSavingStillStores()
{
    // Holds only the request that Save makes. The load goes to "/v1/integrations", which does not
    // begin with this longer path, and passes through so that the form can open.
    Gate* paths = relayed().hold("/v1/integrations/system:");
    server->enqueue(Reply::json(200, twoSystems));
    server->enqueue(Reply::json(200, R"({"data":{"customerid":"clover/cust","balance":"clover/bal"}})"));

    const auto opened = openLoaded();
    OpenedScreen::choose(opened->find<QComboBox>("integrationList"), 2);
    QTest::mouseClick(opened->find<QPushButton>("saveButton"), Qt::LeftButton);
    // The server has answered but the relay still keeps the reply, so the save is certain to be
    // under way when the screen closes.
    QTRY_VERIFY(paths->answered());
    QCOMPARE(server->requests().size(), 2);
    opened->pressBack();
    QTRY_VERIFY(!opened->screen());
    QVERIFY(opened->closed());
    // The save does succeed later, but the screen was left before that and so reports no result.
    QVERIFY(!opened->result().has_value());
    paths->open();

    // The save goes on without the screen and stores every step.
    QTRY_COMPARE(stored(balanceKey), QStringLiteral("clover/bal"));
    QCOMPARE(stored(integrationKey), QStringLiteral("Clover"));
    QCOMPARE(stored(customerIdKey), QStringLiteral("clover/cust"));
    QCOMPARE(stored(printerIdKey), frontLaser.deviceUri);
}

void ConfigureScreenTest::leavingWhileLoadingEndsQuietly()
{
    // This prefix covers the load itself, which therefore stays pending until `open()`.
    Gate* load = relayed().hold("/v1/");
    server->enqueue(Reply::json(200, twoSystems));
    std::shared_ptr<API> api = pairedApi();
    // Watches the client without keeping it alive, so its end shows when the load has let go of
    // it.
    const std::weak_ptr<API> watched = api;
    // The move matters: a shared pointer left in this function would keep the client alive, and
    // the last wait would time out.
    OpenedScreen opened(std::move(api));
    QTRY_VERIFY(load->answered());
    QCOMPARE(server->requests().size(), 1);
    QVERIFY(opened.progressShown());

    opened.pressBack();
    QTRY_VERIFY(!opened.screen());
    QVERIFY(!opened.result().has_value());
    // The load still holds the service client until the reply arrives, then ends without the screen.
    QVERIFY(!watched.expired());
    load->open();
    QTRY_VERIFY(watched.expired());
    // The load's end must not bring up a message for a screen that is gone.
    QCOMPARE(opened.message(), QString());
}

void ConfigureScreenTest::closedScreenIsNotRedrawn_data()
{
    QTest::addColumn<bool>("duringRefresh");
    QTest::newRow("load") << false;
    QTest::newRow("printer refresh") << true;
}

// A closed screen may outlive its closing for a while (its deletion is deferred); the flows that end
// meanwhile must leave it as it was.
void ConfigureScreenTest::closedScreenIsNotRedrawn()
{
    QFETCH(bool, duringRefresh);
    // The load's reply is held back while the screen closes, or the load ends first and the refresh
    // is what runs then.
    Gate* load = duringRefresh ? nullptr : relayed().hold("/v1/");
    server->enqueue(Reply::json(200, twoSystems));
    // Set up before the screen opens, so that it catches the line the refresh prints.
    const ConsoleCapture console;
    OpenedScreen opened(pairedApi());
    if (duringRefresh) {
        QTRY_VERIFY(opened.formShown());
        // The refresh will find one printer where the list shows three, so a redraw of the closed
        // screen would be visible.
        printers->setQueues({newcomer});
        QTest::mouseClick(opened.find<QToolButton>("refreshPrintersButton"), Qt::LeftButton);
    } else {
        QTRY_VERIFY(load->answered());
    }
    // These raw pointers stay usable after the closing only because `deferral` keeps the screen's
    // parent widget alive.
    ConfigureScreen* screen = opened.screen();
    auto* pages = screen->findChild<QStackedLayout*>();
    QWidget* shownPage = pages->currentWidget();
    // Taken before control returns to the event loop, so in the refresh row it still holds the old
    // three printers.
    const QStringList shownPrinters = OpenedScreen::entries(opened.find<QComboBox>("printerList"));
    // Has to exist before the screen closes, or the deletion event could get through. It is
    // declared after `opened` and so is destroyed first, deleting the widget while `opened` still
    // exists.
    DeletionDeferral deferral(screen->parentWidget());
    opened.pressBack();
    QTRY_VERIFY(opened.closed());
    QVERIFY(!screen->isOpen());

    // The flow that was running ends now: the load's reply comes, or the refresh has found the printer.
    if (duringRefresh) {
        const QString found = QStringLiteral("Printer: ") + newcomer.displayName + QStringLiteral(", URL: ") +
                              newcomer.deviceUri;
        // Given 30 seconds instead of the usual five of QTRY_VERIFY.
        QTRY_VERIFY_WITH_TIMEOUT(console.lines().contains(found), 30000);
        // The line is printed before the flow has ended, so the events still waiting are handled
        // before the screen is checked.
        QVERIFY(postedEventsHandled());
    } else {
        load->open();
        // Sent through the same relay after the gate was opened, so that the load's reply can
        // arrive and be handled before the checks below.
        QVERIFY(roundTrip(*server, relay->baseUrl()));
    }
    // Confirms that the closed screen still exists; otherwise the comparisons below would use
    // deleted widgets.
    QVERIFY(opened.screen());
    // In the load row this page is still the one shown while loading, so the late reply must not
    // have switched to the form.
    QCOMPARE(pages->currentWidget(), shownPage);
    QCOMPARE(OpenedScreen::entries(opened.find<QComboBox>("printerList")), shownPrinters);
    QCOMPARE(opened.message(), QString());
}

// Widgets need a full `QApplication`, which this macro creates before running the tests.
QTEST_MAIN(ConfigureScreenTest)
#include "configure_screen_test.moc"
