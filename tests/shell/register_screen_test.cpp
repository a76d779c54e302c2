// The Register screen driven through its widgets against a scripted rewards service.

#include "api/api.h"
#include "screens/register/register_screen.h"
#include "shell_fixture.h"
#include "support/console_lines.h"
#include "support/gated_relay.h"
#include "support/round_trip.h"
#include "support/scripted_server.h"
#include "ui/navigator.h"
#include "ui/screen.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QTest>
#include <memory>
#include <optional>

// Makes Reply known to Qt's meta-type system, so that it can be a data column and be read back
// with QFETCH.
Q_DECLARE_METATYPE(Reply)

namespace {

// One distinctive text for the tests that submit a complete form, so that cleanup() can search the
// output for it.
const QString password = QStringLiteral("Pw-7q!zK sec");

// Both arguments are pasted in as raw JSON, so a string brings its own quotes and null can be
// passed without them. The arguments "s9" and "k1", quotes included, give
// {"data":{"schema":"s9","secret":"k1"}}.
QByteArray registered(const char* schema, const char* secret)
{
    return QByteArray(R"({"data":{"schema":)") + schema + R"(,"secret":)" + secret + "}}";
}

} // namespace

// init() gives each test a fresh server, preferences and navigator, with a Register screen open
// over a plain opener. A test queues the replies it needs, types and clicks, then checks the
// message, the stored values, the requests received and how the screen closed. cleanup() searches
// the output for the password after each of them, so a new test gets that check without asking for
// it.
class RegisterScreenTest final : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ScriptedServer> server;
    // Set only by relayed(); in the other tests the client talks to the server directly.
    std::unique_ptr<GatedRelay> relay;
    std::unique_ptr<Navigator> navigator;
    // Not owned here, and not to be used after uninstall().
    RecordingPreferences* preferences = nullptr;
    // Turns null when the screen is deleted, which some tests wait for and waitUntilSettled()
    // allows for.
    QPointer<RegisterScreen> screen;
    // Tells whether the screen has closed and with what result; it is still readable after the
    // screen itself is gone.
    std::shared_ptr<ScreenOutcome> outcome;
    std::unique_ptr<ConsoleLines> console;

    // Like the two lookups below, this needs a living screen and must not be called once the
    // screen has been deleted.
    QLineEdit* field(const char* name) const { return screen->findChild<QLineEdit*>(QLatin1String(name)); }
    QPushButton* registerButton() const { return screen->findChild<QPushButton*>("registerButton"); }
    QWidget* progressIndicator() const { return screen->findChild<QWidget*>("progressIndicator"); }

    // The keys are added to what a field already holds; nothing is cleared first.
    void fill(const QString& description, const QString& email, const QString& secretText)
    {
        QTest::keyClicks(field("descriptionField"), description);
        QTest::keyClicks(field("emailField"), email);
        QTest::keyClicks(field("passwordField"), secretText);
    }

    void fillValid()
    {
        fill(QStringLiteral("Front counter"), QStringLiteral("owner@shop.example"), password);
    }

    // Looks in the navigator and not in the screen, so it also works after the screen has gone. A
    // hidden bar counts as no message.
    QString shownMessage() const
    {
        const QLabel* bar = messageBarOf(navigator.get());
        return bar && bar->isVisible() ? bar->text() : QString();
    }

    // Waits until the registration that a click or Enter started has ended.
    void waitUntilSettled() { QTRY_VERIFY_WITH_TIMEOUT(!screen || !screen->isRegistering(), 15000); }

    // Opens the Register screen over the opener, with a service client made now.
    void openRegister()
    {
        screen = new RegisterScreen(API::create());
        outcome = openScreen(*navigator, screen);
    }

    // A new Register screen that reaches the server through a relay that can hold replies back.
    GatedRelay& relayed()
    {
        // The screen from init() already has a client made for the server's own address. The
        // client is therefore pointed at the relay first, and then the screens are replaced and
        // Register is opened again with a new client. This also replaces the outcome from init().
        relay = std::make_unique<GatedRelay>(*server);
        relay->pointClientHere();
        navigator->replaceAll(new Screen(QStringLiteral("Opener")));
        openRegister();
        return *relay;
    }

