// The counter started while the keyring is out of reach, as on a desktop whose keyring is not ready at
// login: this process talks to a D-Bus session of its own, on which no secret service runs until the
// test starts one. The start page sends the cashier to the Register screen; registering says that the
// secret could not be stored and stores nothing in the clear; once the keyring is there, the same
// Register succeeds and the main window opens.

#include "main/app_entry.h"
#include "main/my_app.h"
#include "support/local_service.h"
#include "ui/navigator.h"
#include "ui/screen.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <stdexcept>

namespace {

constexpr int replyLimitMs = 20000;

// A D-Bus session bus of the test's own, without service activation, so that nothing answers for the
// secret service until the test starts a keyring daemon on it.
class PrivateSession final
{
    Q_DISABLE_COPY_MOVE(PrivateSession)

public:
    PrivateSession()
    {
        if (!directory.isValid())
            throw std::runtime_error("cannot create a directory for the D-Bus session");
        const QString config = directory.filePath(QStringLiteral("session.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write the D-Bus configuration");
        file.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                   " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                   "<busconfig><type>session</type><listen>unix:tmpdir=" +
                   directory.path().toUtf8() +
                   "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                   "<allow send_destination=\"*\"/><allow receive_sender=\"*\"/><allow own=\"*\"/>"
                   "</policy></busconfig>\n");
        file.close();
        bus.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                   QStringLiteral("--print-address=1")});
        if (!bus.waitForReadyRead(10000))
            throw std::runtime_error("dbus-daemon did not start");
        address = QString::fromUtf8(bus.readLine()).trimmed();
    }

    ~PrivateSession()
    {
        for (QProcess* process : {&keyring, &bus}) {
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
        }
    }

    const QString& busAddress() const { return address; }

    // Starts gnome-keyring with a new login keyring, unlocked, and waits until it stores secrets.
    void startKeyring()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        const QString runtime = directory.filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), directory.filePath(QStringLiteral("data")));
        keyring.setProcessEnvironment(environment);
        keyring.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        keyring.start(QStringLiteral("gnome-keyring-daemon"),
                      {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                       QStringLiteral("--components=secrets")});
        if (!keyring.waitForStarted(10000))
            throw std::runtime_error("gnome-keyring-daemon did not start");
        keyring.write("a throwaway keyring password");
        keyring.closeWriteChannel();
        // Ready once a secret can be stored.
        for (int attempt = 0; attempt < 100; ++attempt) {
            QProcess probe;
            probe.setProcessEnvironment(environment);
            probe.start(QStringLiteral("secret-tool"),
                        {QStringLiteral("store"), QStringLiteral("--label=probe"),
                         QStringLiteral("tally-probe"), QStringLiteral("probe")});
            probe.write("probe");
            probe.closeWriteChannel();
            if (probe.waitForFinished(5000) && probe.exitStatus() == QProcess::NormalExit &&
                probe.exitCode() == 0)
                return;
            QTest::qWait(100);
        }
        throw std::runtime_error("the keyring did not become ready");
    }

private:
    QTemporaryDir directory;
    QProcess bus;
    QProcess keyring;
    QString address;
};

} // namespace

class KeyringFaultsTest final : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PrivateSession> session;
    std::unique_ptr<LocalService> service;
    std::unique_ptr<QWidget> window;
    MyApp* app = nullptr;

    Screen* current() const { return app->navigator()->currentScreen(); }

    QString messageBarText() const
    {
        const auto* bar = window->findChild<QLabel*>(QStringLiteral("messageBar"));
        return bar && bar->isVisible() ? bar->text() : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        try {
            // Before anything in this process talks to D-Bus, which it then does on this bus alone.
            session = std::make_unique<PrivateSession>();
            qputenv("DBUS_SESSION_BUS_ADDRESS", session->busAddress().toUtf8());
            service = std::make_unique<LocalService>(LocalService::Pairing::Unregistered);
        } catch (const std::exception& error) {
            QFAIL(error.what());
        }
    }

    void cleanupTestCase()
    {
        window.reset();
        service.reset();
        session.reset();
    }

    void keyringOutOfReachAtStart()
    {
        window = std::make_unique<QWidget>();
        window->resize(1100, 800);
        app = showApp(window.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY_WITH_TIMEOUT(current() && current()->objectName() == QStringLiteral("registerScreen"),
                                 replyLimitMs);
        Screen* screen = current();
        QTest::keyClicks(screen->findChild<QLineEdit*>(QStringLiteral("descriptionField")),
                         QStringLiteral("Keyring till"));
        QTest::keyClicks(screen->findChild<QLineEdit*>(QStringLiteral("emailField")),
                         service->dashboardEmail());
        QTest::keyClicks(screen->findChild<QLineEdit*>(QStringLiteral("passwordField")),
                         service->dashboardPassword());
        auto* registerButton = screen->findChild<QPushButton*>(QStringLiteral("registerButton"));
        QVERIFY(registerButton && registerButton->isEnabled());

        QTest::mouseClick(registerButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!messageBarText().isEmpty(), replyLimitMs);
        const QString message = messageBarText();
        QVERIFY2(message.startsWith(QStringLiteral("Error during registration: ")), qPrintable(message));
        QCOMPARE(current(), screen);
        QTRY_VERIFY(registerButton->isVisible() && registerButton->isEnabled());
        // Nothing of the pairing is kept anywhere else instead.
        const QSettings stored(service->preferencesFile(), QSettings::IniFormat);
        QVERIFY2(!stored.contains(QStringLiteral("TallyGrove_Schema")), "a schema without its secret");
        QVERIFY(!stored.contains(QStringLiteral("TallyGrove_Secret")));
        // Whether the request went out before the store failed, it went out at most once.
        QVERIFY(service
                    ->query(QStringLiteral("SELECT COUNT(*) FROM workstation WHERE description = ?"),
                            {QStringLiteral("Keyring till")})
                    .toInt() <= 1);

        // The keyring is ready now: the same Register pairs the workstation.
        try {
            session->startKeyring();
        } catch (const std::exception& error) {
            QFAIL(error.what());
        }
        QTest::mouseClick(registerButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(current() && current()->objectName() == QStringLiteral("mainWindow"),
                                 replyLimitMs);
        QCOMPARE(app->navigator()->depth(), 1);
        QVERIFY(!QSettings(service->preferencesFile(), QSettings::IniFormat)
                     .value(QStringLiteral("TallyGrove_Schema"))
                     .toString()
                     .isEmpty());
    }
};

QTEST_MAIN(KeyringFaultsTest)
#include "keyring_faults_test.moc"
