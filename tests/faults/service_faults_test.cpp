// Every operation a cashier can start, through the real window, while the local rewards service (or the
// network in front of it) misbehaves: the connection closes once the request is read, the reply comes
// after the time limit, a proxy answers an HTML error page, the reply is cut short, the credentials are
// refused. For each, the screen shows its own message, the window stays usable, the service changed
// nothing twice (every request that met the fault is counted, and its database read), and the same
// action succeeds once the fault is off.
//
// "close", "slow", "gateway" and "cut" lose the reply of a request that went: "slow" and "cut" after the
// service ran the operation, the others before. The counter learns which by reading the account back,
// tells the cashier, and the service holds every change exactly once whatever the cashier presses next.

#include "api/api.h"
#include "main_window/counter_window.h"
#include "platform/printing/cups_printing_system.h"
#include "screens/main_window/list_box.h"
#include "screens/main_window/main_window.h"
#include "screens/register/register_screen.h"
#include "support/local_service.h"
#include "support/row_lists.h"
#include "ui/info_chip.h"
#include "ui/row_list_view.h"
#include "ui/screen.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

constexpr int replyLimitMs = 20000;

const QStringList modes{QStringLiteral("close"), QStringLiteral("slow"), QStringLiteral("gateway"),
                        QStringLiteral("cut"), QStringLiteral("refuse")};

// The modes in which the service runs the operation before its reply is lost.
bool runsOnTheService(const QString& mode)
{
    return mode == QStringLiteral("slow") || mode == QStringLiteral("cut");
}

} // namespace

class ServiceFaultsTest final : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<LocalService> service;
    std::unique_ptr<CounterWindow> counter;
    // This suite's own journal, which the session's totals are read from.
    QTemporaryDir dataFolder;
    // When the session began, as the service stores its times.
    QString sessionStart;
    int row = 0;

    Screen* current() const { return counter->navigator().currentScreen(); }

    // The screen on top once it is the one named; nullptr when it does not come.
    Screen* waitForScreen(const QString& name) const
    {
        if (!QTest::qWaitFor([&] { return current() && current()->objectName() == name; }, replyLimitMs))
            return nullptr;
        return current();
    }

    template <typename T>
    T* on(Screen* screen, const QString& name) const
    {
        return screen ? screen->findChild<T*>(name) : nullptr;
    }

    void showCustomer(const QString& customerId, const QString& name)
    {
        counter->typeAndSearch(customerId);
        QTRY_COMPARE_WITH_TIMEOUT(counter->chip(QStringLiteral("nameChip"))->text(), name, replyLimitMs);
    }

    // How often a read-only request reached the service under `mode`: once, or twice when the service
    // closed a kept connection before answering, since such a request then goes once more on a new one.
    int readOnlyTries(const QString& operation, int before, const QString& mode) const
    {
        const int tries = service->faultedRequests(operation) - before;
        const bool expected = tries == 1 || (mode == QStringLiteral("close") && tries == 2);
        return expected ? tries : -1;
    }

    static int resultCount(const Screen* search)
    {
        const auto* results = search->findChild<RowListView*>(QStringLiteral("resultsList"));
        return results ? results->rowCount() : -1;
    }

    // The reward's row in the rewards list, or -1.
    int rewardRow(const QString& title) const
    {
        return rowNames(counter->rewardsList()->list()).indexOf(title);
    }

    void clickReward(const QString& title) const
    {
        clickRow(counter->rewardsList()->list(), rewardRow(title));
    }

    // The error box of the main window or the Adjust points screen: its text, once it has been closed.
    QString errorBox() const { return takeErrorBox(replyLimitMs); }

    // The panel shows the balance the service holds.
    bool panelShows(qint64 points) const
    {
        return counter->pointsDisplay()
            ->text()
            .remove(QLocale().groupSeparator())
            .contains(QString::number(points));
    }

    // The message names what was being done and why it failed, and nothing secret.
    void checkMessage(const QString& shown, const QString& prefix, const QString& mode)
    {
        QVERIFY2(shown.startsWith(prefix) && shown.size() > prefix.size(), qPrintable(shown));
        if (mode == QStringLiteral("refuse"))
            QVERIFY2(shown.contains(QStringLiteral("Exception: ")), qPrintable(shown));
        QVERIFY2(!shown.contains(service->dashboardPassword()), qPrintable(shown));
    }

    void search(const QString& mode);
    void load(const QString& mode);
    void redeem(const QString& mode);
    void adjust(const QString& mode);
    void enroll(const QString& mode);
    void registerAgain(const QString& mode);
    void configure(const QString& mode);

