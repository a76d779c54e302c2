// The whole counter as a cashier uses it, through the real window: the local rewards service on a
// fresh database, the preferences in a temporary file, the real keyring and a CUPS scheduler of the
// test's own. The steps run in order and build on each other; after a failed step the rest are skipped.
//
// With TALLY_SCREENSHOT_DIR set, the steps also draw the README's pictures of the screens into that
// folder.

#include "e2e/private_scheduler.h"
#include "main/app_entry.h"
#include "main/app_start_page.h"
#include "main/my_app.h"
#include "platform/storage/credential_store.h"
#include "printing/pdf_reader.h"
#include "sandbox/database_reader.h"
#include "sandbox/sandbox_process.h"
#include "screens/main_window/list_box.h"
#include "screens/main_window/main_window.h"
#include "screens/register/register_screen.h"
#include "support/task_runner.h"
#include "support/temporary_preferences.h"
#include "ui/info_chip.h"
#include "ui/navigator.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMutex>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

constexpr int screenLimitMs = 15000;
constexpr int serviceLimitMs = 30000;
constexpr int enrolmentLimitMs = 90000;

const QString secretService = QStringLiteral("TallyGrove");
const QString secretEntry = QStringLiteral("TallyGrove_Secret");
const QString schemaKey = QStringLiteral("TallyGrove_Schema");

const QString officeQueue = QStringLiteral("Aa_Office_Laser");
const QString officeEntry = QStringLiteral("Office Laser (other)");
// Listed before every other queue and so preselected: the office printer gets the receipt only when the
// cashier has chosen it.
const QString receiptQueue = QStringLiteral("A0_Counter_Receipt");
const QString receiptEntry = QStringLiteral("Counter Receipt (other)");

const QString description = QStringLiteral("Front counter");
const QString adjustmentReason = QStringLiteral("Welcome back bonus");

QByteArray sha256(const QString& text)
{
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
}

std::optional<QString> storedSharedSecret()
{
    CredentialStore keyring(secretService);
    return runTask(keyring.read(secretEntry));
}

QMutex consoleMutex;
QStringList consoleLines;
QtMessageHandler previousHandler = nullptr;

void recordLine(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    {
        const QMutexLocker lock(&consoleMutex);
        consoleLines.append(text);
    }
    if (previousHandler)
        previousHandler(type, context, text);
}

QList<QMessageBox*> openMessageBoxes()
{
    QList<QMessageBox*> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            boxes.append(box);
    }
    return boxes;
}

} // namespace

