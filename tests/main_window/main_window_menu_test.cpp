// The main window's side menu, payment entries and button, the Configuration screen it opens, and
// logging out, against the local rewards service.

#include "api/api.h"
#include "main_window/counter_window.h"
#include "platform/storage/credential_store.h"
#include "platform/storage/preferences_store.h"
#include "screens/main_window/list_box.h"
#include "screens/main_window/main_window.h"
#include "screens/main_window/payment_button.h"
#include "support/local_service.h"
#include "support/round_trip.h"
#include "support/task_runner.h"
#include "ui/info_chip.h"
#include "ui/screen.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// Drives a real window with simulated clicks and keys, then compares what it shows with what the
// preferences and credential stores hold. init() gives each run its own LocalService and
// CounterWindow, and cleanup() removes them in the opposite order. The tests reach widgets by
// object name through small helpers, which follow the order a user would: show a customer, open
// the drawer, click an entry. Waiting checks cover results that come through the event loop or the
// service, while plain checks demand a result as soon as the click or key returns.
const QString paymentKey = QStringLiteral("TallyGrove_paymentEnabled");
// Its presence is read as the sign of a registration: it must survive a declined log-out and be
// gone after a confirmed one.
const QString schemaKey = QStringLiteral("TallyGrove_Schema");
const QColor green(0x4C, 0xAF, 0x50);

