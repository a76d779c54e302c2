// The application library's entry: it shows the application root, or, when a configured address or
// time limit cannot be used, says why instead of starting.

#include "main/app_entry.h"
#include "main/my_app.h"
#include "shell_fixture.h"
#include "support/console_lines.h"

#include <QLabel>
#include <QTest>
#include <memory>

// Each data row changes one environment variable on top of a working setup, calls showApp() on a
// bare widget and checks one of two outcomes: a running MyApp, or a label and a console line that
// give the problem. init() and cleanup() run around each row, so no row sees the window or
// preferences of another.
class AppEntryTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void addresses_data();
    void addresses();

private:
    std::unique_ptr<ConsoleLines> console;
    std::unique_ptr<QWidget> window;
};

void AppEntryTest::initTestCase()
{
    console = std::make_unique<ConsoleLines>();
}

void AppEntryTest::init()
{
    RecordingPreferences::install();
    console->clear();
    window = std::make_unique<QWidget>();
    // Environment variables last as long as the process, so the value a previous row set has to be
    // overwritten or removed here.
    qputenv("TALLYGROVE_SERVICE_URL", "https://127.0.0.1:9/v1/");
    qputenv("TALLYGROVE_ENROLLMENT_URL", "https://127.0.0.1:9/app/");
    qunsetenv("TALLYGROVE_REQUEST_TIMEOUT_MS");
}

void AppEntryTest::cleanup()
{
    // The window goes first, so that whatever showApp() built in it is destroyed while the
    // recording preferences are still installed.
    window.reset();
    RecordingPreferences::uninstall();
}

void AppEntryTest::addresses_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("problem"); // empty when the counter starts

    // The part the address messages share; a row puts the variable's name before it and the
    // refused value in quotes after it.
    const QString rule =
        QStringLiteral(" must be an https address with a host and without query or fragment, not ");
    QTest::newRow("both usable") << QByteArray("TALLYGROVE_ENROLLMENT_URL")
                                 << QByteArray("https://127.0.0.1:9/app/") << QString();
    QTest::newRow("enrollment over http")
        << QByteArray("TALLYGROVE_ENROLLMENT_URL") << QByteArray("http://127.0.0.1:9/app/")
        << "TALLYGROVE_ENROLLMENT_URL" + rule + "\"http://127.0.0.1:9/app/\"";
    QTest::newRow("enrollment with a query")
        << QByteArray("TALLYGROVE_ENROLLMENT_URL") << QByteArray("https://127.0.0.1:9/app/?x=1")
        << "TALLYGROVE_ENROLLMENT_URL" + rule + "\"https://127.0.0.1:9/app/?x=1\"";
    QTest::newRow("malformed enrollment")
        << QByteArray("TALLYGROVE_ENROLLMENT_URL") << QByteArray("https://a b/app/")
        << "TALLYGROVE_ENROLLMENT_URL" + rule + "\"https://a b/app/\"";
    QTest::newRow("service over http")
        << QByteArray("TALLYGROVE_SERVICE_URL") << QByteArray("http://127.0.0.1:9/v1/")
        << "TALLYGROVE_SERVICE_URL" + rule + "\"http://127.0.0.1:9/v1/\"";
    const QString timeRule = QStringLiteral(
        "TALLYGROVE_REQUEST_TIMEOUT_MS must be a whole number of milliseconds, 1000 or more, not ");
    // This row and the next fix the limit from both sides: 1000 is accepted and 999 is refused.
    QTest::newRow("time limit of a second")
        << QByteArray("TALLYGROVE_REQUEST_TIMEOUT_MS") << QByteArray("1000") << QString();
    QTest::newRow("time limit below a second")
        << QByteArray("TALLYGROVE_REQUEST_TIMEOUT_MS") << QByteArray("999") << timeRule + "\"999\"";
    // Leading digits are not enough: the 30 in "30s" must not be taken as the value.
    QTest::newRow("time limit that is no number")
        << QByteArray("TALLYGROVE_REQUEST_TIMEOUT_MS") << QByteArray("30s") << timeRule + "\"30s\"";
}

void AppEntryTest::addresses()
{
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, value);
    QFETCH(QString, problem);
    // Overrides one variable of the setup from init(); the others stay usable, so the message can
    // name just this one.
    qputenv(variable.constData(), value);
    MyApp* const app = showApp(window.get());
    // The title is set in both outcomes, so it is checked before they part.
    QCOMPARE(window->windowTitle(), MyApp::title);
    const auto* message = window->findChild<QLabel*>(QStringLiteral("startProblem"));
    if (problem.isEmpty()) {
        QVERIFY(app);
        QVERIFY(!message);
        return;
    }
    QVERIFY(!app);
    // A null result is not enough: no application root may be left behind in the window either.
    QVERIFY(!window->findChild<MyApp*>());
    QVERIFY(message);
    // The label puts the problem on a line of its own, while the console line joins it with a
    // colon.
    QCOMPARE(message->text(), QStringLiteral("Tally Grove Rewards cannot start.\n") + problem);
    QVERIFY2(console->lines().contains(QStringLiteral("Tally Grove Rewards cannot start: ") + problem),
             qPrintable(console->lines().join(u'\n')));
}

QTEST_MAIN(AppEntryTest)
#include "app_entry_test.moc"
