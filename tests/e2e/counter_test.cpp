// The whole counter as a cashier uses it, through the real window: the local rewards service on a
// fresh database, the preferences in a temporary file, the real keyring and a CUPS scheduler of the
// test's own. The steps run in order and build on each other; after a failed step the rest are skipped.
//
// With TALLY_SCREENSHOT_DIR set, the steps also draw the README's pictures of the screens into that
// folder.

#include "e2e/console_tap.h"
#include "e2e/private_scheduler.h"
#include "e2e/secret_scan.h"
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
#include "support/console_lines.h"
#include "support/message_boxes.h"
#include "support/row_lists.h"
#include "support/task_runner.h"
#include "support/temporary_preferences.h"
#include "ui/info_chip.h"
#include "ui/navigator.h"
#include "ui/row_list_view.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

constexpr int screenLimitMs = 15000;
constexpr int serviceLimitMs = 30000;
constexpr int enrollmentLimitMs = 90000;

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

// The merchant's dashboard password of this run, chosen here and handed to the service on its standard
// input: no file and no console line of the service holds it. The blank and the characters that
// addresses and forms encode make its encoded forms differ from the plain one (the test types it, so
// it stays within ASCII).
QString newDashboardPassword()
{
    return QStringLiteral("Grove pass/") + QString::number(QRandomGenerator::system()->generate64(), 36) +
           QStringLiteral("+&=");
}

QByteArray sha256(const QString& text)
{
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
}

// The shared secret's entry in the keyring: whether it could be read, and what it holds.
struct KeyringEntry
{
    bool readable = false;
    std::optional<QString> value;
};

KeyringEntry sharedSecretEntry()
{
    try {
        CredentialStore keyring(secretService);
        return {true, runTask(keyring.read(secretEntry))};
    } catch (const std::exception& error) {
        qWarning("cannot read the keyring: %s", error.what());
        return {};
    }
}

// Whether `picture` has pixels and more than one colour among them.
bool drawsSomething(const QImage& picture)
{
    if (picture.isNull())
        return false;
    const QRgb first = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != first)
                return true;
        }
    }
    return false;
}

} // namespace