// Opens the store anew on each call and runs the read task to its end, so the tests get a plain
// value. An empty optional means that no secret was read; the tests check only its presence, not
// its text.
std::optional<QString> storedSecret()
{
    CredentialStore credentials(QStringLiteral("TallyGrove"));
    return runTask(credentials.read(QStringLiteral("TallyGrove_Secret")));
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data supplies the rows for the test
// of the same name, and init() and cleanup() run around each row.
class MainWindowMenuTest : public QObject
{
    Q_OBJECT

private:
    // Declared before the window, so that even without cleanup() the window would be destroyed
    // first.
    std::unique_ptr<LocalService> sandbox;
    std::unique_ptr<CounterWindow> counter;

    QWidget* drawer() const { return counter->find<QWidget>(QStringLiteral("drawer")); }
    QPushButton* entry(const QString& name) const { return counter->find<QPushButton>(name); }
    PaymentButton* paymentButton() const
    {
        return counter->find<PaymentButton>(QStringLiteral("paymentButton"));
    }

    // Only the exact text "true" counts as on: "false" and "True" must both leave payments
    // disabled. init() has already opened the window once, so this opens it a second time.
    void reopenWithPayments(const QString& setting)
    {
        // Written before open(), because the check below expects the opened window to have taken
        // up this setting.
        PreferencesStore::instance().setValue(paymentKey, setting);
        counter->open();
        QTRY_COMPARE(counter->window()->arePaymentsEnabled(), setting == QStringLiteral("true"));
    }

    // Returns once the name is shown. The lists can arrive later, so a test that needs them has to
    // wait for them itself.
    void showCustomer(const QString& customerId, const QString& name)
    {
        counter->typeAndSearch(customerId);
        QTRY_COMPARE_WITH_TIMEOUT(counter->chip(QStringLiteral("nameChip"))->text(), name, 15000);
    }

    // Checked without waiting: the drawer must be visible by the time the click returns.
    void openDrawer()
    {
        QTest::mouseClick(counter->find<QToolButton>(QStringLiteral("menuButton")), Qt::LeftButton);
        QVERIFY(drawer()->isVisible());
    }

    // The Log Out confirmation, once it is open.
    QMessageBox* logOutDialog()
    {
        // Runs the event loop for up to 5 seconds until a box opens. On timeout the caller gets
        // null and has to check for it.
        if (!QTest::qWaitFor([] { return !openMessageBoxes().isEmpty(); }, 5000))
            return nullptr;
        // Takes the first open box whatever it is; logOutDeclined() checks that the title and text
        // are the right ones.
        return openMessageBoxes().constFirst();
    }

    // Ends with the drawer closed and does not wait for the confirmation; callers fetch that with
    // logOutDialog().
    void startLogOut()
    {
        openDrawer();
        QTest::mouseClick(entry(QStringLiteral("logOutEntry")), Qt::LeftButton);
        QVERIFY(!drawer()->isVisible());
    }

private Q_SLOTS:
    void init()
    {
        // The service has to exist before the window opens, since the window works against it.
        sandbox = std::make_unique<LocalService>();
        counter = std::make_unique<CounterWindow>();
        counter->open();
    }

    void cleanup()
    {
        // The window goes first, so that it never outlives the service it talks to.
        counter.reset();
        sandbox.reset();
    }

    // No customer is shown and no payments setting is written here, so the entries tied to
    // payments must exist but stay hidden.
    void sideMenu()
    {
        QVERIFY(!drawer()->isVisible());
        openDrawer();
        QCOMPARE(counter->find<QLabel>(QStringLiteral("drawerHeader"))->text(),
                 QStringLiteral("Tally Grove"));
        QCOMPARE(entry(QStringLiteral("configureEntry"))->text(), QStringLiteral("Configure"));
        QCOMPARE(entry(QStringLiteral("logOutEntry"))->text(), QStringLiteral("Log Out"));
        QVERIFY(entry(QStringLiteral("configureEntry"))->isVisible());
        QVERIFY(entry(QStringLiteral("logOutEntry"))->isVisible());
        QVERIFY(!entry(QStringLiteral("paymentsEntry"))->isVisible());
        QVERIFY(!entry(QStringLiteral("confirmPaymentEntry"))->isVisible());
        QVERIFY(!entry(QStringLiteral("enrollmentCodeEntry"))->isVisible());
        // Escape dismisses it without choosing anything.
        QTest::keyClick(drawer(), Qt::Key_Escape);
        QVERIFY(!drawer()->isVisible());
        // A depth of 1 means that only the main window is on the navigator: closing the menu
        // opened no screen.
        QCOMPARE(counter->navigator().depth(), 1);
    }

    // The payment is offered only when the setting is exactly "true" and the customer is a member.
    // Each row that expects false breaks one of these two conditions.
    void payments_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("customerId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("offered");
        QTest::newRow("off, member") << "false"
                                     << "C1001"
                                     << "Ada Park" << false;
        QTest::newRow("on, member from search") << "true"
                                                << "C1001"
                                                << "Ada Park" << true;
        QTest::newRow("on, not a member") << "true"
                                          << "C1004"
                                          << "Dana Alvarez" << false;
        // C1001 is offered payments in the "true" row, so the capital letter alone makes the
        // difference here.
        QTest::newRow("letter case differs") << "True"
                                             << "C1001"
                                             << "Ada Park" << false;
    }

    void payments()
    {
        QFETCH(QString, setting);
        QFETCH(QString, customerId);
        QFETCH(QString, name);
        QFETCH(bool, offered);
        reopenWithPayments(setting);
        // Before a search there is no customer, so the button stays hidden even in the rows that
        // turn payments on.
        QVERIFY(!paymentButton()->isVisible());
        showCustomer(customerId, name);
        QTRY_COMPARE(paymentButton()->isVisible(), offered);
        // A customer from a search can never pay: the payment is offered, not possible.
        QVERIFY(!paymentButton()->isEnabled());
        openDrawer();
        QCOMPARE(entry(QStringLiteral("paymentsEntry"))->isVisible(), offered);
        QVERIFY(!entry(QStringLiteral("confirmPaymentEntry"))->isVisible());
        // The remaining checks need a visible button and menu entry, so rows without an offer end
        // here.
        if (!offered)
            return;
        QCOMPARE(paymentButton()->backgroundColor(), green);
        QCOMPARE(paymentButton()->iconColor(), paymentButton()->palette().color(QPalette::HighlightedText));
        // The button lies over the lower right corner of the window.
        const QRect area = counter->window()->rect();
        QVERIFY(area.contains(paymentButton()->geometry()));
        // In a window 800 wide, the right edge must lie beyond 720, while the containment check
        // above keeps it at 799 or less. The height works the same way.
        QVERIFY(paymentButton()->geometry().right() > area.width() - 80);
        QVERIFY(paymentButton()->geometry().bottom() > area.height() - 80);

        // The button is disabled, so this click must show nothing. That also ties the message
        // checked further down to the menu entry alone. The drawer opened above is still open for
        // that click.
        QTest::mouseClick(paymentButton(), Qt::LeftButton);
        QVERIFY(counter->messageBarText().isEmpty());
        QElapsedTimer sinceChosen;
        sinceChosen.start();
        QTest::mouseClick(entry(QStringLiteral("paymentsEntry")), Qt::LeftButton);
        QVERIFY(!drawer()->isVisible());
        QCOMPARE(counter->messageBarText(), QStringLiteral("Payment history screen would open here"));
        // A placeholder stays for four seconds, then goes by itself. A busy machine can only make it go
        // later, never sooner: the time it stayed is at least what the clock measured from before the
        // click that showed it.
        QTRY_VERIFY_WITH_TIMEOUT(counter->messageBarText().isEmpty(), 60000);
        // A stay of 4200 ms passes and one of 3900 ms fails, with the measured time printed. The
        // 60 second limit above only bounds the wait.
        QVERIFY2(sinceChosen.elapsed() >= 4000, qPrintable(QString::number(sinceChosen.elapsed())));

        // Editing the search text clears the customer, and the payment entries go with it.
        QTest::keyClick(counter->searchField(), Qt::Key_X);
        // Checked without waiting: a single typed character must hide the button at once.
        QVERIFY(!paymentButton()->isVisible());
    }

    // The switch is clicked but the screen is left by its back button, so the change must be
    // dropped and the customer kept.
    void configurationLeftWithoutSaving()
    {
        showCustomer(QStringLiteral("C1001"), QStringLiteral("Ada Park"));
        openDrawer();
        QTest::mouseClick(entry(QStringLiteral("configureEntry")), Qt::LeftButton);
        QVERIFY(!drawer()->isVisible());
        QTRY_COMPARE(counter->navigator().depth(), 2);
        QCOMPARE(counter->currentScreenName(), QStringLiteral("configureScreen"));
        // Waits separately from the depth check, as the screen may be on top before its switch is
        // shown.
        QTRY_VERIFY_WITH_TIMEOUT(counter->find<QCheckBox>(QStringLiteral("paymentsSwitch"))->isVisible(),
                                 15000);
        QTest::mouseClick(counter->find<QCheckBox>(QStringLiteral("paymentsSwitch")), Qt::LeftButton);
        QTest::mouseClick(counter->backButton(), Qt::LeftButton);
        QTRY_COMPARE(counter->navigator().depth(), 1);
        // The window takes the screen's answer from the event loop: a saved configuration would have
        // cleared the customer by the time events posted after the click have run.
        QVERIFY(postedEventsHandled());
        QCOMPARE(counter->chip(QStringLiteral("nameChip"))->text(), QStringLiteral("Ada Park"));
        QVERIFY(!counter->window()->arePaymentsEnabled());
        QVERIFY(!paymentButton()->isVisible());
    }

    // Saving must take effect in the open window, without reopening it: the customer is cleared,
    // the reward rows stay, and the next member shown is offered payments.
    void configurationSaved()
    {
        showCustomer(QStringLiteral("C1001"), QStringLiteral("Ada Park"));
        // The lists arrive after the name. Waiting here lets the window settle before the reward
        // rows are copied for the later comparison.
        QTRY_VERIFY_WITH_TIMEOUT(!counter->purchasesList()->showsPlaceholder(), 15000);
        const QStringList rewards = counter->rewardRows();
        openDrawer();
        QTest::mouseClick(entry(QStringLiteral("configureEntry")), Qt::LeftButton);
        QTRY_COMPARE(counter->navigator().depth(), 2);
        auto* paymentsSwitch = counter->find<QCheckBox>(QStringLiteral("paymentsSwitch"));
        QTRY_VERIFY_WITH_TIMEOUT(paymentsSwitch->isVisible(), 15000);
        // The switch must start unchecked, or the single click below would turn payments off
        // instead of on.
        QVERIFY(!paymentsSwitch->isChecked());
        QTest::mouseClick(paymentsSwitch, Qt::LeftButton);
        QTest::mouseClick(counter->find<QPushButton>(QStringLiteral("saveButton")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(counter->navigator().depth(), 1, 15000);
        // The empty customer, the lists as they were, and the new payments setting.
        QTRY_COMPARE(counter->chip(QStringLiteral("nameChip"))->text(), QString());
        QCOMPARE(counter->pointsDisplay()->text(), QStringLiteral("0"));
        QCOMPARE(counter->rewardRows(), rewards);
        QTRY_VERIFY(counter->window()->arePaymentsEnabled());
        // Payments are on by now, but the customer is empty, so the button appears only after the
        // next search.
        QVERIFY(!paymentButton()->isVisible());
        showCustomer(QStringLiteral("C1001"), QStringLiteral("Ada Park"));
        QTRY_VERIFY(paymentButton()->isVisible());
    }

    void logOutDeclined_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("CANCEL") << false;
        QTest::newRow("dismissed") << true;
    }

    // Both ways of declining must leave the same window, customer and registration behind.
    void logOutDeclined()
    {
        QFETCH(bool, escape);
        showCustomer(QStringLiteral("C1001"), QStringLiteral("Ada Park"));
        startLogOut();
        // QPointer becomes null when the box is deleted, which the wait further down relies on; a
        // plain pointer would be left dangling.
        QPointer<QMessageBox> dialog = logOutDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Log Out"));
        QCOMPARE(dialog->text(),
                 QStringLiteral("Are you sure you want to log out? You will need to reconfigure "
                                "the app to use it again."));
        QVERIFY(dialog->isModal());
        auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("logOutCancelButton"));
        QCOMPARE(cancel->text(), QStringLiteral("CANCEL"));
        QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("logOutConfirmButton"))->text(),
                 QStringLiteral("LOG OUT"));
        if (escape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(cancel, Qt::LeftButton);
        QTRY_VERIFY(openMessageBoxes().isEmpty());
        // The window deletes the box once it has taken the answer; a log-out would begin right there.
        QTRY_VERIFY(dialog.isNull());
        QCOMPARE(counter->navigator().currentScreen(), counter->window());
        QCOMPARE(counter->chip(QStringLiteral("nameChip"))->text(), QStringLiteral("Ada Park"));
        // The registration is kept in two stores, so both the schema preference and the secret are
        // checked.
        QVERIFY(PreferencesStore::instance().value(schemaKey).has_value());
        QVERIFY(storedSecret().has_value());
    }

    // Goes through the whole cycle: confirm the log-out, find the registration erased, register
    // again, and search in the new window.
    void logOutAndRegisterAgain()
    {
        showCustomer(QStringLiteral("C1001"), QStringLiteral("Ada Park"));
        // Taken before the log-out, so that the test can see when the old window has been deleted.
        QPointer<MainWindow> loggedOut = counter->window();
        startLogOut();
        // A plain pointer is enough here, because the box is not used after the confirming click.
        QMessageBox* dialog = logOutDialog();
        QVERIFY(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("logOutConfirmButton")),
                          Qt::LeftButton);

        // The Register screen alone; the registration is gone.
        QTRY_COMPARE_WITH_TIMEOUT(counter->currentScreenName(), QStringLiteral("registerScreen"), 10000);
        QCOMPARE(counter->navigator().depth(), 1);
        QTRY_VERIFY(loggedOut.isNull());
        QVERIFY(!PreferencesStore::instance().value(schemaKey).has_value());
        QVERIFY(!storedSecret().has_value());
        QVERIFY(openMessageBoxes().isEmpty());

        Screen* registration = counter->navigator().currentScreen();
        QTest::keyClicks(registration->findChild<QLineEdit*>(QStringLiteral("descriptionField")),
                         QStringLiteral("Front counter"));
        // The account comes from the local service itself, so the registration is made with
        // credentials it supplies.
        QTest::keyClicks(registration->findChild<QLineEdit*>(QStringLiteral("emailField")),
                         sandbox->dashboardEmail());
        QTest::keyClicks(registration->findChild<QLineEdit*>(QStringLiteral("passwordField")),
                         sandbox->dashboardPassword());
        QTest::mouseClick(registration->findChild<QPushButton*>(QStringLiteral("registerButton")),
                          Qt::LeftButton);

        // A new main window with the empty customer, working with the new registration.
        QTRY_COMPARE_WITH_TIMEOUT(counter->currentScreenName(), QStringLiteral("mainWindow"), 15000);
        QCOMPARE(counter->navigator().depth(), 1);
        // The old window is gone, so the checks below look up widgets under this one, and the
        // search is typed directly instead of through showCustomer().
        auto* fresh = qobject_cast<MainWindow*>(counter->navigator().currentScreen());
        QVERIFY(fresh);
        QCOMPARE(fresh->customer(), Customer());
        QCOMPARE(fresh->findChild<QLabel*>(QStringLiteral("pointsDisplay"))->text(), QStringLiteral("0"));
        // The secret was absent after the log-out, so this one was stored by the new registration.
        QVERIFY(storedSecret().has_value());
        auto* field = fresh->findChild<QLineEdit*>(QStringLiteral("searchField"));
        QTest::keyClicks(field, QStringLiteral("C1001"));
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(fresh->customer().fullName(), QStringLiteral("Ada Park"), 15000);
        QVERIFY(openMessageBoxes().isEmpty());
    }
};

// Supplies main() with the application object the widgets need. The .moc file is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(MainWindowMenuTest)
#include "main_window_menu_test.moc"
