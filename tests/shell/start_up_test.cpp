// Start-up of the application root: the start page's configuration check against a scripted rewards
// service, with the preferences in memory and the shared secret in the test keyring.

#include "main/app_start_page.h"
#include "main/my_app.h"
#include "screens/main_window/main_window.h"
#include "screens/register/register_screen.h"
#include "shell_fixture.h"
#include "support/scripted_server.h"
#include "ui/navigator.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <chrono>
#include <memory>

Q_DECLARE_METATYPE(Reply)

using namespace std::chrono_literals;

class StartUpTest final : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ScriptedServer> server;
    RecordingPreferences* preferences = nullptr;
    std::unique_ptr<MyApp> app;
    QPointer<AppStartPage> startPage;
    QElapsedTimer clock;
    qint64 registerOpenedAt = -1;
    qint64 probeArrivedAt = -1;

    void pair()
    {
        preferences->setValue(QStringLiteral("TallyGrove_Schema"), QStringLiteral("s1"));
        storeSecret(QStringLiteral("k-secret"));
    }

    void start()
    {
        clock.start();
        app = std::make_unique<MyApp>();
        app->resize(800, 600);
        startPage = app->findChild<AppStartPage*>();
        QVERIFY(startPage);
        connect(app->navigator(), &Navigator::screenChanged, this, [this](Screen* current) {
            if (qobject_cast<RegisterScreen*>(current) && registerOpenedAt < 0)
                registerOpenedAt = clock.elapsed();
        });
        connect(server.get(), &ScriptedServer::requestRecorded, this, [this] {
            if (probeArrivedAt < 0)
                probeArrivedAt = clock.elapsed();
        });
        app->show();
    }

    Navigator* navigator() const { return app->navigator(); }
    QString statusShown() const { return startPage->findChild<QLabel*>("statusText")->text(); }
    bool indicatorShown() const { return !startPage->findChild<QWidget*>("progressIndicator")->isHidden(); }

    void waitForRegister()
    {
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<RegisterScreen*>(navigator()->currentScreen()), 15000);
    }

    void waitForMainWindow()
    {
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<MainWindow*>(navigator()->currentScreen()), 15000);
        QCOMPARE(navigator()->depth(), 1);
        QVERIFY(backButtonOf(*navigator())->isHidden());
        QTRY_VERIFY(startPage.isNull());
    }

