// The whole start-up and registration against the local rewards service (rewards-sandbox), with the
// real preferences file and the real keyring.

#include "main/app_start_page.h"
#include "main/my_app.h"
#include "platform/storage/credential_store.h"
#include "sandbox/sandbox_process.h"
#include "screens/main_window/main_window.h"
#include "screens/register/register_screen.h"
#include "shell_fixture.h"
#include "support/console_lines.h"
#include "support/task_runner.h"
#include "support/temporary_preferences.h"
#include "ui/navigator.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// The tests build on each other and run in the order of their declaration. The refused login must
// leave nothing stored, the next test registers for real, and the last one starts from the pairing
// which that test left in the preferences file and the keyring. Moving or skipping one changes
// what the later ones find.
class LocalServiceTest final : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dataDirectory;
    std::unique_ptr<SandboxProcess> sandbox;
    QString dashboardEmail;
    QString dashboardPassword;
    std::unique_ptr<TemporaryPreferences> preferences;
    std::unique_ptr<ConsoleLines> console;
    std::unique_ptr<MyApp> app;
    bool registerOpened = false;

    void start()
    {
        // Cleared for each start, because the test object and its fields live on through all the
        // tests.
        registerOpened = false;
        app = std::make_unique<MyApp>();
        // Connected before show(), so that a screen change made while the window is being shown is
        // seen too.
        connect(app->navigator(), &Navigator::screenChanged, this, [this](Screen* current) {
            // Once true it stays true, so a Register screen that was open only briefly is still
            // noticed.
            registerOpened = registerOpened || qobject_cast<RegisterScreen*>(current);
        });
        app->resize(900, 650);
        app->show();
    }

    Navigator* navigator() const { return app->navigator(); }

    void registerWith(const QString& email, const QString& password)
    {
        // Start-up may take a while before it reaches the Register screen, and the field lookups
        // below need that screen to be the current one.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<RegisterScreen*>(navigator()->currentScreen()), 15000);
        Screen* screen = navigator()->currentScreen();
        QTest::keyClicks(screen->findChild<QLineEdit*>("descriptionField"), QStringLiteral("Front counter"));
        QTest::keyClicks(screen->findChild<QLineEdit*>("emailField"), email);
        QTest::keyClicks(screen->findChild<QLineEdit*>("passwordField"), password);
        // Return in the password field submits the form, so no button is needed here.
        QTest::keyClick(screen->findChild<QLineEdit*>("passwordField"), Qt::Key_Return);
    }

    void waitForMainWindow()
    {
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<MainWindow*>(navigator()->currentScreen()), 20000);
        // A depth of 1 shows that the main window took the place of the earlier screens and was
        // not opened over them.
        QCOMPARE(navigator()->depth(), 1);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Started as a person starts it, and the client pointed at it by the lines it prints.
        QVERIFY_THROWS_NO_EXCEPTION(
            sandbox = std::make_unique<SandboxProcess>(dataDirectory.filePath(QStringLiteral("service"))));
        // This has to happen before start() makes the first MyApp.
        sandbox->pointClientHere();
        dashboardEmail = sandbox->dashboardEmail();
        dashboardPassword = sandbox->dashboardPassword();
        QVERIFY(!dashboardEmail.isEmpty());
        // An empty password would be found in every console line by the check in
        // cleanupTestCase().
        QVERIFY(!dashboardPassword.isEmpty());
        preferences = std::make_unique<TemporaryPreferences>();
        console = std::make_unique<ConsoleLines>();
    }

    void cleanupTestCase()
    {
        // The application goes before the console lines are read, so that what it prints while
        // closing is searched as well.
        app.reset();
        for (const QString& line : console->lines())
            QVERIFY2(!line.contains(dashboardPassword), "the dashboard password reached the console");
        console.reset();
        try {
            removeSecret();
        } catch (const std::exception& error) {
            // A failure here only gives a warning, so the preferences and the service are still
            // released below.
            qWarning("could not remove the test secret: %s", error.what());
        }
        preferences.reset();
        sandbox.reset();
    }

    void wrongPasswordIsRefusedByTheService()
    {
        start();
        registerWith(dashboardEmail, QStringLiteral("not-the-password"));
        Screen* screen = navigator()->currentScreen();
        // The bar is tested for null first, because it may not exist until there is a message to
        // show.
        QTRY_VERIFY_WITH_TIMEOUT(messageBarOf(screen) && messageBarOf(screen)->isVisible(), 15000);
        QVERIFY2(
            messageBarOf(screen)->text().startsWith(QStringLiteral("Error during registration: Exception: ")),
            qPrintable(messageBarOf(screen)->text()));
        QVERIFY(screen->isOpen());
        const QSettings stored(preferences->path(), QSettings::IniFormat);
        // With no schema stored, the next test still begins as a first start.
        QVERIFY(!stored.contains(QStringLiteral("TallyGrove_Schema")));
        app.reset();
    }

    void firstStartRegistersWithTheDemoLogin()
    {
        start();
        registerWith(dashboardEmail, dashboardPassword);
        waitForMainWindow();

        // Opened by the file's path, so the check does not go through the application's own
        // preferences object.
        const QSettings stored(preferences->path(), QSettings::IniFormat);
        QVERIFY(!stored.value(QStringLiteral("TallyGrove_Schema")).toString().isEmpty());
        QCOMPARE(stored.value(QStringLiteral("TallyGrove_systemDescription")).toString(),
                 QStringLiteral("Front counter"));
        QCOMPARE(stored.value(QStringLiteral("TallyGrove_paymentEnabled")).toString(),
                 QStringLiteral("false"));
        QCOMPARE(stored.value(QStringLiteral("TallyGrove_posIntegration")).toString(),
                 QStringLiteral("None"));
        // The machine ID is 64 lower-case hexadecimal digits from start to end, with nothing
        // around them.
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$"))
                    .match(stored.value(QStringLiteral("TallyGrove_machineID")).toString())
                    .hasMatch());
        // The secret belongs in the keyring; the preferences file must not have its key.
        QVERIFY(!stored.contains(QStringLiteral("TallyGrove_Secret")));
        CredentialStore keyring(QStringLiteral("TallyGrove"));
        const std::optional<QString> secret = runTask(keyring.read(QStringLiteral("TallyGrove_Secret")));
        QVERIFY(secret && !secret->isEmpty());
        QFile file(preferences->path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The raw bytes are searched because the secret or the password could also have been
        // written under some other key.
        const QByteArray written = file.readAll();
        QVERIFY(!written.contains(secret->toUtf8()));
        QVERIFY(!written.contains(dashboardPassword.toUtf8()));
        app.reset();
    }

    void nextStartGoesStraightToTheMainWindow()
    {
        start();
        waitForMainWindow();
        // Ending at the main window is not enough: the Register screen must not have been shown on
        // the way there.
        QVERIFY(!registerOpened);
        app.reset();
    }
};

QTEST_MAIN(LocalServiceTest)
#include "local_service_test.moc"
