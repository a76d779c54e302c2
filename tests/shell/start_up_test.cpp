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
#include <QHostAddress>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <memory>

// Lets a Reply travel in a QVariant, which the data tables below need for their Reply columns.
Q_DECLARE_METATYPE(Reply)

using namespace std::chrono_literals;

namespace {
// Compared with the whole status label, so it has to match the page's wording exactly.
const QString outageText = QStringLiteral("Can't reach the rewards service");
} // namespace

class StartUpTest final : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ScriptedServer> server;
    RecordingPreferences* preferences = nullptr;
    std::unique_ptr<MyApp> app;
    // Turns null when the page is destroyed, which is how the tests see that it has gone.
    QPointer<AppStartPage> startPage;
    QElapsedTimer clock;
    // Milliseconds since start(), or -1 while Register has not opened. Tests compare with -1 to
    // show that it never did.
    qint64 registerOpenedAt = -1;
    qint64 probeArrivedAt = -1;
    // Arrival time of each recorded request, in order, so the difference between neighbours is the
    // pause between two probes.
    QList<qint64> requestTimes;

    // Stores both halves of a pairing. It has to run before start(), because the page looks for
    // them as the application comes up.
    void pair()
    {
        preferences->setValue(QStringLiteral("TallyGrove_Schema"), QStringLiteral("s1"));
        storeSecret(QStringLiteral("k-secret"));
    }

    void start()
    {
        // Started before the application is built, so every measured time includes construction.
        // The lower bounds in the tests are counted from here.
        clock.start();
        app = std::make_unique<MyApp>();
        app->resize(800, 600);
        startPage = app->findChild<AppStartPage*>();
        QVERIFY(startPage);
        // Connected before the window is shown and the event loop runs, so the first screen change
        // and the first request are not missed.
        connect(app->navigator(), &Navigator::screenChanged, this, [this](Screen* current) {
            // Only the first opening counts; later screen changes leave the time alone.
            if (qobject_cast<RegisterScreen*>(current) && registerOpenedAt < 0)
                registerOpenedAt = clock.elapsed();
        });
        connect(server.get(), &ScriptedServer::requestRecorded, this, [this] {
            if (probeArrivedAt < 0)
                probeArrivedAt = clock.elapsed();
            requestTimes.append(clock.elapsed());
        });
        app->show();
    }

    Navigator* navigator() const { return app->navigator(); }
    QString statusShown() const { return startPage->findChild<QLabel*>("statusText")->text(); }
    // Asks for the widget's own hidden flag, not isVisible(), so the answer still holds while
    // Register covers the start page.
    bool indicatorShown() const { return !startPage->findChild<QWidget*>("progressIndicator")->isHidden(); }
    bool tryAgainShown() const
    {
        // A missing button counts as not shown. isVisible() also needs the page itself to be
        // visible, so this is meant for when the start page is on top.
        const auto* button = startPage->findChild<QPushButton*>("tryAgainButton");
        return button && button->isVisible();
    }
    // The text of a label of the start page while it is shown; empty otherwise.
    QString shownText(const char* name) const
    {
        const auto* label = startPage->findChild<QLabel*>(QLatin1String(name));
        return label && label->isVisible() ? label->text() : QString();
    }

    void waitForRegister()
    {
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<RegisterScreen*>(navigator()->currentScreen()), 15000);
    }

    // The main window must take the place of the start page, not lie on top of it: depth 1, no
    // back control, and the page destroyed. Destruction may come a little later than the switch,
    // so it is polled for.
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
        // The store has to be in place before a test writes a pairing or builds the application.
        preferences = &RecordingPreferences::install();
        server = std::make_unique<ScriptedServer>();
        pointClientAt(*server, 3s);
        // Qt Test runs all functions and data rows on one object, so the times of the previous run
        // would otherwise still be here.
        registerOpenedAt = -1;
        probeArrivedAt = -1;
        requestTimes.clear();
    }

    void cleanup()
    {
        // The application goes first, while the server and the preferences it uses still exist.
        // The secret is removed last because the keyring entry would outlive the process and make
        // the next test look paired.
        app.reset();
        server.reset();
        RecordingPreferences::uninstall();
        removeSecret();
    }

    void startsInitializing()
    {
        // No event loop runs between this and the checks, so they see the page before any timer or
        // reply has changed it.
        start();
        QCOMPARE(app->windowTitle(), QStringLiteral("Tally Grove Rewards"));
        QCOMPARE(QLocale().name(), QStringLiteral("en_US"));
        QCOMPARE(statusShown(), QStringLiteral("Initializing..."));
        QVERIFY(indicatorShown());
        QCOMPARE(startPage->findChild<QLabel*>("startHeading")->text(),
                 QStringLiteral("Tally Grove Rewards"));
        QCOMPARE(navigator()->depth(), 1);
    }

    // Each row lacks at least one half of the pairing; one half alone has to count as
    // unconfigured.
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
        // Even with nothing to check, the start page stays up for at least half a second.
        QVERIFY2(registerOpenedAt >= 500, qPrintable(QString::number(registerOpenedAt)));
        // Missing credentials are noticed locally, without asking the service.
        QVERIFY(server->requests().isEmpty());
        QCOMPARE(navigator()->depth(), 2);
        QVERIFY(backButtonOf(*navigator())->isVisible());
        // The page under Register keeps its initial state: it does not report a failure and its
        // indicator is still on. Both the page's property and the label are compared, so they
        // cannot drift apart.
        QCOMPARE(startPage->statusText(), QStringLiteral("Initializing..."));
        QCOMPARE(statusShown(), QStringLiteral("Initializing..."));
        QVERIFY(startPage->isLoading());
        QVERIFY(indicatorShown());
    }

    // What counts is that the reply has a "data" object. An empty one, a null customer and even
    // status 404 are all accepted, since the probe only asks whether the credentials hold.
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
        // The delay keeps the validating status up long enough for the polling below to catch it.
        server->enqueue(Reply::json(status, reply).delayed(300ms));
        start();
        QTRY_COMPARE_WITH_TIMEOUT(statusShown(), QStringLiteral("Validating credentials..."), 5000);
        QVERIFY(indicatorShown());
        waitForMainWindow();
        // The probe, too, waits for the first half second.
        QVERIFY(probeArrivedAt >= 500);
        const RecordedRequest& probe = server->requests().at(0);
        QCOMPARE(probe.method, QByteArray("GET"));
        QCOMPARE(probe.path(), QByteArray("/v1/customer/xSx:s1/id:test_validation"));
        // Only the start is compared; the machine value is left open.
        QVERIFY(probe.query().startsWith("role=desktop;secret=k-secret;machine="));
        // Shows that Register did not open even briefly on the way to the main window.
        QCOMPARE(registerOpenedAt, -1);
    }

    // An "error" object is a refusal whatever the status is, with or without a text.
    void refusalRequiresRegistration_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::newRow("service error") << Reply::json(200, R"({"error":{"errortext":"Invalid secret"}})");
        QTest::newRow("error without text") << Reply::json(403, R"({"error":{}})");
    }

    void refusalRequiresRegistration()
    {
        QFETCH(Reply, reply);
        pair();
        server->enqueue(reply);
        start();
        // This status is up only until Register opens, so it has to be caught before
        // waitForRegister().
        QTRY_COMPARE_WITH_TIMEOUT(statusShown(), QStringLiteral("Registration required"), 15000);
        QVERIFY(!indicatorShown());
        QVERIFY(!tryAgainShown());
        QVERIFY(!qobject_cast<RegisterScreen*>(navigator()->currentScreen()));
        waitForRegister();
        // Two pauses add up here: 500 ms before the probe and 500 ms after the refusal.
        QVERIFY(registerOpenedAt >= 1000);
        // Measures the second pause by itself. With a probe at 700 ms, Register may open at 1200
        // ms at the earliest, while the check above would already accept 1000 ms.
        QVERIFY2(registerOpenedAt - probeArrivedAt >= 500, qPrintable(QString::number(registerOpenedAt)));
        QCOMPARE(startPage->statusText(), QStringLiteral("Registration required"));
        QVERIFY(!startPage->isLoading());

        // The stored credentials stay until a registration replaces them.
        QCOMPARE(preferences->values().value("TallyGrove_Schema"), QStringLiteral("s1"));
    }

    // Replies with neither "data" nor "error" say nothing about the credentials, so they must lead
    // to a retry and not to Register.
    void outageWaitsForTheService_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<bool>("unreachable");
        QTest::newRow("html page") << Reply::raw(500, "text/html", "<html>oops</html>") << false;
        QTest::newRow("neither data nor error") << Reply::json(200, R"({"ok":true})") << false;
        QTest::newRow("connection closed") << Reply::closeConnection() << false;
        // The reply is a filler here; the server is closed and never gets to send it.
        QTest::newRow("unreachable") << Reply() << true;
    }

    void outageWaitsForTheService()
    {
        QFETCH(Reply, reply);
        QFETCH(bool, unreachable);
        pair();
        // Read while the server is listening, so that it can come back on the port the client
        // already uses.
        const quint16 port = server->serverPort();
        if (unreachable)
            server->close();
        else
            server->enqueue(reply);
        start();
        QTRY_COMPARE_WITH_TIMEOUT(statusShown(), outageText, 15000);
        QVERIFY(!indicatorShown());
        QVERIFY(!startPage->isLoading());
        const QString failure = shownText("failureText");
        QVERIFY(!failure.isEmpty());
        // The secret travels in the query of the probe, so an error text that quotes the request
        // would put it on the screen.
        QVERIFY(!failure.contains(QStringLiteral("k-secret")));
        QVERIFY2(shownText("retryText").startsWith(QStringLiteral("Trying again in ")),
                 qPrintable(shownText("retryText")));
        QVERIFY(tryAgainShown());
        QCOMPARE(registerOpenedAt, -1);
        QCOMPARE(navigator()->depth(), 1);

        // The service is back: the next try, made by itself, opens the main window with the stored
        // pairing.
        if (unreachable)
            QVERIFY(server->listen(QHostAddress::LocalHost, port));
        // Queued only after the first failure has been shown, so it can answer nothing but the
        // retry.
        server->enqueue(Reply::json(200, R"({"data":{}})"));
        waitForMainWindow();
        QCOMPARE(registerOpenedAt, -1);
        // A probe to the closed server is never recorded, which leaves one request; otherwise the
        // failed probe and the successful one make two.
        QCOMPARE(server->requests().size(), unreachable ? 1 : 2);
        for (const RecordedRequest& probe : server->requests())
            QCOMPARE(probe.path(), QByteArray("/v1/customer/xSx:s1/id:test_validation"));
        // Skipped for the unreachable row, where only one time was recorded and index 1 would be
        // out of range.
        if (!unreachable)
            QVERIFY2(requestTimes.at(1) - requestTimes.at(0) >= 3000,
                     qPrintable(QString::number(requestTimes.at(1) - requestTimes.at(0))));
        QCOMPARE(preferences->values().value("TallyGrove_Schema"), QStringLiteral("s1"));
    }

    void pauseGrowsAndTryAgainProbesAtOnce()
    {
        pair();
        // Three failures in a row give two pauses to compare: between the first and second probe,
        // and between the second and third.
        for (int attempt = 0; attempt < 3; ++attempt)
            server->enqueue(Reply::closeConnection());
        start();
        QTRY_COMPARE_WITH_TIMEOUT(server->requests().size(), 3, 30000);
        // The third request is counted on arrival, before the page has dealt with its failure; the
        // button is needed only after that.
        QTRY_COMPARE_WITH_TIMEOUT(statusShown(), outageText, 5000);
        const qint64 firstPause = requestTimes.at(1) - requestTimes.at(0);
        const qint64 secondPause = requestTimes.at(2) - requestTimes.at(1);
        // Arrivals at 600, 3650 and 9700 ms, for example, give pauses of 3050 and 6050 ms and
        // pass.
        QVERIFY2(firstPause >= 3000 && secondPause >= 6000 && secondPause > firstPause,
                 qPrintable(QStringLiteral("%1 ms, then %2 ms").arg(firstPause).arg(secondPause)));

        // "Try again" does not wait for the pause.
        server->enqueue(Reply::json(200, R"({"data":{}})"));
        // Taken just before the click, as the start of the time the fourth probe may need.
        const qint64 pressedAt = clock.elapsed();
        QVERIFY(tryAgainShown());
        QTest::mouseClick(startPage->findChild<QPushButton*>("tryAgainButton"), Qt::LeftButton);
        // Checked without polling: the click itself has to switch the page back to validating,
        // before any reply.
        QVERIFY(!tryAgainShown());
        QCOMPARE(statusShown(), QStringLiteral("Validating credentials..."));
        QVERIFY(indicatorShown());
        waitForMainWindow();
        QCOMPARE(server->requests().size(), 4);
        // The pause before was at least 6000 ms, so an arrival within 2000 ms must come from the
        // click and not from the timer.
        QVERIFY(requestTimes.at(3) - pressedAt < 2000);
        QCOMPARE(registerOpenedAt, -1);
    }

    void closingWhileWaitingForTheServiceEndsQuietly_data()
    {
        QTest::addColumn<bool>("probeRunning");
        QTest::newRow("during the pause") << false;
        QTest::newRow("during a probe") << true;
    }

    void closingWhileWaitingForTheServiceEndsQuietly()
    {
        QFETCH(bool, probeRunning);
        pair();
        server->enqueue(Reply::closeConnection());
        start();
        QTRY_COMPARE_WITH_TIMEOUT(statusShown(), outageText, 15000);
        if (probeRunning) {
            // The delay keeps the probe unanswered while the window closes. The wait for the
            // second request makes sure that it has really been sent.
            server->enqueue(Reply::json(200, R"({"data":{}})").delayed(500ms));
            QVERIFY(tryAgainShown());
            QTest::mouseClick(startPage->findChild<QPushButton*>("tryAgainButton"), Qt::LeftButton);
            QTRY_COMPARE(server->requests().size(), 2);
        }
        // Counted before closing; any request beyond this number would come from a page that
        // should be gone.
        const qsizetype requests = server->requests().size();
        app->close();
        app.reset();
        // Not polled: the page has to go together with the application object.
        QVERIFY(startPage.isNull());
        // Past the first pause and the late reply: no further probe, nothing opens.
        QTest::qWait(3500);
        QCOMPARE(server->requests().size(), requests);
    }

    // Covers both ways to Register, without credentials and after a refusal, since each leaves its
    // own status on the page.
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
        // Nought for the unconfigured row and one for the refused row, so the later check compares
        // with this and not with a fixed number.
        const qsizetype requests = server->requests().size();
        QTest::mouseClick(backButtonOf(*navigator()), Qt::LeftButton);
        // The same start page has to reappear, not a new one that would start its check over.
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
        // Queued after Register has opened. This is the only reply in the test, so the main window
        // has to open from the registration alone.
        server->enqueue(Reply::json(200, R"({"data":{"schema":"s5","secret":"k5"}})"));
        QTest::keyClicks(screen->findChild<QLineEdit*>("descriptionField"), QStringLiteral("Till"));
        QTest::keyClicks(screen->findChild<QLineEdit*>("emailField"), QStringLiteral("owner@shop.example"));
        QTest::keyClicks(screen->findChild<QLineEdit*>("passwordField"), QStringLiteral("pw"));
        // Return in the password field submits the form.
        QTest::keyClick(screen->findChild<QLineEdit*>("passwordField"), Qt::Key_Return);
        waitForMainWindow();
        // The schema comes from the reply, which shows that the new pairing was stored.
        QCOMPARE(preferences->values().value("TallyGrove_Schema"), QStringLiteral("s5"));
    }
};

// The moc file is included below because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(StartUpTest)
#include "start_up_test.moc"