class CounterTest final : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PrivateScheduler> printers;
    QTemporaryDir serviceDirectory;
    std::unique_ptr<SandboxProcess> service;
    std::unique_ptr<DatabaseReader> database;
    std::unique_ptr<TemporaryPreferences> preferences;
    std::unique_ptr<QWidget> window;
    MyApp* app = nullptr;
    QString schema;
    QString sharedSecret;
    QString enrollmentCode;
    QString enrollmentSecret;
    bool earlierStepFailed = false;

    Navigator* navigator() const { return app->navigator(); }
    Screen* current() const { return navigator()->currentScreen(); }
    MainWindow* mainWindow() const { return qobject_cast<MainWindow*>(current()); }
    QString currentName() const { return current() ? current()->objectName() : QString(); }

    // A control of the screen on top, its title bar included.
    template <typename T>
    T* control(const QString& name) const
    {
        return current() ? current()->parentWidget()->findChild<T*>(name) : nullptr;
    }

    QString chipText(const QString& name) const
    {
        const auto* chip = control<InfoChip>(name);
        return chip ? chip->text() : QString();
    }

    QString pointsShown() const
    {
        const auto* points = control<QLabel>(QStringLiteral("pointsDisplay"));
        return points ? points->text() : QString();
    }

    QString firstReward() const
    {
        const auto* rewards = control<ListBox>(QStringLiteral("rewardsList"));
        return rewards && !rewards->rows().isEmpty() ? rewards->rows().first()->accessibleName() : QString();
    }

    QString messageBarText() const
    {
        const auto* bar = window->findChild<QLabel*>(QStringLiteral("messageBar"));
        return bar && bar->isVisible() ? bar->text() : QString();
    }

    // What the cashier sees, for the message of a failed wait.
    QByteArray situation() const
    {
        QStringList parts{QStringLiteral("screen: ") + currentName(),
                          QStringLiteral("message bar: ") + messageBarText()};
        for (const QMessageBox* box : openMessageBoxes())
            parts.append(QStringLiteral("box: ") + box->windowTitle() + QStringLiteral(": ") + box->text());
        return parts.join(QStringLiteral("; ")).toUtf8();
    }

    QString stored(const QString& key) const
    {
        return QSettings(preferences->path(), QSettings::IniFormat).value(key).toString();
    }

    QByteArray preferencesFile() const
    {
        QFile file(preferences->path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QVariant query(const QString& sql, const QVariantList& values = {}) const
    {
        return database->scalar(sql, values);
    }

    qint64 balanceOf(const QString& customerId) const
    {
        return query(QStringLiteral("SELECT a.points FROM account a JOIN customer c ON c.id = a.customer_id "
                                    "WHERE c.customerid = ?"),
                     {customerId})
            .toLongLong();
    }

    // The newest entry of a customer's points ledger: "points|reason".
    QString lastLedgerEntry(const QString& customerId) const
    {
        return query(QStringLiteral("SELECT l.points || '|' || l.reason FROM ledger l "
                                    "JOIN account a ON a.id = l.account_id "
                                    "JOIN customer c ON c.id = a.customer_id "
                                    "WHERE c.customerid = ? ORDER BY l.id DESC LIMIT 1"),
                     {customerId})
            .toString();
    }

    // Draws the window into TALLY_SCREENSHOT_DIR/<name>.png when that folder is set.
    void snapshot(const QString& name)
    {
        const QString folder = qEnvironmentVariable("TALLY_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        // The pointer rests in an empty corner, so that no control is drawn as hovered.
        QTest::mouseMove(window.get(), QPoint(window->width() - 2, window->height() - 2));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QString file = folder + u'/' + name + QStringLiteral(".png");
        QVERIFY2(window->grab().save(file), qPrintable(file));
    }

    // Types into the main window's search field as the cashier does and presses Enter.
    void search(const QString& text)
    {
        auto* field = control<QLineEdit>(QStringLiteral("searchField"));
        QVERIFY(field);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    void openSideMenuEntry(const QString& entry)
    {
        QTest::mouseClick(control<QToolButton>(QStringLiteral("menuButton")), Qt::LeftButton);
        auto* choice = control<QPushButton>(entry);
        QVERIFY(choice && choice->isVisible());
        QTest::mouseClick(choice, Qt::LeftButton);
    }

    void waitForScreen(const QString& name, int limitMs = screenLimitMs)
    {
        QTRY_VERIFY2_WITH_TIMEOUT(currentName() == name, situation().constData(), limitMs);
    }

private Q_SLOTS:
    void initTestCase()
    {
        printers = std::make_unique<PrivateScheduler>();
        printers->addCaptureQueue(receiptQueue, QStringLiteral("Counter Receipt"));
        QVERIFY(serviceDirectory.isValid());
        service = std::make_unique<SandboxProcess>(serviceDirectory.filePath(QStringLiteral("service")));
        service->pointClientHere();
        database = std::make_unique<DatabaseReader>(service->databaseFile());
        preferences = std::make_unique<TemporaryPreferences>();
        previousHandler = qInstallMessageHandler(recordLine);
    }

    void init()
    {
        if (earlierStepFailed)
            QSKIP("an earlier step failed");
    }

    void cleanup()
    {
        if (QTest::currentTestFailed())
            earlierStepFailed = true;
    }

    void cleanupTestCase()
    {
        for (QMessageBox* box : openMessageBoxes())
            box->close();
        window.reset();
        qInstallMessageHandler(previousHandler);
        try {
            if (storedSharedSecret()) {
                CredentialStore keyring(secretService);
                runTask(keyring.remove(secretEntry));
            }
        } catch (const std::exception& error) {
            qWarning("could not remove the shared secret: %s", error.what());
        }
        preferences.reset();
        database.reset();
        service.reset();
        printers.reset();
    }

    void startPageOpensTheRegisterScreen()
    {
        window = std::make_unique<QWidget>();
        window->resize(1100, 800);
        app = showApp(window.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->windowTitle(), QStringLiteral("Tally Grove Rewards"));
        QPointer<AppStartPage> start = qobject_cast<AppStartPage*>(current());
        QVERIFY(start);

        // Nothing is stored yet: the Register screen opens over the start page.
        waitForScreen(QStringLiteral("registerScreen"));
        QCOMPARE(navigator()->depth(), 2);
        QVERIFY(start);
        QCOMPARE(start->statusText(), QStringLiteral("Initializing..."));
        QVERIFY(start->isLoading());
    }

    void registerWithTheDemoLogin()
    {
        auto* registerButton = control<QPushButton>(QStringLiteral("registerButton"));
        QVERIFY(registerButton);
        QVERIFY(!registerButton->isEnabled());
        QTest::keyClicks(control<QLineEdit>(QStringLiteral("descriptionField")), description);
        QTest::keyClicks(control<QLineEdit>(QStringLiteral("emailField")), service->dashboardEmail());
        QTest::keyClicks(control<QLineEdit>(QStringLiteral("passwordField")), service->dashboardPassword());
        QVERIFY(registerButton->isEnabled());
        QTest::mouseClick(registerButton, Qt::LeftButton);

        // The main window replaces every screen.
        waitForScreen(QStringLiteral("mainWindow"), serviceLimitMs);
        QCOMPARE(navigator()->depth(), 1);
        QVERIFY(mainWindow());
        QCOMPARE(mainWindow()->customer(), Customer());

        // The pairing: the schema in the preferences, the shared secret in the keyring and nowhere else.
        schema = stored(schemaKey);
        QVERIFY(!schema.isEmpty());
        QCOMPARE(query(QStringLiteral("SELECT schema FROM merchant")).toString(), schema);
        QCOMPARE(stored(QStringLiteral("TallyGrove_systemDescription")), description);
        sharedSecret = storedSharedSecret().value_or(QString());
        QVERIFY(!sharedSecret.isEmpty());
        QCOMPARE(
            query(QStringLiteral("SELECT secret_hash FROM workstation WHERE description = ?"), {description})
                .toByteArray(),
            sha256(sharedSecret));
        QVERIFY(!preferencesFile().contains(sharedSecret.toUtf8()));
        QVERIFY(!preferencesFile().contains(service->dashboardPassword().toUtf8()));
    }

    void findACustomerByName()
    {
        search(QStringLiteral("Park"));
        // No customer has that identifier: the Search screen lists the customers the service matches.
        waitForScreen(QStringLiteral("searchScreen"), serviceLimitMs);
        QCOMPARE(navigator()->depth(), 2);
        QCOMPARE(control<QLineEdit>(QStringLiteral("searchField"))->text(), QStringLiteral("Park"));
        const auto titles = [this] {
            QStringList texts;
            for (const QLabel* title : current()->findChildren<QLabel*>(QStringLiteral("rowTitle")))
                texts.append(title->text());
            return texts;
        };
        QTRY_COMPARE_WITH_TIMEOUT(
            titles(), (QStringList{QStringLiteral("Ada Park"), QStringLiteral("Rosa Park")}), serviceLimitMs);
        const QList<QAbstractButton*> rows =
            current()->findChildren<QAbstractButton*>(QStringLiteral("resultRow"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.first()->findChild<QLabel*>(QStringLiteral("rowPoints"))->text(),
                 QStringLiteral("1250 pts"));
        snapshot(QStringLiteral("search"));

        QTest::mouseClick(rows.first(), Qt::LeftButton);
        waitForScreen(QStringLiteral("mainWindow"));
        QCOMPARE(navigator()->depth(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(chipText(QStringLiteral("nameChip")), QStringLiteral("Ada Park"),
                                  serviceLimitMs);
        QTRY_COMPARE_WITH_TIMEOUT(pointsShown(), QStringLiteral("1250"), serviceLimitMs);
        auto* rewards = control<ListBox>(QStringLiteral("rewardsList"));
        auto* purchases = control<ListBox>(QStringLiteral("purchasesList"));
        // Two rewards to redeem, then the catalogue rewards that the balance covers.
        QTRY_COMPARE_WITH_TIMEOUT(rewards->rows().size(), 7, serviceLimitMs);
        QTRY_COMPARE_WITH_TIMEOUT(purchases->rows().size(), 3, serviceLimitMs);
        QCOMPARE(control<QLineEdit>(QStringLiteral("searchField"))->text(), QStringLiteral("C1001"));
        QCOMPARE(chipText(QStringLiteral("emailChip")), QStringLiteral("ada.park@example.com"));
        QVERIFY(control<QPushButton>(QStringLiteral("adjustButton"))->isEnabled());
        QVERIFY2(openMessageBoxes().isEmpty(), situation().constData());
        snapshot(QStringLiteral("main_window"));
    }

    void redeemAReward()
    {
        const RewardAvailable reward = mainWindow()->rewards().front();
        QCOMPARE(reward.title(), QStringLiteral("Free coffee"));
        const QString messageId = reward.messageid().value_or(QString());
        QVERIFY(!messageId.isEmpty());
        QWidget* row = control<ListBox>(QStringLiteral("rewardsList"))->rows().first();
        QCOMPARE(row->accessibleName(), QStringLiteral("Free coffee"));
        QTest::mouseClick(row, Qt::LeftButton);

        // The Adjust points screen, set to remove the reward's points.
        waitForScreen(QStringLiteral("adjustPointsScreen"));
        QCOMPARE(control<QLabel>(QStringLiteral("customerName"))->text(), QStringLiteral("Ada Park"));
        QCOMPARE(control<QLabel>(QStringLiteral("currentPoints"))->text(), QStringLiteral("1250"));
        QCOMPARE(control<QPushButton>(QStringLiteral("directionLabel"))->text(), QStringLiteral("Remove"));
        QCOMPARE(control<QLineEdit>(QStringLiteral("pointsField"))->text(), QStringLiteral("100"));
        QCOMPARE(control<QLineEdit>(QStringLiteral("reasonField"))->text(),
                 QStringLiteral("Redeeming: Free coffee"));
        auto* ok = control<QPushButton>(QStringLiteral("okButton"));
        QVERIFY(ok->isEnabled());
        snapshot(QStringLiteral("adjust_points"));
        QTest::mouseClick(ok, Qt::LeftButton);

        waitForScreen(QStringLiteral("mainWindow"), serviceLimitMs);
        QTRY_COMPARE_WITH_TIMEOUT(pointsShown(), QStringLiteral("1150"), serviceLimitMs);
        QTRY_COMPARE_WITH_TIMEOUT(firstReward(), QStringLiteral("10% off your next visit"), serviceLimitMs);
        QVERIFY2(openMessageBoxes().isEmpty(), situation().constData());

        // The service marked the reward redeemed by this workstation and took its points.
        QVERIFY(!query(QStringLiteral("SELECT redeemed_at FROM message WHERE messageid = ?"), {messageId})
                     .isNull());
        QCOMPARE(query(QStringLiteral("SELECT w.description FROM message m JOIN workstation w "
                                      "ON w.id = m.redeemed_by WHERE m.messageid = ?"),
                       {messageId})
                     .toString(),
                 description);
        QCOMPARE(balanceOf(QStringLiteral("C1001")), qint64(1150));
        QCOMPARE(lastLedgerEntry(QStringLiteral("C1001")), QStringLiteral("-100|Redeeming: Free coffee"));
    }

    void adjustPoints()
    {
        QTest::mouseClick(control<QPushButton>(QStringLiteral("adjustButton")), Qt::LeftButton);
        waitForScreen(QStringLiteral("adjustPointsScreen"));
        QCOMPARE(control<QLabel>(QStringLiteral("currentPoints"))->text(), QStringLiteral("1150"));
        QCOMPARE(control<QPushButton>(QStringLiteral("directionLabel"))->text(), QStringLiteral("Add"));
        auto* points = control<QLineEdit>(QStringLiteral("pointsField"));
        auto* reason = control<QLineEdit>(QStringLiteral("reasonField"));
        auto* ok = control<QPushButton>(QStringLiteral("okButton"));
        QCOMPARE(points->text(), QStringLiteral("10"));
        QVERIFY(reason->text().isEmpty());
        QVERIFY(!ok->isEnabled());

        points->setFocus();
        points->selectAll();
        QTest::keyClicks(points, QStringLiteral("25"));
        QTest::keyClicks(reason, adjustmentReason);
        QVERIFY(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);

        waitForScreen(QStringLiteral("mainWindow"), serviceLimitMs);
        QTRY_COMPARE_WITH_TIMEOUT(pointsShown(), QStringLiteral("1175"), serviceLimitMs);
        QVERIFY2(openMessageBoxes().isEmpty(), situation().constData());
        QCOMPARE(balanceOf(QStringLiteral("C1001")), qint64(1175));
        QCOMPARE(lastLedgerEntry(QStringLiteral("C1001")), QStringLiteral("25|") + adjustmentReason);
    }

    void chooseTheOfficePrinter()
    {
        openSideMenuEntry(QStringLiteral("configureEntry"));
        waitForScreen(QStringLiteral("configureScreen"));
        QTRY_VERIFY2_WITH_TIMEOUT(control<QWidget>(QStringLiteral("configureForm"))->isVisible(),
                                  situation().constData(), serviceLimitMs);
        QVERIFY(!control<QCheckBox>(QStringLiteral("paymentsSwitch"))->isChecked());
        QCOMPARE(control<QComboBox>(QStringLiteral("integrationList"))->currentText(),
                 QStringLiteral("None"));

        // Nothing saved yet: the first printer the system lists is preselected.
        auto* printerList = control<QComboBox>(QStringLiteral("printerList"));
        QCOMPARE(printerList->currentText(), receiptEntry);
        const int office = printerList->findText(officeEntry);
        QVERIFY(office > 0);
        printerList->showPopup();
        QAbstractItemView* entries = printerList->view();
        QTRY_VERIFY(entries->isVisible());
        entries->setCurrentIndex(entries->model()->index(office, 0));
        QTest::keyClick(entries, Qt::Key_Return);
        QTRY_VERIFY(!entries->isVisible());
        QCOMPARE(printerList->currentText(), officeEntry);
        snapshot(QStringLiteral("configure"));

        QTest::mouseClick(control<QPushButton>(QStringLiteral("saveButton")), Qt::LeftButton);
        waitForScreen(QStringLiteral("mainWindow"), serviceLimitMs);
        // A saved configuration clears the customer on screen.
        QTRY_COMPARE(chipText(QStringLiteral("nameChip")), QString());
        QCOMPARE(stored(QStringLiteral("TallyGrove_selectedPrinterId")), printers->address(officeQueue));
        QCOMPARE(stored(QStringLiteral("TallyGrove_selectedPrinterType")), QStringLiteral("other"));
        QCOMPARE(stored(QStringLiteral("TallyGrove_posIntegration")), QStringLiteral("None"));
        QCOMPARE(stored(QStringLiteral("TallyGrove_paymentEnabled")), QStringLiteral("false"));
    }

    void enrolANonMemberWithAPrintedReceipt()
    {
        const QString customerId = QStringLiteral("C1004");
        search(customerId);
        QTRY_COMPARE_WITH_TIMEOUT(chipText(QStringLiteral("nameChip")), QStringLiteral("Dana Alvarez"),
                                  serviceLimitMs);
        auto* enroll = control<QPushButton>(QStringLiteral("enrollButton"));
        QTRY_VERIFY(enroll->isEnabled());
        QVERIFY(!control<QPushButton>(QStringLiteral("adjustButton"))->isEnabled());
        const QList<int> officeBefore = printers->jobs(officeQueue);
        const QList<int> receiptBefore = printers->jobs(receiptQueue);

        QTest::mouseClick(enroll, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(messageBarText(), QStringLiteral("Enrollment successful. Code printed."),
                                  enrolmentLimitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!mainWindow()->enrolmentRunning(), serviceLimitMs);
        // Reloaded as a member.
        QTRY_VERIFY2_WITH_TIMEOUT(control<QPushButton>(QStringLiteral("adjustButton"))->isEnabled(),
                                  situation().constData(), serviceLimitMs);
        QCOMPARE(pointsShown(), QStringLiteral("0"));
        QVERIFY2(openMessageBoxes().isEmpty(), situation().constData());
        const QString accountId = mainWindow()->customer().accountid().value_or(QString());
        QVERIFY(!accountId.isEmpty());
        QCOMPARE(
            query(QStringLiteral("SELECT a.accountid FROM account a JOIN customer c ON c.id = a.customer_id "
                                 "WHERE c.customerid = ?"),
                  {customerId})
                .toString(),
            accountId);

        // The chosen office printer received the receipt as a PDF document; the first printer nothing.
        QCOMPARE(printers->jobs(receiptQueue), receiptBefore);
        const QList<int> officeJobs = printers->jobs(officeQueue);
        QCOMPARE(officeJobs.size(), officeBefore.size() + 1);
        QCOMPARE(printers->title(officeQueue, officeJobs.last()), QStringLiteral("Document"));
        const QByteArray pdf = printers->content(officeQueue, officeJobs.last());
        QVERIFY(pdf.startsWith("%PDF"));
        const PdfReader receipt(pdf);
        QCOMPARE(receipt.pageCount(), 1);
        const QStringList lines = receipt.lineTexts();
        for (const QString& expected :
             {QStringLiteral("Tally Grove Market"), QStringLiteral("ENROLLMENT RECEIPT"),
              QStringLiteral("Customer: Dana Alvarez"), QStringLiteral("Email: dana.alvarez@example.com"),
              QStringLiteral("YOUR ENROLLMENT CODE:"), QStringLiteral("Thank you for enrolling!")})
            QVERIFY2(lines.contains(expected),
                     qPrintable(expected + QStringLiteral(" not in: ") + lines.join(u'|')));
        const qsizetype heading = lines.indexOf(QStringLiteral("YOUR ENROLLMENT CODE:"));
        QVERIFY(heading + 1 < lines.size());
        enrollmentCode = lines.at(heading + 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^[A-Z2-9]{8}$")).match(enrollmentCode).hasMatch(),
                 "the line after the heading is not an enrollment code");

        // The QR code leads the mobile app to <enrollment
        // base>/app/<schema>/#s=<secret>;id=<account>;no=<customer>.
        const std::optional<QByteArray> qrCode = decodeQrCode(receipt.render(300));
        QVERIFY2(qrCode, "no QR code found on the receipt");
        const QString link = QString::fromUtf8(*qrCode);
        const QString base = qEnvironmentVariable("TALLYGROVE_ENROLLMENT_URL");
        QVERIFY(base.startsWith(QStringLiteral("https://")) && base.endsWith(QStringLiteral("/app/")));
        const QString prefix = base + schema + QStringLiteral("/#s=");
        const QString suffix = QStringLiteral(";id=") + accountId + QStringLiteral(";no=") + customerId;
        QVERIFY2(link.startsWith(prefix) && link.endsWith(suffix), "the QR code holds another link");
        enrollmentSecret = link.mid(prefix.size(), link.size() - prefix.size() - suffix.size());
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(enrollmentSecret).hasMatch(),
                 "the link's secret is not the service's");
        // The service keeps the secret and the code only as digests.
        const QString enrollment =
            QStringLiteral("SELECT %1 FROM enrollment e JOIN account a ON a.id = e.account_id "
                           "WHERE a.accountid = ?");
        QCOMPARE(query(enrollment.arg(QStringLiteral("e.secret_hash")), {accountId}).toByteArray(),
                 sha256(enrollmentSecret));
        QCOMPARE(query(enrollment.arg(QStringLiteral("e.code_hash")), {accountId}).toByteArray(),
                 sha256(enrollmentCode));
    }

    void logOut()
    {
        QPointer<MainWindow> loggedOut = mainWindow();
        openSideMenuEntry(QStringLiteral("logOutEntry"));
        QTRY_VERIFY(!openMessageBoxes().isEmpty());
        QMessageBox* confirmation = openMessageBoxes().constFirst();
        QCOMPARE(confirmation->windowTitle(), QStringLiteral("Log Out"));
        QTest::mouseClick(confirmation->findChild<QPushButton*>(QStringLiteral("logOutConfirmButton")),
                          Qt::LeftButton);

        // The Register screen alone, with no way back; the pairing is gone.
        waitForScreen(QStringLiteral("registerScreen"));
        QCOMPARE(navigator()->depth(), 1);
        QVERIFY(!control<QAbstractButton>(QStringLiteral("backButton"))->isVisible());
        QTRY_VERIFY(loggedOut.isNull());
        QTRY_VERIFY(openMessageBoxes().isEmpty());
        QVERIFY(control<QLineEdit>(QStringLiteral("passwordField"))->text().isEmpty());
        QVERIFY(!QSettings(preferences->path(), QSettings::IniFormat).contains(schemaKey));
        QVERIFY(!storedSharedSecret().has_value());
    }

    void noSecretReachedTheConsoleOrThePreferences()
    {
        const QStringList secrets{service->dashboardPassword(), sharedSecret, enrollmentCode,
                                  enrollmentSecret};
        const QByteArray file = preferencesFile();
        const QMutexLocker lock(&consoleMutex);
        QVERIFY(!consoleLines.isEmpty());
        for (const QString& secret : secrets) {
            QVERIFY(!secret.isEmpty());
            QVERIFY(!file.contains(secret.toUtf8()));
            for (const QString& line : std::as_const(consoleLines))
                QVERIFY2(!line.contains(secret), "a secret reached the console");
        }
    }
};

QTEST_MAIN(CounterTest)
#include "counter_test.moc"