private Q_SLOTS:
    void init()
    {
        preferences = &RecordingPreferences::install();
        server = std::make_unique<ScriptedServer>();
        pointClientAt(*server, 3s);
        registerOpenedAt = -1;
        probeArrivedAt = -1;
    }

    void cleanup()
    {
        app.reset();
        server.reset();
        RecordingPreferences::uninstall();
        removeSecret();
    }

    void startsInitializing()
    {
        start();
        QCOMPARE(app->windowTitle(), QStringLiteral("Tally Grove Rewards"));
        QCOMPARE(QLocale().name(), QStringLiteral("en_US"));
        QCOMPARE(statusShown(), QStringLiteral("Initializing..."));
        QVERIFY(indicatorShown());
        QCOMPARE(startPage->findChild<QLabel*>("startHeading")->text(),
                 QStringLiteral("Tally Grove Rewards"));
        QCOMPARE(navigator()->depth(), 1);
    }

    void unconfiguredOpensRegisterWithoutRequest_data()
    {
        QTest::addColumn<bool>("schemaStored");
        QTest::addColumn<bool>("secretStored");
        QTest::newRow("fresh installation") << false << false;
        QTest::newRow("schema without secret") << true << false;
        QTest::newRow("secret without schema") << false << true;
    }

    void unconfiguredOpensRegisterWithoutRequest()
    {
        QFETCH(bool, schemaStored);
        QFETCH(bool, secretStored);
        if (schemaStored)
            preferences->setValue(QStringLiteral("TallyGrove_Schema"), QStringLiteral("s1"));
        if (secretStored)
            storeSecret(QStringLiteral("k-secret"));
        start();
        waitForRegister();
        QVERIFY2(registerOpenedAt >= 500, qPrintable(QString::number(registerOpenedAt)));
        QVERIFY(server->requests().isEmpty());
        QCOMPARE(navigator()->depth(), 2);
        QVERIFY(backButtonOf(*navigator())->isVisible());
        QCOMPARE(startPage->statusText(), QStringLiteral("Initializing..."));
        QCOMPARE(statusShown(), QStringLiteral("Initializing..."));
        QVERIFY(startPage->isLoading());
        QVERIFY(indicatorShown());
    }

    void acceptedCredentialsOpenTheMainWindow_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::newRow("empty data") << QByteArray(R"({"data":{}})") << 200;
        QTest::newRow("no such customer") << QByteArray(R"({"data":{"customer":null}})") << 200;
        QTest::newRow("a customer") << QByteArray(R"({"data":{"customer":{"customerid":"c1"}}})") << 200;
        QTest::newRow("data with status 404") << QByteArray(R"({"data":{}})") << 404;
    }

    void acceptedCredentialsOpenTheMainWindow()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        pair();
        server->enqueue(Reply::json(status, reply).delayed(300ms));
        start();
        QTRY_COMPARE_WITH_TIMEOUT(statusShown(), QStringLiteral("Validating credentials..."), 5000);
        QVERIFY(indicatorShown());
        waitForMainWindow();
        QVERIFY(probeArrivedAt >= 500);
        const RecordedRequest& probe = server->requests().at(0);
        QCOMPARE(probe.method, QByteArray("GET"));
        QCOMPARE(probe.path(), QByteArray("/v1/customer/xSx:s1/id:test_validation"));
        QVERIFY(probe.query().startsWith("role=desktop;secret=k-secret;machine="));
        QCOMPARE(registerOpenedAt, -1);
    }

    void refusedOrUnreachableRequireRegistration_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<bool>("unreachable");
        QTest::newRow("service error")
            << Reply::json(200, R"({"error":{"errortext":"Invalid secret"}})") << false;
        QTest::newRow("error without text") << Reply::json(403, R"({"error":{}})") << false;
        QTest::newRow("html page") << Reply::raw(500, "text/html", "<html>oops</html>") << false;
        QTest::newRow("neither data nor error") << Reply::json(200, R"({"ok":true})") << false;
        QTest::newRow("connection closed") << Reply::closeConnection() << false;
        QTest::newRow("unreachable") << Reply() << true;
    }

    void refusedOrUnreachableRequireRegistration()
    {
        QFETCH(Reply, reply);
        QFETCH(bool, unreachable);
        pair();
        if (unreachable)
            server->close();
        else
            server->enqueue(reply);
        start();
        QTRY_COMPARE_WITH_TIMEOUT(statusShown(), QStringLiteral("Registration required"), 15000);
        QVERIFY(!indicatorShown());
        QVERIFY(!qobject_cast<RegisterScreen*>(navigator()->currentScreen()));
        waitForRegister();
        QVERIFY(registerOpenedAt >= 1000);
        if (!unreachable)
            QVERIFY2(registerOpenedAt - probeArrivedAt >= 500, qPrintable(QString::number(registerOpenedAt)));
        QCOMPARE(startPage->statusText(), QStringLiteral("Registration required"));
        QVERIFY(!startPage->isLoading());

        // The stored credentials stay until a registration replaces them.
        QCOMPARE(preferences->values().value("TallyGrove_Schema"), QStringLiteral("s1"));
    }

    void leavingRegisterByBackLeavesTheStartPage_data()
    {
        QTest::addColumn<bool>("paired");
        QTest::addColumn<QString>("status");
        QTest::newRow("unconfigured") << false << "Initializing...";
        QTest::newRow("refused") << true << "Registration required";
    }

    void leavingRegisterByBackLeavesTheStartPage()
    {
        QFETCH(bool, paired);
        QFETCH(QString, status);
        if (paired) {
            pair();
            server->enqueue(Reply::json(200, R"({"error":{"errortext":"Invalid secret"}})"));
        }
        start();
        waitForRegister();
        const qsizetype requests = server->requests().size();
        QTest::mouseClick(backButtonOf(*navigator()), Qt::LeftButton);
        QTRY_COMPARE(navigator()->currentScreen(), startPage.data());
        QCOMPARE(navigator()->depth(), 1);
        QCOMPARE(statusShown(), status);

        // Nothing further happens: no new check, no request, no screen.
        QTest::qWait(1200);
        QCOMPARE(navigator()->currentScreen(), startPage.data());
        QCOMPARE(statusShown(), status);
        QCOMPARE(server->requests().size(), requests);
    }

    void registrationFromTheStartPageOpensTheMainWindow()
    {
        start();
        waitForRegister();
        auto* screen = navigator()->currentScreen();
        server->enqueue(Reply::json(200, R"({"data":{"schema":"s5","secret":"k5"}})"));
        QTest::keyClicks(screen->findChild<QLineEdit*>("descriptionField"), QStringLiteral("Till"));
        QTest::keyClicks(screen->findChild<QLineEdit*>("emailField"), QStringLiteral("owner@shop.example"));
        QTest::keyClicks(screen->findChild<QLineEdit*>("passwordField"), QStringLiteral("pw"));
        QTest::keyClick(screen->findChild<QLineEdit*>("passwordField"), Qt::Key_Return);
        waitForMainWindow();
        QCOMPARE(preferences->values().value("TallyGrove_Schema"), QStringLiteral("s5"));
    }
};

QTEST_MAIN(StartUpTest)
#include "start_up_test.moc"