class CounterTest final : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ConsoleTap> console;
    std::unique_ptr<ConsoleLines> messages; // the Qt messages among the console's lines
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
    const QString dashboardPassword = newDashboardPassword();
    bool earlierStepFailed = false;

    Navigator* navigator() const { return app->navigator(); }
    Screen* current() const { return navigator()->currentScreen(); }
    MainWindow* mainWindow() const { return qobject_cast<MainWindow*>(current()); }
    QString currentName() const { return current() ? current()->objectName() : QString(); }

    // A control of the screen on top, its title bar included; nullptr when there is none. Steps test what
    // they use, so that a missing control fails the step instead of crashing the suite.
    template <typename T = QWidget>
    T* control(const QString& name) const
    {
        return current() ? current()->parentWidget()->findChild<T*>(name) : nullptr;
    }

    // The text a control shows, or a note that names what is missing.
    QString textOf(const QString& name) const
    {
        const QWidget* widget = control(name);
        if (!widget)
            return QStringLiteral("<no %1 on %2>").arg(name, currentName());
        if (const auto* chip = qobject_cast<const InfoChip*>(widget))
            return chip->text();
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            return label->text();
        if (const auto* field = qobject_cast<const QLineEdit*>(widget))
            return field->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            return button->text();
        if (const auto* list = qobject_cast<const QComboBox*>(widget))
            return list->currentText();
        return QStringLiteral("<%1 shows no text>").arg(name);
    }

    bool isEnabled(const QString& name) const
    {
        const QWidget* widget = control(name);
        return widget && widget->isEnabled();
    }

    bool isShown(const QString& name) const
    {
        const QWidget* widget = control(name);
        return widget && widget->isVisible();
    }

    // Clicks a control as the cashier does; false when the screen has none of that name.
    [[nodiscard]] bool click(const QString& name) const
    {
        QWidget* widget = control(name);
        if (widget)
            QTest::mouseClick(widget, Qt::LeftButton);
        return widget;
    }

    // Types into a text field after what it holds, or in place of it; false when there is no such field.
    [[nodiscard]] bool type(const QString& name, const QString& text, bool replace = false) const
    {
        auto* field = control<QLineEdit>(name);
        if (!field)
            return false;
        field->setFocus();
        if (replace)
            field->selectAll();
        QTest::keyClicks(field, text);
        return true;
    }

    // The rows of one of the main window's lists, as their accessible names.
    QStringList rowsOf(const QString& list) const
    {
        const auto* box = control<ListBox>(list);
        return box ? rowNames(box->list()) : QStringList();
    }

    QString messageBarText() const
    {
        const auto* bar = window->findChild<QLabel*>(QStringLiteral("messageBar"));
        return bar && bar->isVisible() ? bar->text() : QString();
    }

    // What the cashier sees, for the message of a failed step.
    QByteArray situation() const
    {
        QStringList parts{QStringLiteral("screen: ") + currentName(),
                          QStringLiteral("message bar: ") + messageBarText()};
        for (const QMessageBox* box : openMessageBoxes())
            parts.append(QStringLiteral("box: ") + box->windowTitle() + QStringLiteral(": ") + box->text());
        return parts.join(QStringLiteral("; ")).toUtf8();
    }

    [[nodiscard]] bool waitForScreen(const QString& name, int limitMs = screenLimitMs) const
    {
        return QTest::qWaitFor([&] { return currentName() == name; }, limitMs);
    }

    // Types into the main window's search field and presses Enter.
    [[nodiscard]] bool search(const QString& text) const
    {
        if (!type(QStringLiteral("searchField"), text, true))
            return false;
        QTest::keyClick(control<QLineEdit>(QStringLiteral("searchField")), Qt::Key_Return);
        return true;
    }

    [[nodiscard]] bool chooseFromSideMenu(const QString& entry) const
    {
        return click(QStringLiteral("menuButton")) && isShown(entry) && click(entry);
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

    // A value from the service's database, read-only; an invalid value when the query fails.
    QVariant query(const QString& sql, const QVariantList& values = {}) const
    {
        try {
            return database->scalar(sql, values);
        } catch (const std::exception& error) {
            qWarning("%s", error.what());
            return {};
        }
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

    // Draws the window as the cashier sees it, and saves the picture as TALLY_SCREENSHOT_DIR/<name>.png
    // when that folder is set. False, with a warning, when the picture is not the whole window or is of
    // a single colour, or could not be saved.
    [[nodiscard]] bool snapshot(const QString& name) const
    {
        // The pointer rests in an empty corner, so that no control is drawn as hovered.
        QTest::mouseMove(window.get(), QPoint(window->width() - 2, window->height() - 2));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QPixmap picture = window->grab();
        if (picture.deviceIndependentSize().toSize() != window->size() ||
            !drawsSomething(picture.toImage())) {
            qWarning("the picture of %s does not show the window", qPrintable(name));
            return false;
        }
        const QString folder = qEnvironmentVariable("TALLY_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return true;
        const QString file = folder + u'/' + name + QStringLiteral(".png");
        if (picture.save(file))
            return true;
        qWarning("could not save %s", qPrintable(file));
        return false;
    }

private Q_SLOTS:
    void initTestCase()
    {
        try {
            console = std::make_unique<ConsoleTap>();
            printers = std::make_unique<PrivateScheduler>();
            printers->addCaptureQueue(receiptQueue, QStringLiteral("Counter Receipt"));
            QVERIFY(serviceDirectory.isValid());
            service = std::make_unique<SandboxProcess>(serviceDirectory.filePath(QStringLiteral("service")),
                                                       std::chrono::milliseconds{}, QStringList{}, 0,
                                                       dashboardPassword);
            service->pointClientHere();
            database = std::make_unique<DatabaseReader>(service->databaseFile());
            preferences = std::make_unique<TemporaryPreferences>();
        } catch (const std::exception& error) {
            QFAIL(error.what());
        }
        messages = std::make_unique<ConsoleLines>();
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
        messages.reset();
        try {
            CredentialStore keyring(secretService);
            runTask(keyring.remove(secretEntry));
        } catch (const std::exception& error) {
            qWarning("could not remove the shared secret: %s", error.what());
        }
        preferences.reset();
        database.reset();
        service.reset();
        printers.reset();
        console.reset();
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
        QVERIFY2(waitForScreen(QStringLiteral("registerScreen")), situation());
        QCOMPARE(navigator()->depth(), 2);
        QVERIFY(start);
        QCOMPARE(start->statusText(), QStringLiteral("Initializing..."));
        QVERIFY(start->isLoading());
    }

    void registerWithTheDemoLogin()
    {
        const QString registerButton = QStringLiteral("registerButton");
        QVERIFY(control(registerButton));
        QVERIFY(!isEnabled(registerButton));
        QVERIFY(type(QStringLiteral("descriptionField"), description));
        QVERIFY(type(QStringLiteral("emailField"), service->dashboardEmail()));
        QVERIFY(type(QStringLiteral("passwordField"), service->dashboardPassword()));
        QVERIFY(isEnabled(registerButton));
        QVERIFY(click(registerButton));

        // The main window replaces every screen.
        QVERIFY2(waitForScreen(QStringLiteral("mainWindow"), serviceLimitMs), situation());
        QCOMPARE(navigator()->depth(), 1);
        QCOMPARE(mainWindow()->customer(), Customer());

        // The pairing: the schema in the preferences, the shared secret in the keyring and nowhere else.
        schema = stored(schemaKey);
        QVERIFY(!schema.isEmpty());
        QCOMPARE(query(QStringLiteral("SELECT schema FROM merchant")).toString(), schema);
        QCOMPARE(stored(QStringLiteral("TallyGrove_systemDescription")), description);
        const KeyringEntry secret = sharedSecretEntry();
        QVERIFY(secret.readable);
        sharedSecret = secret.value.value_or(QString());
        QVERIFY(!sharedSecret.isEmpty());
        QCOMPARE(
            query(QStringLiteral("SELECT secret_hash FROM workstation WHERE description = ?"), {description})
                .toByteArray(),
            sha256(sharedSecret));
        QVERIFY(!preferencesFile().contains(sharedSecret.toUtf8()));
        QVERIFY(!preferencesFile().contains(service->dashboardPassword().toUtf8()));
    }

    void restartDuringAnOutage()
    {
        // The counter starts again while the rewards service is down.
        const quint16 port = service->port();
        const QVariant workstations = query(QStringLiteral("SELECT COUNT(*) FROM workstation"));
        window.reset();
        app = nullptr;
        QCOMPARE(service->stop(), 0);
        service.reset();

        window = std::make_unique<QWidget>();
        window->resize(1100, 800);
        app = showApp(window.get());
        const auto registerOpened = std::make_shared<bool>(false);
        connect(navigator(), &Navigator::screenChanged, this, [registerOpened](Screen* shown) {
            *registerOpened = *registerOpened || qobject_cast<RegisterScreen*>(shown);
        });
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QString outage = QStringLiteral("Can't reach the rewards service");
        QVERIFY2(
            QTest::qWaitFor([&] { return textOf(QStringLiteral("statusText")) == outage; }, serviceLimitMs),
            situation());
        QCOMPARE(currentName(), QStringLiteral("startPage"));
        QVERIFY(!textOf(QStringLiteral("failureText")).isEmpty());
        QVERIFY(isShown(QStringLiteral("tryAgainButton")));
        QVERIFY(textOf(QStringLiteral("retryText")).startsWith(QStringLiteral("Trying again in ")));
        QVERIFY(!*registerOpened);

        // The service comes back where it was: a try made by the page itself opens the main window, on
        // the pairing it had.
        try {
            service = std::make_unique<SandboxProcess>(serviceDirectory.filePath(QStringLiteral("service")),
                                                       std::chrono::milliseconds(0), QStringList(), port);
        } catch (const std::exception& error) {
            QFAIL(error.what());
        }
        QVERIFY2(waitForScreen(QStringLiteral("mainWindow"), serviceLimitMs + 60000), situation());
        QVERIFY(!*registerOpened);
        QCOMPARE(navigator()->depth(), 1);
        QCOMPARE(stored(schemaKey), schema);
        QCOMPARE(query(QStringLiteral("SELECT COUNT(*) FROM workstation")), workstations);
        QVERIFY2(openMessageBoxes().isEmpty(), situation());
    }

    void findACustomerByName()
    {
        QVERIFY(search(QStringLiteral("Park")));
        // No customer has that identifier: the Search screen lists the customers the service matches.
        QVERIFY2(waitForScreen(QStringLiteral("searchScreen"), serviceLimitMs), situation());
        QCOMPARE(navigator()->depth(), 2);
        QCOMPARE(textOf(QStringLiteral("searchField")), QStringLiteral("Park"));
        auto* results = control<RowListView>(QStringLiteral("resultsList"));
        QVERIFY(results);
        QTRY_COMPARE_WITH_TIMEOUT(rowNames(results),
                                  (QStringList{QStringLiteral("Ada Park"), QStringLiteral("Rosa Park")}),
                                  serviceLimitMs);
        QVERIFY(rowText(results->rows().constFirst()).endsWith(QStringLiteral(" | 1,250 pts")));
        QVERIFY(snapshot(QStringLiteral("search")));

        clickRow(results, 0);
        QVERIFY2(waitForScreen(QStringLiteral("mainWindow")), situation());
        QCOMPARE(navigator()->depth(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(textOf(QStringLiteral("nameChip")), QStringLiteral("Ada Park"),
                                  serviceLimitMs);
        QTRY_COMPARE_WITH_TIMEOUT(textOf(QStringLiteral("pointsDisplay")), QStringLiteral("1250"),
                                  serviceLimitMs);
        // Two rewards to redeem, then the catalogue rewards that the balance covers.
        QTRY_COMPARE_WITH_TIMEOUT(rowsOf(QStringLiteral("rewardsList")).size(), 7, serviceLimitMs);
        QTRY_COMPARE_WITH_TIMEOUT(rowsOf(QStringLiteral("purchasesList")).size(), 3, serviceLimitMs);
        QCOMPARE(textOf(QStringLiteral("searchField")), QStringLiteral("C1001"));
        QCOMPARE(textOf(QStringLiteral("emailChip")), QStringLiteral("ada.park@example.com"));
        QVERIFY(isEnabled(QStringLiteral("adjustButton")));
        QVERIFY2(openMessageBoxes().isEmpty(), situation());
        QVERIFY(snapshot(QStringLiteral("main_window")));
    }

    void redeemAReward()
    {
        QVERIFY(mainWindow() && !mainWindow()->rewards().empty());
        const RewardAvailable reward = mainWindow()->rewards().front();
        QCOMPARE(reward.title(), QStringLiteral("Free coffee"));
        const QString messageId = reward.messageid().value_or(QString());
        QVERIFY(!messageId.isEmpty());
        const auto* rewards = control<ListBox>(QStringLiteral("rewardsList"));
        QVERIFY(rewards && rewards->list()->rowCount() > 0);
        QCOMPARE(rowNames(rewards->list()).constFirst(), QStringLiteral("Free coffee"));
        clickRow(rewards->list(), 0);

        // The Adjust points screen, set to remove the reward's points.
        QVERIFY2(waitForScreen(QStringLiteral("adjustPointsScreen")), situation());
        QCOMPARE(textOf(QStringLiteral("customerName")), QStringLiteral("Ada Park"));
        QCOMPARE(textOf(QStringLiteral("currentPoints")), QStringLiteral("1250"));
        QCOMPARE(textOf(QStringLiteral("directionLabel")), QStringLiteral("Remove"));
        QCOMPARE(textOf(QStringLiteral("pointsField")), QStringLiteral("100"));
        QCOMPARE(textOf(QStringLiteral("reasonField")), QStringLiteral("Redeeming: Free coffee"));
        QVERIFY(isEnabled(QStringLiteral("okButton")));
        QVERIFY(snapshot(QStringLiteral("adjust_points")));
        QVERIFY(click(QStringLiteral("okButton")));

        QVERIFY2(waitForScreen(QStringLiteral("mainWindow"), serviceLimitMs), situation());
        QTRY_COMPARE_WITH_TIMEOUT(textOf(QStringLiteral("pointsDisplay")), QStringLiteral("1150"),
                                  serviceLimitMs);
        QTRY_COMPARE_WITH_TIMEOUT(rowsOf(QStringLiteral("rewardsList")).value(0),
                                  QStringLiteral("10% off your next visit"), serviceLimitMs);
        QVERIFY2(openMessageBoxes().isEmpty(), situation());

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
        QVERIFY(click(QStringLiteral("adjustButton")));
        QVERIFY2(waitForScreen(QStringLiteral("adjustPointsScreen")), situation());
        QCOMPARE(textOf(QStringLiteral("currentPoints")), QStringLiteral("1150"));
        QCOMPARE(textOf(QStringLiteral("directionLabel")), QStringLiteral("Add"));
        QCOMPARE(textOf(QStringLiteral("pointsField")), QStringLiteral("10"));
        QCOMPARE(textOf(QStringLiteral("reasonField")), QString());
        QVERIFY(!isEnabled(QStringLiteral("okButton")));

        QVERIFY(type(QStringLiteral("pointsField"), QStringLiteral("25"), true));
        QVERIFY(type(QStringLiteral("reasonField"), adjustmentReason));
        QVERIFY(isEnabled(QStringLiteral("okButton")));
        QVERIFY(click(QStringLiteral("okButton")));

        QVERIFY2(waitForScreen(QStringLiteral("mainWindow"), serviceLimitMs), situation());
        QTRY_COMPARE_WITH_TIMEOUT(textOf(QStringLiteral("pointsDisplay")), QStringLiteral("1175"),
                                  serviceLimitMs);
        QVERIFY2(openMessageBoxes().isEmpty(), situation());
        QCOMPARE(balanceOf(QStringLiteral("C1001")), qint64(1175));
        QCOMPARE(lastLedgerEntry(QStringLiteral("C1001")), QStringLiteral("25|") + adjustmentReason);
    }

    void chooseTheOfficePrinter()
    {
        QVERIFY(chooseFromSideMenu(QStringLiteral("configureEntry")));
        QVERIFY2(waitForScreen(QStringLiteral("configureScreen")), situation());
        QTRY_VERIFY2_WITH_TIMEOUT(isShown(QStringLiteral("configureForm")), situation(), serviceLimitMs);
        const auto* payments = control<QCheckBox>(QStringLiteral("paymentsSwitch"));
        QVERIFY(payments && !payments->isChecked());
        QCOMPARE(textOf(QStringLiteral("integrationList")), QStringLiteral("None"));

        // Nothing saved yet: the first printer the system lists is preselected.
        auto* printerList = control<QComboBox>(QStringLiteral("printerList"));
        QVERIFY(printerList);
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
        QVERIFY(snapshot(QStringLiteral("configure")));

        QVERIFY(click(QStringLiteral("saveButton")));
        QVERIFY2(waitForScreen(QStringLiteral("mainWindow"), serviceLimitMs), situation());
        // A saved configuration clears the customer on screen.
        QTRY_COMPARE(textOf(QStringLiteral("nameChip")), QString());
        QCOMPARE(stored(QStringLiteral("TallyGrove_selectedPrinterId")),
                 printers->captures().address(officeQueue));
        QCOMPARE(stored(QStringLiteral("TallyGrove_selectedPrinterType")), QStringLiteral("other"));
        QCOMPARE(stored(QStringLiteral("TallyGrove_posIntegration")), QStringLiteral("None"));
        QCOMPARE(stored(QStringLiteral("TallyGrove_paymentEnabled")), QStringLiteral("false"));
    }

    void enrollANonMemberWithAPrintedReceipt()
    {
        const QString customerId = QStringLiteral("C1004");
        QVERIFY(search(customerId));
        QTRY_COMPARE_WITH_TIMEOUT(textOf(QStringLiteral("nameChip")), QStringLiteral("Dana Alvarez"),
                                  serviceLimitMs);
        QTRY_VERIFY(isEnabled(QStringLiteral("enrollButton")));
        QVERIFY(!isEnabled(QStringLiteral("adjustButton")));
        const QList<int> officeBefore = printers->captures().jobs(officeQueue);
        const QList<int> receiptBefore = printers->captures().jobs(receiptQueue);

        QVERIFY(click(QStringLiteral("enrollButton")));
        QTRY_COMPARE_WITH_TIMEOUT(messageBarText(), QStringLiteral("Enrollment successful. Code printed."),
                                  enrollmentLimitMs);
        QTRY_VERIFY_WITH_TIMEOUT(mainWindow() && !mainWindow()->enrollmentRunning(), serviceLimitMs);
        // Reloaded as a member.
        QTRY_VERIFY2_WITH_TIMEOUT(isEnabled(QStringLiteral("adjustButton")), situation(), serviceLimitMs);
        QCOMPARE(textOf(QStringLiteral("pointsDisplay")), QStringLiteral("0"));
        QVERIFY2(openMessageBoxes().isEmpty(), situation());
        const QString accountId = mainWindow()->customer().accountid().value_or(QString());
        QVERIFY(!accountId.isEmpty());
        QCOMPARE(
            query(QStringLiteral("SELECT a.accountid FROM account a JOIN customer c ON c.id = a.customer_id "
                                 "WHERE c.customerid = ?"),
                  {customerId})
                .toString(),
            accountId);

        // The chosen office printer received the receipt as a PDF document; the first printer nothing.
        QCOMPARE(printers->captures().jobs(receiptQueue), receiptBefore);
        const QList<int> officeJobs = printers->captures().jobs(officeQueue);
        QCOMPARE(officeJobs.size(), officeBefore.size() + 1);
        QCOMPARE(printers->captures().title(officeQueue, officeJobs.last()), QStringLiteral("Document"));
        const QByteArray pdf = printers->captures().content(officeQueue, officeJobs.last());
        QVERIFY(pdf.startsWith("%PDF"));
        std::unique_ptr<PdfReader> receipt;
        try {
            receipt = std::make_unique<PdfReader>(pdf);
        } catch (const std::exception& error) {
            QFAIL(error.what());
        }
        QCOMPARE(receipt->pageCount(), 1);
        const QStringList lines = receipt->lineTexts();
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

        // The QR code leads the mobile app to the enrollment link:
        // <enrollment base>/app/<schema>/#s=<secret>;id=<account>;no=<customer>.
        const std::optional<QByteArray> qrCode = decodeQrCode(receipt->render(300));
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
        QVERIFY(loggedOut);
        QVERIFY(chooseFromSideMenu(QStringLiteral("logOutEntry")));
        QTRY_VERIFY(!openMessageBoxes().isEmpty());
        QMessageBox* confirmation = openMessageBoxes().constFirst();
        QCOMPARE(confirmation->windowTitle(), QStringLiteral("Log Out"));
        auto* confirm = confirmation->findChild<QPushButton*>(QStringLiteral("logOutConfirmButton"));
        QVERIFY(confirm);
        QCOMPARE(confirm->text(), QStringLiteral("LOG OUT"));
        QTest::mouseClick(confirm, Qt::LeftButton);

        // The Register screen alone, with no way back; the pairing is gone.
        QVERIFY2(waitForScreen(QStringLiteral("registerScreen")), situation());
        QCOMPARE(navigator()->depth(), 1);
        QVERIFY(control(QStringLiteral("backButton")));
        QVERIFY(!isShown(QStringLiteral("backButton")));
        QTRY_VERIFY(loggedOut.isNull());
        QTRY_VERIFY(openMessageBoxes().isEmpty());
        QCOMPARE(textOf(QStringLiteral("passwordField")), QString());
        QVERIFY(!QSettings(preferences->path(), QSettings::IniFormat).contains(schemaKey));
        const KeyringEntry secret = sharedSecretEntry();
        QVERIFY(secret.readable);
        QVERIFY(!secret.value.has_value());
    }

    void noSecretReachedTheConsoleOrThePreferences()
    {
        const QStringList secrets{service->dashboardPassword(), sharedSecret, enrollmentCode,
                                  enrollmentSecret};
        const QByteArray file = preferencesFile();
        const QStringList lines = messages->lines();
        QVERIFY(!lines.isEmpty());
        for (const QString& secret : secrets) {
            QVERIFY(!secret.isEmpty());
            QVERIFY(!file.contains(secret.toUtf8()));
            for (const QString& line : lines)
                QVERIFY2(!line.contains(secret), "a secret reached the console");
        }
    }

    // After the whole session, with the service stopped: no file under the test's home and data
    // folders, the preferences' folder, the service's folder or the scheduler's folder, and nothing on
    // the console (of the test, the counter, the service and the programs they started) gives a secret
    // away in any form. Only the credential store may hold the shared secret, the service keeps
    // digests, and a printed receipt carries the enrollment code, which is printed for the customer.
    void noSecretLeftBehind()
    {
        const QList<Secret> secrets{{QStringLiteral("the dashboard password"), dashboardPassword},
                                    {QStringLiteral("the shared secret"), sharedSecret},
                                    {QStringLiteral("the enrollment secret"), enrollmentSecret},
                                    {QStringLiteral("the enrollment code"), enrollmentCode}};
        for (const Secret& secret : secrets)
            QVERIFY2(!secret.value.isEmpty(), qPrintable(secret.name));
        const QStringList serviceLines = service->startLines();
        QCOMPARE(service->stop(), 0);

        QStringList found =
            secretsIn(serviceLines.join(u'\n').toUtf8(), secrets, QStringLiteral("the service's output"));
        found += secretsIn(console->text(), secrets, QStringLiteral("the console"));
        const QString dataHome =
            qEnvironmentVariable("XDG_DATA_HOME", QDir::home().filePath(QStringLiteral(".local/share")));
        const QString scheduler = QFileInfo(printers->path()).canonicalFilePath();
        const QList<Secret> notPrinted(secrets.cbegin(), secrets.cend() - 1);
        QStringList searched;
        for (const QString& folder :
             {QDir::homePath(), qEnvironmentVariable("XDG_CONFIG_HOME"), dataHome,
              QFileInfo(preferences->path()).absolutePath(), serviceDirectory.path(), printers->path()}) {
            if (folder.isEmpty())
                continue;
            for (const QString& file : filesUnder(folder)) {
                const QString path = QFileInfo(file).canonicalFilePath();
                // The keyring's own files are the daemon's, kept below the home of the session that
                // started it, not this suite's (tests/support/private_home.cpp).
                if (searched.contains(path))
                    continue;
                searched.append(path);
                QFile content(path);
                if (!content.open(QIODevice::ReadOnly))
                    continue;
                const QString name = QFileInfo(path).fileName();
                const bool printedDocument =
                    path.startsWith(scheduler + u'/') &&
                    ((path.contains(QStringLiteral("/capture/")) &&
                      QRegularExpression(QStringLiteral("^[0-9]+$")).match(name).hasMatch()) ||
                     (path.contains(QStringLiteral("/spool/")) && name.startsWith(u'd')));
                found += secretsIn(content.readAll(), printedDocument ? notPrinted : secrets, path);
            }
        }
        QVERIFY2(searched.size() > 10, "hardly any file was searched");
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(CounterTest)
#include "counter_test.moc"