private Q_SLOTS:
    void initTestCase() { console = std::make_unique<ConsoleLines>(); }
    void cleanupTestCase() { console.reset(); }

    void init()
    {
        // The order matters: the preferences and the server address must be in place before
        // openRegister() makes the service client.
        preferences = &RecordingPreferences::install();
        server = std::make_unique<ScriptedServer>();
        pointClientAt(*server);
        navigator = std::make_unique<Navigator>();
        navigator->resize(720, 560);
        // The opener lies under the Register screen, so Back has somewhere to go and the depth
        // falls from 2 to 1 when Register closes.
        navigator->replaceAll(new Screen(QStringLiteral("Opener")));
        navigator->show();
        // The tests ask whether widgets are visible, which needs a window that is really shown.
        QVERIFY(QTest::qWaitForWindowExposed(navigator.get()));
        openRegister();
        // Last, so that lines printed during the setup are not counted as the test's.
        console->clear();
    }

    void cleanup()
    {
        // Whatever happened, the password reached no console line, no message and no setting.
        for (const QString& line : console->lines())
            QVERIFY2(!line.contains(password), qPrintable(line));
        // The bar is found through the navigator and the writes through the preferences, so both
        // are searched before either is released.
        if (const QLabel* bar = messageBarOf(navigator.get()))
            QVERIFY(!bar->text().contains(password));
        for (const auto& [key, value] : preferences->writes())
            QVERIFY2(!value.contains(password), qPrintable(key));
        // Taken down from the user's side inwards: the screens with their client, then the relay,
        // then the server that the relay was built on.
        navigator.reset();
        relay.reset();
        server.reset();
        RecordingPreferences::uninstall();
        try {
            removeSecret();
        } catch (const std::exception& error) {
            // A secret left behind would carry over into the next test, so failing to remove it
            // fails this one.
            QFAIL(error.what());
        }
    }

    void opensEmptyAndDisabled()
    {
        QCOMPARE(screen->title(), QStringLiteral("Register"));
        for (const char* name : {"descriptionField", "emailField", "passwordField"})
            QVERIFY(field(name)->text().isEmpty());
        QVERIFY(!registerButton()->isEnabled());
        QCOMPARE(field("passwordField")->echoMode(), QLineEdit::Password);
        // Actions in a line edit appear as buttons inside it, so this rules out one that would
        // reveal the password.
        QVERIFY(field("passwordField")->actions().isEmpty());
        QVERIFY(backButtonOf(*navigator)->isVisible());
    }

    // The rule is just that no field is empty. Three rows leave out one field each, and the others
    // show that a single character is enough.
    void enablingRule_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("secretText");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("all empty") << ""
                                   << ""
                                   << "" << false;
        QTest::newRow("no description") << ""
                                        << "a@b.c"
                                        << "pw" << false;
        QTest::newRow("no e-mail") << "Till 1"
                                   << ""
                                   << "pw" << false;
        QTest::newRow("no password") << "Till 1"
                                     << "a@b.c"
                                     << "" << false;
        QTest::newRow("one character each") << "T"
                                            << "a"
                                            << "p" << true;
        // Blanks count as text, because nothing is trimmed before the rule is applied.
        QTest::newRow("blanks only") << " "
                                     << "  "
                                     << " " << true;
        // The e-mail text is not checked for the form of an address.
        QTest::newRow("any e-mail text") << "Till 1"
                                         << "not an address"
                                         << "pw" << true;
    }

    void enablingRule()
    {
        QFETCH(QString, description);
        QFETCH(QString, email);
        QFETCH(QString, secretText);
        QFETCH(bool, enabled);
        fill(description, email, secretText);
        // The button and the screen's own property must agree.
        QCOMPARE(registerButton()->isEnabled(), enabled);
        QCOMPARE(screen->isRegisterEnabled(), enabled);

        // Enter in the password field follows the same rule.
        QTest::keyClick(field("passwordField"), Qt::Key_Return);
        QCOMPARE(screen->isRegistering(), enabled);
        if (enabled) {
            // No reply is queued for this request; the test needs only its arrival and then the
            // end of the registration, so that nothing is still running in cleanup().
            QTRY_COMPARE(server->requests().size(), 1);
            waitUntilSettled();
        } else {
            // That nothing was sent cannot be waited for, so the test sends a request of its own.
            // If that one is the first and only one the server has, Enter caused none before it.
            QVERIFY(roundTrip(*server));
            QCOMPARE(server->requests().size(), 1);
            QCOMPARE(server->requests().at(0).path(), QByteArray("/roundtrip"));
        }
    }

    void emptyingAFieldDisablesAgain()
    {
        fillValid();
        QVERIFY(registerButton()->isEnabled());
        // Selecting the whole text and deleting it empties the field by keys, as a user would, and
        // not by a call to the widget.
        QTest::keyClick(field("emailField"), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field("emailField"), Qt::Key_Backspace);
        QVERIFY(!registerButton()->isEnabled());
        QTest::keyClicks(field("emailField"), QStringLiteral("x"));
        QVERIFY(registerButton()->isEnabled());
    }

    void enterOnlyInThePasswordField()
    {
        fillValid();
        QTest::keyClick(field("descriptionField"), Qt::Key_Return);
        // Qt tells the Enter key of the number pad from the main Return key, so the e-mail field
        // is tried with both.
        QTest::keyClick(field("emailField"), Qt::Key_Enter);
        QTest::keyClick(field("emailField"), Qt::Key_Return);
        QVERIFY(!screen->isRegistering());
        QVERIFY(roundTrip(*server));
        QCOMPARE(server->requests().size(), 1);
        QCOMPARE(server->requests().at(0).path(), QByteArray("/roundtrip"));

        server->enqueue(Reply::json(200, registered(R"("s9")", R"("k1")")));
        QTest::keyClick(field("passwordField"), Qt::Key_Return);
        QVERIFY(screen->isRegistering());
        QTRY_VERIFY(outcome->closed);
        // One is the round trip from above, the other the registration.
        QCOMPARE(server->requests().size(), 2);
    }

    void successStoresThePairingAndClosesWithTrue()
    {
        // The first two settings must be reset by the registration, to "false" and "None"; the
        // other four must come through it unchanged.
        preferences->setValue(QStringLiteral("TallyGrove_paymentEnabled"), QStringLiteral("true"));
        preferences->setValue(QStringLiteral("TallyGrove_posIntegration"), QStringLiteral("Harbor Till"));
        preferences->setValue(QStringLiteral("TallyGrove_selectedPrinterId"), QStringLiteral("ipp://till"));
        preferences->setValue(QStringLiteral("TallyGrove_selectedPrinterType"), QStringLiteral("POS"));
        preferences->setValue(QStringLiteral("TallyGrove_IntegrationCustomerID"), QStringLiteral("cid"));
        preferences->setValue(QStringLiteral("TallyGrove_IntegrationBalance"), QStringLiteral("bal"));
        // The values set above were recorded as writes too, so their number is kept and they are
        // left out of the order check at the end.
        const qsizetype earlierWrites = preferences->writes().size();
        server->enqueue(
            Reply::json(200, registered(R"("s9")", R"("k1")")).delayed(std::chrono::milliseconds(300)));

        fill(QStringLiteral(" Front counter "), QStringLiteral("owner@shop.example"), password);
        QTest::mouseClick(registerButton(), Qt::LeftButton);
        QVERIFY(screen->isRegistering());
        QTRY_VERIFY(progressIndicator()->isVisible());
        QVERIFY(!registerButton()->isVisible());
        QVERIFY(!field("passwordField")->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(outcome->closed, 15000);
        QVERIFY(isTrue(outcome->result));

        // The description is sent and stored exactly as typed.
        QCOMPARE(server->requests().size(), 1);
        // Form encoding turns a blank into a plus sign, so the plus signs at both ends show that
        // the outer blanks were not trimmed.
        QVERIFY(server->requests().at(0).body.startsWith("description=+Front+counter+&"));
        const auto& stored = preferences->values();
        QCOMPARE(stored.value("TallyGrove_Schema"), QStringLiteral("s9"));
        QCOMPARE(stored.value("TallyGrove_systemDescription"), QStringLiteral(" Front counter "));
        QCOMPARE(stored.value("TallyGrove_paymentEnabled"), QStringLiteral("false"));
        QCOMPARE(stored.value("TallyGrove_posIntegration"), QStringLiteral("None"));
        const QString machineId = stored.value("TallyGrove_machineID");
        QCOMPARE(machineId.size(), 64);
        // The ID that the service received must be the one that is stored.
        QVERIFY(server->requests().at(0).body.contains("&machineid=" + machineId.toLatin1() + "&"));
        QCOMPARE(stored.value("TallyGrove_selectedPrinterId"), QStringLiteral("ipp://till"));
        QCOMPARE(stored.value("TallyGrove_selectedPrinterType"), QStringLiteral("POS"));
        QCOMPARE(stored.value("TallyGrove_IntegrationCustomerID"), QStringLiteral("cid"));
        QCOMPARE(stored.value("TallyGrove_IntegrationBalance"), QStringLiteral("bal"));

        // After the pairing itself, the local resets follow in their order and nothing else.
        const QStringList keys = preferences->writtenKeys().mid(earlierWrites);
        // Writes made before the schema, such as that of the machine ID generated for the request,
        // are not part of this order.
        const qsizetype schemaAt = keys.indexOf(QStringLiteral("TallyGrove_Schema"));
        QVERIFY(schemaAt >= 0);
        const QStringList expected{
            QStringLiteral("TallyGrove_systemDescription"), QStringLiteral("TallyGrove_paymentEnabled"),
            QStringLiteral("TallyGrove_posIntegration"), QStringLiteral("TallyGrove_machineID")};
        // An exact comparison: one write more, one fewer or two swapped would fail it.
        QCOMPARE(keys.mid(schemaAt + 1), expected);
        // The last step writes the same ID again and does not make a new one.
        QCOMPARE(preferences->writes().last().second, machineId);
    }

    // These replies have status 200 and no error entry, but lack a usable schema or secret. They
    // count as a failed registration and not as an exception, so the message has no prefix.
    void falseResultKeepsTheForm_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("empty secret") << registered(R"("s9")", R"("")");
        QTest::newRow("no secret") << QByteArray(R"({"data":{"schema":"s9"}})");
        QTest::newRow("null schema") << registered("null", R"("k1")");
    }

    void falseResultKeepsTheForm()
    {
        QFETCH(QByteArray, reply);
        server->enqueue(Reply::json(200, reply));
        fillValid();
        QTest::mouseClick(registerButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(shownMessage(), QStringLiteral("Registration failed"), 15000);
        // The message can appear while the registration is still ending, and the button is checked
        // only after that.
        waitUntilSettled();
        QVERIFY(screen->isOpen());
        QVERIFY(!outcome->closed);
        QVERIFY(registerButton()->isVisible());
        QVERIFY(registerButton()->isEnabled());
        QVERIFY(!progressIndicator()->isVisible());
        QCOMPARE(field("descriptionField")->text(), QStringLiteral("Front counter"));
        QCOMPARE(field("emailField")->text(), QStringLiteral("owner@shop.example"));
        // The password stays as well, so the user can try again without typing anything.
        QCOMPARE(field("passwordField")->text(), password);
        // A usable schema in the reply, such as "s9" next to an empty secret, must not be stored
        // on its own.
        QVERIFY(!preferences->values().contains("TallyGrove_Schema"));
        QVERIFY(!preferences->values().contains("TallyGrove_systemDescription"));
    }

    void failuresAreShownWithThePrefix_data()
    {
        // The whole message for a service error; for other failures only the prefix is fixed.
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<bool>("unreachable");
        QTest::addColumn<QString>("expected");
        // The service's text follows "Exception: " in the message.
        QTest::newRow("service message")
            << Reply::json(401, R"({"error":{"message":"Wrong dashboard password"}})") << false
            << QStringLiteral("Error during registration: Exception: Wrong dashboard password");
        // Without a message entry the text stops at "Exception", even though the status is 200 and
        // another text is there.
        QTest::newRow("errortext is not read")
            << Reply::json(200, R"({"error":{"errortext":"ignored"}})") << false
            << QStringLiteral("Error during registration: Exception");
        QTest::newRow("html page") << Reply::raw(502, "text/html", "<html><body>Bad gateway</body></html>")
                                   << false << QString();
        QTest::newRow("no data") << Reply::json(200, R"({"result":1})") << false << QString();
        // The reply in this row is not used, because the server is closed before the form is sent.
        QTest::newRow("service unreachable") << Reply() << true << QString();
    }

    void failuresAreShownWithThePrefix()
    {
        QFETCH(Reply, reply);
        QFETCH(bool, unreachable);
        QFETCH(QString, expected);
        if (unreachable)
            server->close();
        else
            server->enqueue(reply);
        fillValid();
        QTest::keyClick(field("passwordField"), Qt::Key_Return);
        const QString prefix = QStringLiteral("Error during registration: ");
        QTRY_VERIFY_WITH_TIMEOUT(shownMessage().startsWith(prefix), 15000);
        // An empty expectation means that the wording is left open. There must still be something
        // after the prefix, and it must not begin with "Exception", which the rows above keep for
        // errors the service reports.
        if (expected.isEmpty()) {
            QVERIFY(shownMessage().size() > prefix.size());
            QVERIFY2(!shownMessage().startsWith(prefix + "Exception"), qPrintable(shownMessage()));
        } else {
            QCOMPARE(shownMessage(), expected);
        }
        waitUntilSettled();
        QVERIFY(screen->isOpen());
        QVERIFY(registerButton()->isVisible());
        QCOMPARE(field("passwordField")->text(), password);
        // None of these failures may leave the workstation looking registered.
        QVERIFY(!preferences->values().contains("TallyGrove_Schema"));
    }

    // Each row makes the write of one local step fail after the service has already accepted the
    // registration.
    void retryAfterPairingFinishesOnlyTheRemainingSteps_data()
    {
        QTest::addColumn<QString>("failingKey");
        QTest::newRow("description") << QStringLiteral("TallyGrove_systemDescription");
        QTest::newRow("payments") << QStringLiteral("TallyGrove_paymentEnabled");
        QTest::newRow("integration") << QStringLiteral("TallyGrove_posIntegration");
    }

    void retryAfterPairingFinishesOnlyTheRemainingSteps()
    {
        QFETCH(QString, failingKey);
        // The order in which the local steps run; the expected writes of the second try are cut
        // from this list.
        const QStringList localSteps{
            QStringLiteral("TallyGrove_systemDescription"), QStringLiteral("TallyGrove_paymentEnabled"),
            QStringLiteral("TallyGrove_posIntegration"), QStringLiteral("TallyGrove_machineID")};
        // Writes of this key now fail with the given text, which then appears after the prefix in
        // the message.
        preferences->failWrites(failingKey, QStringLiteral("disk full"));
        server->enqueue(Reply::json(200, registered(R"("s9")", R"("k1")")));
        fillValid();
        QTest::mouseClick(registerButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(shownMessage(), QStringLiteral("Error during registration: disk full"),
                                  15000);
        waitUntilSettled();
        QVERIFY(!outcome->closed);
        QVERIFY(registerButton()->isVisible());
        // The pairing is kept although the steps after it did not finish.
        QCOMPARE(preferences->values().value("TallyGrove_Schema"), QStringLiteral("s9"));
        // The ID is there already, although its own step comes last, because it was generated for
        // the request.
        const QString machineId = preferences->values().value("TallyGrove_machineID");

        // The service has the workstation: pressing Register again finishes the local steps from the one
        // that failed, with the description the service received, and registers nothing anew.
        preferences->failWrites(QString(), QString());
        const qsizetype writesBefore = preferences->writes().size();
        // The field now reads "Front counter edited", which must not reach the settings, since the
        // service knows the workstation by the first text.
        QTest::keyClicks(field("descriptionField"), QStringLiteral(" edited"));
        QTest::mouseClick(registerButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(outcome->closed, 15000);
        QVERIFY(isTrue(outcome->result));
        QCOMPARE(server->requests().size(), 1);
        // The steps before the failing one are not repeated. For TallyGrove_posIntegration, at
        // index 2, the expected writes are that key and TallyGrove_machineID.
        QCOMPARE(preferences->writtenKeys().mid(writesBefore),
                 localSteps.mid(localSteps.indexOf(failingKey)));
        const auto& stored = preferences->values();
        QCOMPARE(stored.value("TallyGrove_Schema"), QStringLiteral("s9"));
        QCOMPARE(stored.value("TallyGrove_systemDescription"), QStringLiteral("Front counter"));
        QCOMPARE(stored.value("TallyGrove_paymentEnabled"), QStringLiteral("false"));
        QCOMPARE(stored.value("TallyGrove_posIntegration"), QStringLiteral("None"));
        QCOMPARE(stored.value("TallyGrove_machineID"), machineId);
    }

    void closedWithTrueItIsNotRedrawn()
    {
        server->enqueue(Reply::json(200, registered(R"("s9")", R"("k1")")));
        auto* pages = screen->findChild<QStackedLayout*>();
        QVERIFY(pages);
        // The flag and the counter are shared with the lambdas, which stay connected to this test
        // object even if a failed check ends the function early.
        auto closedSeen = std::make_shared<bool>(false);
        auto redrawnAfterClosing = std::make_shared<int>(0);
        connect(screen, &Screen::closed, this, [closedSeen] { *closedSeen = true; });
        connect(pages, &QStackedLayout::currentChanged, this, [closedSeen, redrawnAfterClosing] {
            // Page changes before the closing are normal, such as the one to the progress
            // indicator, so only later ones count.
            if (*closedSeen)
                ++*redrawnAfterClosing;
        });
        fillValid();
        QTest::mouseClick(registerButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(outcome->closed, 15000);
        QVERIFY(isTrue(outcome->result));
        // Waiting for the deletion covers the whole time in which a late page change could happen.
        QTRY_VERIFY(screen.isNull());
        QCOMPARE(*redrawnAfterClosing, 0);
    }

    void backClosesWithNoValue()
    {
        fillValid();
        QTest::mouseClick(backButtonOf(*navigator), Qt::LeftButton);
        QTRY_VERIFY(outcome->closed);
        // Leaving gives no value at all, which the opener can tell from true.
        QVERIFY(!outcome->result.has_value());
        QVERIFY(server->requests().isEmpty());
        QCOMPARE(navigator->depth(), 1);
    }

    void leavingDuringRegistrationStillStoresButShowsNothing()
    {
        // The relay holds back replies for this path, so the test decides when the client gets its
        // answer.
        Gate* pairing = relayed().hold("/v1/");
        server->enqueue(Reply::json(200, registered(R"("s9")", R"("k1")")));
        fillValid();
        QTest::mouseClick(registerButton(), Qt::LeftButton);
        // From here the server has answered, but the client does not have the reply yet.
        QTRY_VERIFY(pairing->answered());
        QCOMPARE(server->requests().size(), 1);
        QTest::mouseClick(backButtonOf(*navigator), Qt::LeftButton);
        QTRY_VERIFY(outcome->closed);
        QVERIFY(!outcome->result.has_value());
        // The gate opens only after the screen is deleted, so the rest of the registration has to
        // run without it.
        QTRY_VERIFY(screen.isNull());
        pairing->open();

        // Generated for the request, then registered as the last step.
        QTRY_COMPARE_WITH_TIMEOUT(preferences->writtenKeys().count(QStringLiteral("TallyGrove_machineID")), 2,
                                  15000);
        QCOMPARE(preferences->values().value("TallyGrove_posIntegration"), QStringLiteral("None"));
        // The user has left, so even a success must not put a message over the opener or change
        // the screens.
        QVERIFY(shownMessage().isEmpty());
        QCOMPARE(navigator->depth(), 1);
    }
};

QTEST_MAIN(RegisterScreenTest)
#include "register_screen_test.moc"