private Q_SLOTS:
    void initTestCase()
    {
        // The program loads the CUPS printing system from its module on first use; tests link it in.
        PrintingSystem::install(std::make_shared<CupsPrintingSystem>());
        QVERIFY(dataFolder.isValid());
        qputenv("XDG_DATA_HOME", dataFolder.path().toLocal8Bit());
        sessionStart = QDateTime::currentDateTimeUtc().addSecs(-1).toString(Qt::ISODate);
        QVERIFY_THROWS_NO_EXCEPTION(service =
                                        std::make_unique<LocalService>(LocalService::Pairing::Registered,
                                                                       LocalService::RequestLimit::Short));
    }

    void cleanupTestCase() { service.reset(); }

    void init()
    {
        ++row;
        service->switchOff();
        counter = std::make_unique<CounterWindow>();
        counter->open();
    }

    void cleanup()
    {
        service->switchOff();
        closeMessageBoxes();
        counter.reset();
    }

    void operationUnderFault_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("mode");
        for (const char* action : {"search", "load", "redeem", "adjust", "enroll", "register", "configure"}) {
            for (const QString& mode : modes)
                QTest::addRow("%s, %s", action, qPrintable(mode)) << QString::fromLatin1(action) << mode;
        }
    }

    void operationUnderFault()
    {
        QFETCH(QString, action);
        QFETCH(QString, mode);
        if (action == QStringLiteral("search"))
            search(mode);
        else if (action == QStringLiteral("load"))
            load(mode);
        else if (action == QStringLiteral("redeem"))
            redeem(mode);
        else if (action == QStringLiteral("adjust"))
            adjust(mode);
        else if (action == QStringLiteral("enroll"))
            enroll(mode);
        else if (action == QStringLiteral("register"))
            registerAgain(mode);
        else
            configure(mode);
    }

    // After a session of changes, each with a fault in its way, the Activity screen's totals for the day
    // are what the service's ledger holds of them: those made here, and those of the rows above when
    // they ran first.
    void activityTotalsEqualTheLedger()
    {
        // One of each kind the totals count: a reply lost after the change ran, one lost before it ran,
        // and an error page in its place.
        adjust(QStringLiteral("cut"));
        if (QTest::currentTestFailed())
            return;
        redeem(QStringLiteral("close"));
        if (QTest::currentTestFailed())
            return;
        enroll(QStringLiteral("gateway"));
        if (QTest::currentTestFailed())
            return;

        const auto since = [this](const QString& sql) {
            return service->query(sql, {sessionStart}).toLongLong();
        };
        const qint64 added = since(QStringLiteral(
            "SELECT COALESCE(SUM(points), 0) FROM ledger WHERE points > 0 AND created_at >= ?"));
        const qint64 removed = since(QStringLiteral(
            "SELECT COALESCE(-SUM(points), 0) FROM ledger WHERE points < 0 AND created_at >= ?"));
        const qint64 redeemed = since(QStringLiteral("SELECT COUNT(*) FROM message WHERE redeemed_at >= ?"));
        const qint64 enrolled =
            since(QStringLiteral("SELECT COUNT(*) FROM enrollment WHERE created_at >= ?"));
        QVERIFY(added > 0 && removed > 0 && redeemed > 0 && enrolled > 0);

        QTest::mouseClick(counter->find<QToolButton>(QStringLiteral("menuButton")), Qt::LeftButton);
        QTest::mouseClick(counter->find<QPushButton>(QStringLiteral("activityEntry")), Qt::LeftButton);
        Screen* activity = waitForScreen(QStringLiteral("activityScreen"));
        QVERIFY(activity);
        const auto figure = [&](const char* name) {
            const auto* value = on<QLabel>(activity, QString::fromLatin1(name) + QStringLiteral("Value"));
            return value ? value->text() : QString();
        };
        const QLocale locale;
        QTRY_COMPARE_WITH_TIMEOUT(figure("pointsAdded"), locale.toString(added), replyLimitMs);
        QCOMPARE(figure("pointsRemoved"), locale.toString(removed));
        QCOMPARE(figure("rewardsRedeemed"), locale.toString(redeemed));
        QCOMPARE(figure("customersEnrolled"), locale.toString(enrolled));
        QCOMPARE(figure("unknownChanges"), locale.toString(0));
        QCOMPARE(figure("waitingChanges"), locale.toString(0));
    }
};

