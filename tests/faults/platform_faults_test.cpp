// The counter through its real window while the platform under it fails: the CUPS scheduler stops in
// the middle of an enrolment, and the preferences file cannot be written when the configuration is
// saved. The screen shows its own message, the window stays usable, nothing is done twice, and the same
// action succeeds once the fault is mended.

#include "main_window/counter_window.h"
#include "platform/printing/cups_printing_system.h"
#include "printing/capture_queues.h"
#include "screens/main_window/main_window.h"
#include "support/local_service.h"
#include "ui/info_chip.h"
#include "ui/screen.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace std::chrono_literals;

namespace {

constexpr int replyLimitMs = 20000;
const QString receiptQueue = QStringLiteral("Aa_Office_Laser");

// A CUPS scheduler of this process's own (tests/support/cups) that the test stops and starts again on
// the same socket. libcups reads CUPS_SERVER once per thread: make it before anything talks to CUPS.
class RestartableScheduler final
{
    Q_DISABLE_COPY_MOVE(RestartableScheduler)

public:
    RestartableScheduler()
    {
        if (!directory.isValid())
            throw std::runtime_error("cannot create a directory for the scheduler");
        qputenv("CUPS_SERVER", directory.filePath(QStringLiteral("run/cups.sock")).toLocal8Bit());
        qunsetenv("PRINTER");
        qunsetenv("LPDEST");
        start();
        // The program loads the CUPS printing system from its module on first use; tests link it in.
        PrintingSystem::install(std::make_shared<CupsPrintingSystem>());
    }

    ~RestartableScheduler()
    {
        try {
            stop();
        } catch (const std::exception& error) {
            qWarning("%s", error.what());
        }
    }

    void start() { run("start"); }
    void stop() { run("stop"); }
    CaptureQueues captures() const { return CaptureQueues(directory.path()); }

private:
    // Runs one of the scheduler's scripts while the event loop goes on, as it does for the cashier.
    void run(const char* script)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(qEnvironmentVariable("TALLY_SOURCE_DIR") + QStringLiteral("/tests/support/cups/") +
                          QString::fromLatin1(script),
                      {directory.path()});
        const bool ended = QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 30000);
        if (!ended || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            throw std::runtime_error(std::string("the scheduler's ") + script + " script failed");
    }

    QTemporaryDir directory;
};

} // namespace