// Text that matches no customer identifier opens the Search screen, whose search meets the fault.
void ServiceFaultsTest::search(const QString& mode)
{
    const int before = service->faultedRequests(QStringLiteral("searchcustomer"));
    service->switchOn(QStringLiteral("searchcustomer"), mode);
    counter->typeAndSearch(QStringLiteral("Park"));
    Screen* screen = waitForScreen(QStringLiteral("searchScreen"));
    QVERIFY(screen);
    auto* message = on<QLabel>(screen, QStringLiteral("resultsMessage"));
    QVERIFY(message);
    QTRY_VERIFY_WITH_TIMEOUT(message->isVisible() && !message->text().isEmpty(), replyLimitMs);
    checkMessage(message->text(), QStringLiteral("Error performing search: "), mode);
    const int tries = readOnlyTries(QStringLiteral("searchcustomer"), before, mode);
    QVERIFY2(tries > 0, "the searchcustomer request reached the service too often or not at all");

    // The field keeps its text; the same search runs again once the service answers.
    auto* field = on<QLineEdit>(screen, QStringLiteral("searchField"));
    QVERIFY(field && field->isEnabled());
    QCOMPARE(field->text(), QStringLiteral("Park"));
    service->switchOff();
    QTest::mouseClick(on<QAbstractButton>(screen, QStringLiteral("searchButton")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(resultCount(screen), 2, replyLimitMs);
    QVERIFY(!message->isVisible());
    QCOMPARE(service->faultedRequests(QStringLiteral("searchcustomer")), before + tries);
}

void ServiceFaultsTest::load(const QString& mode)
{
    const int before = service->faultedRequests(QStringLiteral("customer"));
    service->switchOn(QStringLiteral("customer"), mode);
    counter->typeAndSearch(QStringLiteral("C1001"));
    checkMessage(errorBox(), QStringLiteral("Error: Couldn't load customer data: "), mode);
    const int tries = readOnlyTries(QStringLiteral("customer"), before, mode);
    QVERIFY2(tries > 0, "the customer request reached the service too often or not at all");
    QCOMPARE(counter->chip(QStringLiteral("nameChip"))->text(), QString());

    service->switchOff();
    QVERIFY(counter->searchField()->isEnabled());
    showCustomer(QStringLiteral("C1001"), QStringLiteral("Ada Park"));
    QVERIFY(openMessageBoxes().isEmpty());
    QCOMPARE(service->faultedRequests(QStringLiteral("customer")), before + tries);
}

// A reward of the customer's own, redeemed through the Adjust points screen: the fault meets the
// request that marks it redeemed, before any points change.
void ServiceFaultsTest::redeem(const QString& mode)
{
    const QString title = QStringLiteral("Fault reward %1").arg(row);
    const QString reason = QStringLiteral("Redeeming: ") + title;
    const QString messageId = service->grantReward(QStringLiteral("C1006"), title, 10);
    const QString redeemedAt =
        QStringLiteral("SELECT redeemed_at IS NOT NULL FROM message WHERE messageid = ?");
    showCustomer(QStringLiteral("C1006"), QStringLiteral("Fatima Haddad"));
    QTRY_VERIFY_WITH_TIMEOUT(rewardRow(title) >= 0, replyLimitMs);
    clickReward(title);
    Screen* adjust = waitForScreen(QStringLiteral("adjustPointsScreen"));
    QVERIFY(adjust);
    auto* ok = on<QPushButton>(adjust, QStringLiteral("okButton"));
    QVERIFY(ok && ok->isEnabled());

    const int before = service->faultedRequests(QStringLiteral("markredeemed"));
    service->switchOn(QStringLiteral("markredeemed"), mode);
    QTest::mouseClick(ok, Qt::LeftButton);
    if (runsOnTheService(mode)) {
        // The reward left the redeemable list: the redemption counts as applied, and its points go.
        QTRY_COMPARE_WITH_TIMEOUT(counter->navigator().depth(), 1, replyLimitMs * 2);
        QVERIFY(openMessageBoxes().isEmpty());
    } else {
        const QString shown = errorBox();
        if (mode == QStringLiteral("refuse"))
            checkMessage(shown, QStringLiteral("Error: Couldn't adjust points: "), mode);
        else
            QCOMPARE(shown, QStringLiteral("Error: The reward was not redeemed: the rewards service still "
                                           "offers it. You can send it again."));
        QVERIFY(!service->query(redeemedAt, {messageId}).toBool());
        QCOMPARE(service->ledgerCount(reason), 0);
        QCOMPARE(current(), adjust);
        QTRY_VERIFY(ok->isVisible() && ok->isEnabled());
        service->switchOff();
        QTest::mouseClick(ok, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(counter->navigator().depth(), 1, replyLimitMs);
        QVERIFY(openMessageBoxes().isEmpty());
    }
    QCOMPARE(service->faultedRequests(QStringLiteral("markredeemed")), before + 1);
    QVERIFY(service->query(redeemedAt, {messageId}).toBool());
    QTRY_COMPARE_WITH_TIMEOUT(service->ledgerCount(reason), 1, replyLimitMs);
    QTRY_VERIFY_WITH_TIMEOUT(rewardRow(title) < 0, replyLimitMs);
    QTRY_VERIFY_WITH_TIMEOUT(panelShows(service->balance(QStringLiteral("C1006"))), replyLimitMs);
}

void ServiceFaultsTest::adjust(const QString& mode)
{
    const QString reason = QStringLiteral("Fault bonus %1").arg(row);
    showCustomer(QStringLiteral("C1006"), QStringLiteral("Fatima Haddad"));
    QTest::mouseClick(counter->button(QStringLiteral("adjustButton")), Qt::LeftButton);
    Screen* adjust = waitForScreen(QStringLiteral("adjustPointsScreen"));
    QVERIFY(adjust);
    QTest::keyClicks(on<QLineEdit>(adjust, QStringLiteral("reasonField")), reason);
    auto* ok = on<QPushButton>(adjust, QStringLiteral("okButton"));
    QVERIFY(ok && ok->isEnabled());
    const qint64 start = service->balance(QStringLiteral("C1006"));

    const int before = service->faultedRequests(QStringLiteral("adjustpoints"));
    service->switchOn(QStringLiteral("adjustpoints"), mode);
    QTest::mouseClick(ok, Qt::LeftButton);
    if (runsOnTheService(mode)) {
        // Read back, the balance moved by exactly the change: the screen closes as after a success.
        QTRY_COMPARE_WITH_TIMEOUT(counter->navigator().depth(), 1, replyLimitMs * 2);
        QTRY_COMPARE_WITH_TIMEOUT(
            counter->messageBarText(),
            QStringLiteral("Applied: the balance is now %1").arg(QLocale().toString(start + 10)),
            replyLimitMs);
        QVERIFY(openMessageBoxes().isEmpty());
    } else {
        const QString shown = errorBox();
        if (mode == QStringLiteral("refuse"))
            checkMessage(shown, QStringLiteral("Error: Couldn't adjust points: "), mode);
        else
            QCOMPARE(shown, QStringLiteral("Error: The change was not applied: the balance is still %1. You "
                                           "can send it again.")
                                .arg(QLocale().toString(start)));
        QCOMPARE(service->ledgerCount(reason), 0);
        QCOMPARE(current(), adjust);
        QTRY_VERIFY(ok->isVisible() && ok->isEnabled());
        // Nothing was applied: OK sends it again, and this time it goes through.
        service->switchOff();
        QTest::mouseClick(ok, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(counter->navigator().depth(), 1, replyLimitMs);
        QVERIFY(openMessageBoxes().isEmpty());
    }
    QCOMPARE(service->ledgerCount(reason), 1);
    QCOMPARE(service->balance(QStringLiteral("C1006")), start + 10);
    QCOMPARE(service->faultedRequests(QStringLiteral("adjustpoints")), before + 1);
    QTRY_VERIFY_WITH_TIMEOUT(panelShows(start + 10), replyLimitMs);
}

void ServiceFaultsTest::enroll(const QString& mode)
{
    const QString customerId = QStringLiteral("F%1").arg(row);
    const QString name = QStringLiteral("Fault Row%1").arg(row);
    service->addCustomer(customerId, QStringLiteral("Fault"), QStringLiteral("Row%1").arg(row));
    const QString accounts =
        QStringLiteral("SELECT COUNT(*) FROM account a JOIN customer c ON c.id = a.customer_id "
                       "WHERE c.customerid = ?");
    const QString enrollments = QStringLiteral("SELECT COUNT(*) FROM enrollment e JOIN account a ON a.id = "
                                               "e.account_id JOIN customer c ON c.id = a.customer_id "
                                               "WHERE c.customerid = ?");
    showCustomer(customerId, name);
    QPushButton* enroll = counter->button(QStringLiteral("enrollButton"));
    QTRY_VERIFY(enroll->isEnabled());

    const int before = service->faultedRequests(QStringLiteral("enroll"));
    service->switchOn(QStringLiteral("enroll"), mode);
    QTest::mouseClick(enroll, Qt::LeftButton);
    const QString shown = errorBox();
    const bool applied = runsOnTheService(mode);
    if (mode == QStringLiteral("refuse"))
        checkMessage(shown, QStringLiteral("Error: Enrollment failed: "), mode);
    else if (applied)
        QVERIFY2(
            shown.startsWith(QStringLiteral("Error: The customer is enrolled, but the enrollment code was "
                                            "lost")),
            qPrintable(shown));
    else
        QCOMPARE(shown,
                 QStringLiteral("Error: Enrollment failed: the rewards service's reply was lost, and the "
                                "customer is still not a member. You can enroll again."));
    QCOMPARE(service->faultedRequests(QStringLiteral("enroll")), before + 1);
    QCOMPARE(service->query(accounts, {customerId}).toInt(), applied ? 1 : 0);
    QCOMPARE(service->query(enrollments, {customerId}).toInt(), applied ? 1 : 0);
    QTRY_VERIFY_WITH_TIMEOUT(counter->window() && !counter->window()->enrollmentRunning(), replyLimitMs);

    service->switchOff();
    if (applied) {
        // The window shows the customer as the member the service holds.
        QTRY_VERIFY_WITH_TIMEOUT(counter->button(QStringLiteral("adjustButton"))->isEnabled(), replyLimitMs);
        QCOMPARE(service->query(enrollments, {customerId}).toInt(), 1);
        return;
    }
    QTRY_VERIFY(enroll->isEnabled());
    QTest::mouseClick(enroll, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(counter->messageBarText().startsWith(QStringLiteral("Enrollment successful.")),
                             replyLimitMs * 3);
    QTRY_VERIFY_WITH_TIMEOUT(!counter->window()->enrollmentRunning(), replyLimitMs);
    QVERIFY(openMessageBoxes().isEmpty());
    QCOMPARE(service->query(accounts, {customerId}).toInt(), 1);
    QCOMPARE(service->query(enrollments, {customerId}).toInt(), 1);
    QCOMPARE(service->faultedRequests(QStringLiteral("enroll")), before + 1);
}

// The Register screen over the main window, registering this workstation anew.
void ServiceFaultsTest::registerAgain(const QString& mode)
{
    const QString description = QStringLiteral("Fault till %1").arg(row);
    const QString registered = QStringLiteral("SELECT COUNT(*) FROM workstation WHERE description = ?");
    counter->navigator().push(new RegisterScreen(API::create()));
    Screen* screen = waitForScreen(QStringLiteral("registerScreen"));
    QVERIFY(screen);
    QTest::keyClicks(on<QLineEdit>(screen, QStringLiteral("descriptionField")), description);
    QTest::keyClicks(on<QLineEdit>(screen, QStringLiteral("emailField")), service->dashboardEmail());
    QTest::keyClicks(on<QLineEdit>(screen, QStringLiteral("passwordField")), service->dashboardPassword());
    auto* registerButton = on<QPushButton>(screen, QStringLiteral("registerButton"));
    QVERIFY(registerButton && registerButton->isEnabled());

    const int before = service->faultedRequests(QStringLiteral("registerdesktop"));
    service->switchOn(QStringLiteral("registerdesktop"), mode);
    QTest::mouseClick(registerButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!counter->messageBarText().isEmpty(), replyLimitMs);
    checkMessage(counter->messageBarText(), QStringLiteral("Error during registration: "), mode);
    QCOMPARE(service->faultedRequests(QStringLiteral("registerdesktop")), before + 1);
    QCOMPARE(service->query(registered, {description}).toInt(), runsOnTheService(mode) ? 1 : 0);
    QCOMPARE(current(), screen);
    QTRY_VERIFY(registerButton->isVisible() && registerButton->isEnabled());
    QCOMPARE(on<QLineEdit>(screen, QStringLiteral("descriptionField"))->text(), description);

    service->switchOff();
    QTest::mouseClick(registerButton, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(counter->navigator().depth(), 1, replyLimitMs);
    QCOMPARE(service->query(registered, {description}).toInt(), 1);
    QCOMPARE(service->faultedRequests(QStringLiteral("registerdesktop")), before + 1);
    // As after any registration, a new main window opens; its requests carry the new pairing.
    counter->open();
    showCustomer(QStringLiteral("C1001"), QStringLiteral("Ada Park"));
}

void ServiceFaultsTest::configure(const QString& mode)
{
    const auto openConfiguration = [this] {
        QTest::mouseClick(counter->find<QToolButton>(QStringLiteral("menuButton")), Qt::LeftButton);
        QTest::mouseClick(counter->find<QPushButton>(QStringLiteral("configureEntry")), Qt::LeftButton);
        return waitForScreen(QStringLiteral("configureScreen"));
    };
    const int before = service->faultedRequests(QStringLiteral("integrations"));
    service->switchOn(QStringLiteral("integrations"), mode);
    Screen* screen = openConfiguration();
    QVERIFY(screen);
    QTRY_VERIFY_WITH_TIMEOUT(!counter->messageBarText().isEmpty(), replyLimitMs);
    checkMessage(counter->messageBarText(), QStringLiteral("Error loading configuration: "), mode);
    const int tries = readOnlyTries(QStringLiteral("integrations"), before, mode);
    QVERIFY2(tries > 0, "the integrations request reached the service too often or not at all");

    // Back to the main window, and the Configuration screen loads once the service answers.
    QTest::mouseClick(counter->backButton(), Qt::LeftButton);
    QTRY_COMPARE(counter->navigator().depth(), 1);
    service->switchOff();
    screen = openConfiguration();
    QVERIFY(screen);
    auto* integrations = on<QComboBox>(screen, QStringLiteral("integrationList"));
    QVERIFY(integrations);
    QTRY_VERIFY_WITH_TIMEOUT(integrations->findText(QStringLiteral("Harbor Till")) >= 0, replyLimitMs);
    QTest::mouseClick(counter->backButton(), Qt::LeftButton);
    QTRY_COMPARE(counter->navigator().depth(), 1);
    QCOMPARE(service->faultedRequests(QStringLiteral("integrations")), before + tries);
}

QTEST_MAIN(ServiceFaultsTest)
#include "service_faults_test.moc"