class PlatformFaultsTest final : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<RestartableScheduler> printers;
    std::unique_ptr<LocalService> service;
    std::unique_ptr<CounterWindow> counter;

    void showCustomer(const QString& customerId, const QString& name)
    {
        counter->typeAndSearch(customerId);
        QTRY_COMPARE_WITH_TIMEOUT(counter->chip(QStringLiteral("nameChip"))->text(), name, replyLimitMs);
    }

    Screen* openConfiguration()
    {
        QTest::mouseClick(counter->find<QToolButton>(QStringLiteral("menuButton")), Qt::LeftButton);
        QTest::mouseClick(counter->find<QPushButton>(QStringLiteral("configureEntry")), Qt::LeftButton);
        if (!QTest::qWaitFor([this] { return counter->navigator().depth() == 2; }, replyLimitMs))
            return nullptr;
        Screen* screen = counter->navigator().currentScreen();
        return screen->objectName() == QStringLiteral("configureScreen") ? screen : nullptr;
    }

    QString stored(const QString& key) const
    {
        return QSettings(service->preferencesFile(), QSettings::IniFormat).value(key).toString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        try {
            printers = std::make_unique<RestartableScheduler>();
            service = std::make_unique<LocalService>();
        } catch (const std::exception& error) {
            QFAIL(error.what());
        }
    }

    void cleanupTestCase()
    {
        service.reset();
        printers.reset();
    }

    void init()
    {
        counter = std::make_unique<CounterWindow>();
        counter->open();
    }

    void cleanup()
    {
        closeMessageBoxes();
        counter.reset();
    }

    void schedulerStoppedDuringAnEnrollment()
    {
        service->addCustomer(QStringLiteral("P1"), QStringLiteral("Printer"), QStringLiteral("Stopped"));
        showCustomer(QStringLiteral("P1"), QStringLiteral("Printer Stopped"));
        QPushButton* enroll = counter->button(QStringLiteral("enrollButton"));
        QTRY_VERIFY(enroll->isEnabled());
        const qsizetype printedBefore = printers->captures().jobs(receiptQueue).size();

        // The service takes a second to answer; the scheduler stops meanwhile.
        service->switchOn(QStringLiteral("enroll"), QStringLiteral("slow"), 1000ms);
        QTest::mouseClick(enroll, Qt::LeftButton);
        QVERIFY(counter->window()->enrollmentRunning());
        printers->stop();
        QTRY_VERIFY_WITH_TIMEOUT(!counter->messageBarText().isEmpty(), replyLimitMs * 3);
        const QString message = counter->messageBarText();
        const QRegularExpression notPrinted(
            QStringLiteral("^Enrollment successful\\. Could not print code: ([A-Z2-9]{8})$"));
        const QRegularExpressionMatch match = notPrinted.match(message);
        QVERIFY2(match.hasMatch(), qPrintable(message));
        // The code on screen is the enrolment's own, which the service keeps as a digest.
        QCOMPARE(service
                     ->query(QStringLiteral("SELECT e.code_hash FROM enrollment e JOIN account a ON a.id = "
                                            "e.account_id JOIN customer c ON c.id = a.customer_id "
                                            "WHERE c.customerid = 'P1'"))
                     .toByteArray(),
                 QCryptographicHash::hash(match.captured(1).toUtf8(), QCryptographicHash::Sha256));
        QCOMPARE(service->faultedRequests(QStringLiteral("enroll")), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!counter->window()->enrollmentRunning(), replyLimitMs);
        QTRY_VERIFY_WITH_TIMEOUT(counter->button(QStringLiteral("adjustButton"))->isEnabled(), replyLimitMs);
        QVERIFY(openMessageBoxes().isEmpty());
        QCOMPARE(printers->captures().jobs(receiptQueue).size(), printedBefore);

        // With the scheduler back, the next enrolment prints its receipt.
        service->switchOff();
        printers->start();
        const qsizetype printed = printers->captures().jobs(receiptQueue).size();
        service->addCustomer(QStringLiteral("P2"), QStringLiteral("Printer"), QStringLiteral("Back"));
        showCustomer(QStringLiteral("P2"), QStringLiteral("Printer Back"));
        QTRY_VERIFY(enroll->isEnabled());
        QTest::mouseClick(enroll, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(counter->messageBarText(),
                                  QStringLiteral("Enrollment successful. Code printed."), replyLimitMs * 3);
        QCOMPARE(printers->captures().jobs(receiptQueue).size(), printed + 1);
    }

    void preferencesNotWritable()
    {
        Screen* screen = openConfiguration();
        QVERIFY(screen);
        auto* payments = screen->findChild<QCheckBox*>(QStringLiteral("paymentsSwitch"));
        auto* save = screen->findChild<QPushButton*>(QStringLiteral("saveButton"));
        QVERIFY(payments && save);
        QTRY_VERIFY_WITH_TIMEOUT(payments->isVisible() && save->isEnabled(), replyLimitMs);
        const bool wanted = !payments->isChecked();
        payments->setChecked(wanted);

        // The folder of the preferences file becomes a plain file: nothing can be written there, even as
        // root.
        const QFileInfo file(service->preferencesFile());
        const QString folder = file.absolutePath();
        const QString aside = folder + QStringLiteral(".aside");
        QVERIFY(QDir().rename(folder, aside));
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!counter->messageBarText().isEmpty(), replyLimitMs);
        const QString message = counter->messageBarText();
        QVERIFY2(message.startsWith(QStringLiteral("Error saving configuration: ")), qPrintable(message));
        QCOMPARE(counter->navigator().currentScreen(), screen);
        QTRY_VERIFY(save->isVisible() && save->isEnabled());
        QCOMPARE(payments->isChecked(), wanted);

        // Mended: the same Save stores the choice and closes the screen.
        QVERIFY(QFile::remove(folder));
        QVERIFY(QDir().rename(aside, folder));
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(counter->navigator().depth(), 1, replyLimitMs);
        QCOMPARE(stored(QStringLiteral("TallyGrove_paymentEnabled")),
                 wanted ? QStringLiteral("true") : QStringLiteral("false"));
    }
};

QTEST_MAIN(PlatformFaultsTest)
#include "platform_faults_test.moc"
