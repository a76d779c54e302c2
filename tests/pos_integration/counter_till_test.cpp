// The counter following the till: the real window against the local rewards service, with a till
// talking to the till link over loopback as a point-of-sale system would.

#include "main_window/counter_window.h"
#include "platform/storage/credential_store.h"
#include "platform/storage/preferences_store.h"
#include "pos_integration/pos_integration.h"
#include "pos_integration/till_client.h"
#include "pos_integration/till_link.h"
#include "pos_integration/till_link_token.h"
#include "screens/main_window/list_box.h"
#include "screens/main_window/main_window.h"
#include "screens/main_window/payment_button.h"
#include "support/local_service.h"
#include "support/row_lists.h"
#include "support/task_runner.h"
#include "ui/info_chip.h"
#include "ui/row_list_view.h"
#include "ui/screen.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

namespace {

// Sends HTTP requests as a till and checks both what the counter window shows and what the till
// reads back. Before each test, and each data row, init() stores the settings with a free port,
// opens a window, waits for the link and fetches the token; till() uses that port and token. A
// test then selects a customer with PUT, reads the balance with GET and ends the sale with DELETE.
// Loading runs on after the answer, so results are awaited with the QTRY macros, and
// expectNoLoad() comes before checks that something did not happen. The rewards service is shared
// by the whole run.
QByteArray selection(const QByteArray& customerId)
{
    return R"({"sale":"S-77","customer":{"reference_id":")" + customerId + R"(","loyalty":{}}})";
}

// Writes to the same shared store that stored() reads. init() sets the values before it creates
// the window, and again for each test, so a setting saved by one test does not carry over.
void store(const char* key, const QString& value)
{
    PreferencesStore::instance().setValue(QString::fromLatin1(key), value);
}

// Picks the entry through the popup, as a user does, because QComboBox sends its activated signal
// for user choices and not for a change made in code. A text that is not in the list gives row -1,
// an invalid index, so no row is current when Return is pressed.
void choose(QComboBox* list, const QString& entry)
{
    list->showPopup();
    QAbstractItemView* view = list->view();
    view->setCurrentIndex(view->model()->index(list->findText(entry), 0));
    QTest::keyClick(view, Qt::Key_Return);
}

} // namespace

class CounterTillTest : public QObject
{
    Q_OBJECT

private:
    // Lives from initTestCase() to cleanupTestCase(). Several tests expect fixed figures, such as
    // 1250 points for C1001, so a test that changed a balance at the service would disturb those
    // after it.
    std::unique_ptr<LocalService> sandbox;
    std::unique_ptr<CounterWindow> counter;
    // The port that till() calls; a test that moves the link must update it, as
    // aNewPortIsTakenOnSave() does.
    quint16 port = 0;
    // The token sent by till(). It is deliberately left at the old value for one request in
    // aNewTokenReplacesTheOldAtOnce().
    QString token;

    // Takes port and token at the time of the call, so changing either member redirects the
    // requests that follow. The status is 0 when no link answers, which configureShowsTheLink()
    // relies on.
    TillAnswer till(const QByteArray& method, const QByteArray& body = {})
    {
        return exchangeWithTill(port, tillRequest(port, method, body, token));
    }

    QString shownName() const { return counter->chip(QStringLiteral("nameChip"))->text(); }
    PaymentButton* paymentButton() const
    {
        return counter->find<PaymentButton>(QStringLiteral("paymentButton"));
    }
    QPushButton* entry(const QString& name) const { return counter->find<QPushButton>(name); }

    // Selects a customer and waits in two steps, first for the name and then for the purchases to
    // replace the placeholder. A check that fails here returns from this helper alone: the test is
    // recorded as failed, but its caller runs on.
    void selectAtTill(const QByteArray& customerId, const QString& name)
    {
        QCOMPARE(till("PUT", selection(customerId)).status, 200);
        QTRY_COMPARE_WITH_TIMEOUT(shownName(), name, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!counter->purchasesList()->showsPlaceholder(), 15000);
    }

    // Waits until every load that the window started has ended, then the caller looks at what is
    // shown. The window starts following the till while the link handles the till's request, and a
    // load that ends starts the next one before it returns: a selection that must not reach the screen
    // has had every chance to by the time the window is idle.
    void expectNoLoad()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!counter->window()->isLoading(), 15000);
        // Being idle is not enough: a message box left open also fails the check.
        QVERIFY(openMessageBoxes().isEmpty());
    }

    // The wait for the drawer matters to callers, which go on to click its entries or check their
    // visibility.
    void openDrawer()
    {
        QTest::mouseClick(counter->find<QToolButton>(QStringLiteral("menuButton")), Qt::LeftButton);
        QTRY_VERIFY(counter->find<QWidget>(QStringLiteral("drawer"))->isVisible());
    }

    // Opens Configure from the side menu and waits until the till link's part of it is shown.
    Screen* openConfigure()
    {
        openDrawer();
        QTest::mouseClick(entry(QStringLiteral("configureEntry")), Qt::LeftButton);
        // qWaitFor() is used because the QTRY macros leave with a bare return, which a function
        // returning a pointer cannot contain. Depth 2 is the main screen with Configure on top;
        // nullptr tells the caller that a wait ran out.
        if (!QTest::qWaitFor([this] { return counter->navigator().depth() == 2; }, 10000))
            return nullptr;
        Screen* configure = counter->navigator().currentScreen();
        auto* panel = configure->findChild<QWidget*>(QStringLiteral("tillLinkPanel"));
        if (!QTest::qWaitFor([panel] { return panel->isVisible(); }, 15000))
            return nullptr;
        return configure;
    }

    // A key that was never stored reads as an empty string, the same as a key stored empty.
    static QString stored(const char* key)
    {
        return PreferencesStore::instance().value(QString::fromLatin1(key)).value_or(QString());
    }

private Q_SLOTS:
    void initTestCase() { sandbox = std::make_unique<LocalService>(); }
    void cleanupTestCase() { sandbox.reset(); }

    void init()
    {
        // Chosen anew for each test, so the wait for the link below cannot be met by a link on an
        // earlier port.
        port = freeLoopbackPort();
        store("TallyGrove_posIntegration", QStringLiteral("Harbor Till"));
        // These two values are dotted paths into the till's JSON. For selection("C1001") the first
        // leads to "C1001", and the second names the place inside the empty "loyalty" object where
        // the balance is put.
        store("TallyGrove_IntegrationCustomerID", QStringLiteral("customer.reference_id"));
        store("TallyGrove_IntegrationBalance", QStringLiteral("customer.loyalty.balance"));
        store("TallyGrove_tillLinkPort", QString::number(port));
        store("TallyGrove_paymentEnabled", QStringLiteral("true"));
        counter = std::make_unique<CounterWindow>();
        counter->open();
        // Requests sent before the link listens would fail, so init() does not end until the link
        // runs on the stored port.
        QTRY_VERIFY_WITH_TIMEOUT(TillLink::running() && TillLink::running()->port() == port, 10000);
        QTRY_VERIFY(counter->window()->arePaymentsEnabled());
        token = runTask(TillLinkToken::get());
    }

    // Runs after failed tests too. The link is reached through a static function and is stopped by
    // its own call, after the window is gone.
    void cleanup()
    {
        counter.reset();
        TillLink::stop();
    }

    void theCounterFollowsTheTill()
    {
        selectAtTill("C1001", QStringLiteral("Ada Park"));
        QCOMPARE(counter->pointsDisplay()->text(), QStringLiteral("1250"));
        // The till's customer also fills the search field, with the reference the till sent rather
        // than the name.
        QCOMPARE(counter->searchField()->text(), QStringLiteral("C1001"));
        QVERIFY(counter->window()->customer().canPay());

        // A member handed over by the till can pay: the button is enabled and both entries are offered.
        QVERIFY(paymentButton()->isVisible());
        QVERIFY(paymentButton()->isEnabled());
        openDrawer();
        QVERIFY(entry(QStringLiteral("paymentsEntry"))->isVisible());
        QCOMPARE(entry(QStringLiteral("paymentsEntry"))->text(), QStringLiteral("Payments"));
        QVERIFY(entry(QStringLiteral("confirmPaymentEntry"))->isVisible());
        QCOMPARE(entry(QStringLiteral("confirmPaymentEntry"))->text(), QStringLiteral("Confirm Payment"));
        QTest::mouseClick(entry(QStringLiteral("confirmPaymentEntry")), Qt::LeftButton);
        QTRY_COMPARE(counter->messageBarText(), QStringLiteral("Confirm payment screen would open here"));
        QTest::mouseClick(paymentButton(), Qt::LeftButton);
        // The two messages differ, so this wait cannot be satisfied by the one that the menu entry
        // left in the bar.
        QTRY_COMPARE(counter->messageBarText(), QStringLiteral("Payment screen would open here"));

        // The till reads the balance back at its own place in its own object.
        QTRY_COMPARE_WITH_TIMEOUT(till("GET").status, 200, 15000);
        // The wait above sends a fresh GET on each try until one succeeds; this further GET
        // supplies the answer that is compared in full.
        const TillAnswer answer = till("GET");
        // The till's own data comes back with the balance added: "loyalty":{} has become
        // "loyalty":{"balance":1250}, and "sale", which no configured path names, is still there.
        QCOMPARE(answer.text(), canonical(R"({"sale":"S-77","customer":{"reference_id":"C1001",
                                                 "loyalty":{"balance":1250}}})"));

        // Sent without a DELETE in between: a second PUT replaces the current selection.
        selectAtTill("C1003", QStringLiteral("Chen Wei"));
        QCOMPARE(counter->pointsDisplay()->text(), QStringLiteral("640"));
        // The balance reaches the till once the counter has read it, after the customer is shown.
        QTRY_COMPARE_WITH_TIMEOUT(till("GET").at("customer.loyalty.balance"), "640", 15000);

        // The sale is closed: the customer stays on screen, no longer as the till's, and the refresh
        // finds nothing to load.
        QCOMPARE(till("DELETE").status, 204);
        // 404 means that the request was admitted but no customer is selected. Other tests use it
        // as the sign that the token is accepted.
        QCOMPARE(till("GET").status, 404);
        QVERIFY(!counter->window()->customer().canPay());
        QTest::mouseClick(counter->find<QToolButton>(QStringLiteral("refreshButton")), Qt::LeftButton);
        expectNoLoad();
        QCOMPARE(shownName(), QStringLiteral("Chen Wei"));
        // Checked again because the refresh must not give back the right to pay that the DELETE
        // took away.
        QVERIFY(!counter->window()->customer().canPay());
    }

    // Once the till has cleared its selection, the customer on screen is paid for as one the cashier
    // found: "Payments" stays, the payment button is shown but disabled, "Confirm Payment" goes.
    void aClearedSaleEndsThePayment_data()
    {
        QTest::addColumn<bool>("whileLoading");
        QTest::newRow("cleared once shown") << false;
        QTest::newRow("cleared while loading") << true;
    }

    void aClearedSaleEndsThePayment()
    {
        QFETCH(bool, whileLoading);
        // In this row the DELETE follows the answer to the PUT directly, without waiting for the
        // name, so that the sale can end while the customer is still being loaded.
        if (whileLoading) {
            QCOMPARE(till("PUT", selection("C1001")).status, 200);
        } else {
            selectAtTill("C1001", QStringLiteral("Ada Park"));
            QVERIFY(counter->window()->customer().canPay());
            QVERIFY(paymentButton()->isEnabled());
        }
        QCOMPARE(till("DELETE").status, 204);
        // Expected in both rows: clearing the selection does not abandon a load already begun, it
        // changes how the customer may be paid for.
        QTRY_COMPARE_WITH_TIMEOUT(shownName(), QStringLiteral("Ada Park"), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!counter->purchasesList()->showsPlaceholder(), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(counter->pointsDisplay()->text(), QStringLiteral("1250"), 15000);
        expectNoLoad();

        // The account check separates the two reasons for a disabled payment: this customer still
        // has an account, but is no longer the till's.
        QVERIFY(counter->window()->customer().hasAccount());
        QVERIFY(!counter->window()->customer().canPay());
        QVERIFY(paymentButton()->isVisible());
        QVERIFY(!paymentButton()->isEnabled());
        openDrawer();
        QVERIFY(entry(QStringLiteral("paymentsEntry"))->isVisible());
        QVERIFY(!entry(QStringLiteral("confirmPaymentEntry"))->isVisible());
    }

    // A customer without a rewards account has no balance: the till reads null, not 0.
    void aCustomerWithoutAccountHasNoBalance()
    {
        // Sent directly, since selectAtTill() would also wait for purchases to replace the
        // placeholder.
        QCOMPARE(till("PUT", selection("C1004")).status, 200);
        QTRY_COMPARE_WITH_TIMEOUT(shownName(), QStringLiteral("Dana Alvarez"), 15000);
        QVERIFY(!counter->window()->customer().hasAccount());
        // The GET succeeds even though there is no balance, so the till can tell "no account" from
        // "no selection", which is 404.
        QTRY_COMPARE_WITH_TIMEOUT(till("GET").status, 200, 15000);
        QCOMPARE(till("GET").text(), canonical(R"({"sale":"S-77","customer":{"reference_id":"C1004",
                                                     "loyalty":{"balance":null}}})"));
    }

    void aSearchIsNotInterrupted_data()
    {
        // An empty choice means leaving with the back button; any other is the row to click. The
        // till selects C1003, Chen Wei, in both rows, so "shown" tells whether the till or the
        // cashier prevailed.
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("canPay");
        // Back without a choice: the till's selection is followed then.
        QTest::newRow("left without a choice") << QString() << "Chen Wei" << true;
        // The cashier's choice is newer than the till's selection.
        QTest::newRow("a customer chosen") << "Rosa Park"
                                           << "Rosa Park" << false;
    }

    void aSearchIsNotInterrupted()
    {
        QFETCH(QString, choice);
        QFETCH(QString, shown);
        QFETCH(bool, canPay);
        // "Park" matches two customers, so the search screen stays open with a list, which the
        // test needs while the till sends its selection.
        counter->typeAndSearch(QStringLiteral("Park"));
        QTRY_COMPARE_WITH_TIMEOUT(counter->navigator().depth(), 2, 10000);
        Screen* search = counter->navigator().currentScreen();
        QCOMPARE(search->objectName(), QStringLiteral("searchScreen"));
        auto* results = search->findChild<RowListView*>(QStringLiteral("resultsList"));
        QVERIFY(results);
        QTRY_COMPARE_WITH_TIMEOUT(results->rowCount(), 2, 10000);

        QCOMPARE(till("PUT", selection("C1003")).status, 200);
        expectNoLoad();
        // The link has accepted the selection with 200, yet the search screen must stay on top and
        // the main screen must not show the till's customer.
        QCOMPARE(counter->navigator().currentScreen(), search);
        QCOMPARE(shownName(), QString());

        if (choice.isEmpty()) {
            QTest::mouseClick(counter->backButton(), Qt::LeftButton);
        } else {
            // indexOf() gives -1 for a name that is not listed; the check then prints the names
            // found instead of clicking a row that does not exist.
            const int row = rowNames(results).indexOf(choice);
            QVERIFY2(row >= 0, qPrintable(rowNames(results).join(u", ")));
            clickRow(results, row);
        }
        QTRY_COMPARE_WITH_TIMEOUT(shownName(), shown, 15000);
        // Purchases are awaited only for the till's customer: with canPay false the condition
        // holds at once, with canPay true the placeholder must be gone.
        QTRY_VERIFY_WITH_TIMEOUT(!counter->purchasesList()->showsPlaceholder() || !canPay, 15000);
        expectNoLoad();
        // Compared a second time once the window is idle, because a late load of the till's
        // selection could have replaced the cashier's choice after the first match.
        QCOMPARE(shownName(), shown);
        QCOMPARE(counter->window()->customer().canPay(), canPay);
        QCOMPARE(paymentButton()->isEnabled(), canPay);
    }

    void anOpenAdjustPointsScreenIsNotInterrupted()
    {
        selectAtTill("C1001", QStringLiteral("Ada Park"));
        QTest::mouseClick(counter->button(QStringLiteral("adjustButton")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(counter->navigator().depth(), 2, 10000);
        Screen* adjust = counter->navigator().currentScreen();
        QCOMPARE(adjust->objectName(), QStringLiteral("adjustPointsScreen"));
        auto* reason = adjust->findChild<QLineEdit*>(QStringLiteral("reasonField"));
        QVERIFY(reason);
        // Unsaved input is what an interruption would destroy, so the text is typed before the
        // till sends its new selection and compared afterwards.
        QTest::keyClicks(reason, QStringLiteral("Birthday bonus"));

        QCOMPARE(till("PUT", selection("C1003")).status, 200);
        expectNoLoad();
        QCOMPARE(counter->navigator().currentScreen(), adjust);
        QCOMPARE(reason->text(), QStringLiteral("Birthday bonus"));
        QCOMPARE(shownName(), QStringLiteral("Ada Park"));

        // No second PUT is sent: leaving the screen must be enough for the window to take up the
        // selection that was held back.
        QTest::mouseClick(counter->backButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(shownName(), QStringLiteral("Chen Wei"), 15000);
        QVERIFY(counter->window()->customer().canPay());
    }

    void aNewWindowShowsTheTillsCustomer()
    {
        QCOMPARE(till("PUT", selection("C1010")).status, 200);
        QTRY_COMPARE_WITH_TIMEOUT(shownName(), QStringLiteral("Jamal Reed"), 15000);
        // The till sends nothing more from here on, so the new window has to find the selection
        // that was made before it opened.
        counter->open();
        QTRY_COMPARE_WITH_TIMEOUT(counter->window()->customer().fullName(), QStringLiteral("Jamal Reed"),
                                  15000);
        QVERIFY(counter->window()->customer().canPay());
        QCOMPARE(counter->pointsDisplay()->text(), QStringLiteral("975"));
    }

    void badRequestsLoadNothing_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        // Builds a raw request. @TOKEN@ and @HOST@ are placeholders because Qt Test runs the data
        // function before init() has set the token and port for a row. Content-Length counts the
        // body alone, which holds no placeholder, so filling them in later leaves it correct. An
        // empty authorization omits the header.
        const auto put = [](const QByteArray& body, const QByteArray& authorization = "Bearer @TOKEN@") {
            QByteArray head = "PUT /customer HTTP/1.1\r\nHost: @HOST@\r\n";
            if (!authorization.isEmpty())
                head += "Authorization: " + authorization + "\r\n";
            return head + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        };
        QTest::newRow("no token") << put(selection("C1001"), {}) << 401;
        QTest::newRow("wrong token") << put(selection("C1001"),
                                            "Bearer 0Wn5sTfT1bqcM5V3kQ2lq8VsHjJ3q0oVbP6ZtE4fWzY")
                                     << 401;
        // The padding alone is as long as the limit, so the body exceeds it by the length of the
        // selection. Trailing spaces keep the JSON valid, which leaves the size as the reason for
        // refusal.
        QTest::newRow("too large") << put(selection("C1001") + QByteArray(TillLink::bodyLimit, ' ')) << 413;
        QTest::newRow("not JSON") << put("customer=C1001") << 400;
        // This body and the next are valid JSON, hence 422 rather than 400: the configured path
        // customer.reference_id finds nothing here, and an object instead of an ID in the next
        // row.
        QTest::newRow("path missing") << put(R"({"customer":{"id":"C1001"}})") << 422;
        QTest::newRow("path holding an object")
            << put(R"({"customer":{"reference_id":{"id":"C1001"}}})") << 422;
    }

    void badRequestsLoadNothing()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        // Done here because init() has run for this row by now, so the port and token are those of
        // the running link.
        request.replace("@TOKEN@", token.toUtf8()).replace("@HOST@", tillHost(port));
        const TillAnswer answer = exchangeWithTill(port, request);
        QCOMPARE(answer.status, status);
        QVERIFY(!answer.error().isEmpty());
        QCOMPARE(answer.contentType, QByteArray("application/json; charset=utf-8"));
        expectNoLoad();
        // A refused request must leave no trace in the integration, on the screen or at the link.
        // The final GET carries the right token, so its 404 also shows that the link still serves
        // requests.
        QCOMPARE(runTask(POSIntegration::getCustomerID()), std::nullopt);
        QCOMPARE(shownName(), QString());
        QCOMPARE(counter->pointsDisplay()->text(), QStringLiteral("0"));
        QCOMPARE(till("GET").status, 404);
    }

    void configureShowsTheLink()
    {
        Screen* configure = openConfigure();
        QVERIFY(configure);
        auto* panel = configure->findChild<QWidget*>(QStringLiteral("tillLinkPanel"));

        QCOMPARE(configure->findChild<QLabel*>(QStringLiteral("tillAddressLabel"))->text(),
                 QStringLiteral("http://127.0.0.1:%1/customer").arg(port));
        auto* tokenField = configure->findChild<QLineEdit*>(QStringLiteral("tillTokenField"));
        // Awaited rather than compared at once, as the panel can be visible before its token field
        // is filled.
        QTRY_COMPARE(tokenField->text(), token);
        QCOMPARE(tokenField->echoMode(), QLineEdit::Password);
        auto* reveal = configure->findChild<QPushButton*>(QStringLiteral("tillTokenRevealButton"));
        QTest::mouseClick(reveal, Qt::LeftButton);
        QCOMPARE(tokenField->echoMode(), QLineEdit::Normal);
        QTest::mouseClick(reveal, Qt::LeftButton);
        QCOMPARE(tokenField->echoMode(), QLineEdit::Password);
        QTest::mouseClick(configure->findChild<QPushButton*>(QStringLiteral("tillTokenCopyButton")),
                          Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), token);

        auto* status = configure->findChild<QLabel*>(QStringLiteral("tillStatusLabel"));
        // Holds only while nothing has called the link, so no till() call may be placed earlier in
        // this test.
        QTRY_COMPARE(status->text(), QStringLiteral("No till has called in the last minute."));
        // A request that ends in 404 counts as a call too, and the status label changes because of
        // it.
        QCOMPARE(till("GET").status, 404);
        QTRY_VERIFY(status->text().startsWith(QStringLiteral("A till called ")));

        // Switching the integration off and saving stops the link.
        choose(configure->findChild<QComboBox*>(QStringLiteral("integrationList")), QStringLiteral("None"));
        // The panel disappears with the choice itself, while the link is stopped by saving.
        QVERIFY(!panel->isVisible());
        QTest::mouseClick(configure->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(counter->navigator().depth(), 1, 15000);
        QTRY_VERIFY(!TillLink::running());
        // With nothing listening on the port there is no HTTP answer at all, which is reported as
        // status 0.
        QCOMPARE(till("GET").status, 0);
    }

    void aNewPortIsTakenOnSave()
    {
        Screen* configure = openConfigure();
        QVERIFY(configure);
        const quint16 newPort = freeLoopbackPort();
        auto* portField = configure->findChild<QAbstractSpinBox*>(QStringLiteral("tillPortField"));
        // Selecting the old number first makes the typed digits replace it instead of being added
        // to it.
        portField->selectAll();
        QTest::keyClicks(portField, QString::number(newPort));
        // Before saving, the two labels differ on purpose: the address follows the number being
        // typed, while the status names the port on which the link still listens.
        QCOMPARE(configure->findChild<QLabel*>(QStringLiteral("tillAddressLabel"))->text(),
                 QStringLiteral("http://127.0.0.1:%1/customer").arg(newPort));
        QVERIFY(configure->findChild<QLabel*>(QStringLiteral("tillStatusLabel"))
                    ->text()
                    .startsWith(
                        QStringLiteral("The till link listens on http://127.0.0.1:%1/customer").arg(port)));

        QTest::mouseClick(configure->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(counter->navigator().depth(), 1, 15000);
        QTRY_VERIFY(TillLink::running() && TillLink::running()->port() == newPort);
        // Without this, selectAtTill() would go on calling the port that the link has left.
        port = newPort;
        selectAtTill("C1001", QStringLiteral("Ada Park"));
    }

    void aNewTokenReplacesTheOldAtOnce_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("cancelled") << false;
        QTest::newRow("confirmed") << true;
    }

    void aNewTokenReplacesTheOldAtOnce()
    {
        QFETCH(bool, confirm);
        Screen* configure = openConfigure();
        QVERIFY(configure);
        auto* tokenField = configure->findChild<QLineEdit*>(QStringLiteral("tillTokenField"));
        QTRY_COMPARE(tokenField->text(), token);
        // Kept separately because the token member is overwritten further down.
        const QString oldToken = token;

        auto* newToken = configure->findChild<QPushButton*>(QStringLiteral("tillTokenNewButton"));
        QVERIFY(newToken);
        QTRY_VERIFY(newToken->isEnabled());
        QTest::mouseClick(newToken, Qt::LeftButton);
        // The click opens a confirmation box, and nothing may change until it is answered. Exactly
        // one box is expected, so constFirst() below is the right one.
        QTRY_COMPARE(openMessageBoxes().size(), 1);
        QMessageBox* box = openMessageBoxes().constFirst();
        QCOMPARE(box->objectName(), QStringLiteral("newTokenDialog"));
        const char* answer = confirm ? "newTokenConfirmButton" : "newTokenCancelButton";
        QTest::mouseClick(box->findChild<QPushButton*>(QString::fromLatin1(answer)), Qt::LeftButton);
        QTRY_VERIFY(openMessageBoxes().isEmpty());

        // Reading the store directly shows what was really saved, independently of what the field
        // displays.
        CredentialStore credentials(QStringLiteral("TallyGrove"));
        if (!confirm) {
            QCOMPARE(tokenField->text(), oldToken);
            // The old token still works after cancelling: 404 means admitted with no selection,
            // whereas a refused token would give 401.
            QCOMPARE(till("GET").status, 404);
            QCOMPARE(runTask(credentials.read(QStringLiteral("TallyGrove_TillLinkToken"))), oldToken);
            return;
        }
        QTRY_VERIFY(tokenField->text() != oldToken);
        const QString replacement = tokenField->text();
        QCOMPARE(replacement.size(), oldToken.size());
        QCOMPARE(runTask(credentials.read(QStringLiteral("TallyGrove_TillLinkToken"))), replacement);

        // At once, with Configure still open and nothing saved: the old token is refused, the new one
        // admitted.
        QCOMPARE(counter->navigator().currentScreen(), configure);
        // The token member still holds the old value here, so this request must come before the
        // assignment below.
        QCOMPARE(till("GET").status, 401);
        token = replacement;
        QCOMPARE(till("GET").status, 404);
        QCOMPARE(runTask(TillLinkToken::get()), replacement);
    }

    void theCopiedTokenLeavesTheClipboard_data()
    {
        // "meanwhile" is what happens between copying and the timer running out: nothing, "copy"
        // for another text put on the clipboard, or "close" for leaving Configure. "cleared" is
        // whether the clipboard must be empty afterwards.
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("left alone") << QString() << true;
        QTest::newRow("something else copied") << "copy" << false;
        QTest::newRow("Configure closed") << "close" << true;
    }

    void theCopiedTokenLeavesTheClipboard()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, cleared);
        Screen* configure = openConfigure();
        QVERIFY(configure);
        QTRY_COMPARE(configure->findChild<QLineEdit*>(QStringLiteral("tillTokenField"))->text(), token);
        QClipboard* clipboard = QGuiApplication::clipboard();
        // Emptied first, so the token found below can only have come from the copy button.
        clipboard->clear();

        QTest::mouseClick(configure->findChild<QPushButton*>(QStringLiteral("tillTokenCopyButton")),
                          Qt::LeftButton);
        QCOMPARE(clipboard->text(), token);
        // Clipboard managers that know this hint, such as KDE's Klipper, keep an entry marked
        // "secret" out of their history.
        QCOMPARE(clipboard->mimeData()->data(QStringLiteral("x-kde-passwordManagerHint")),
                 QByteArray("secret"));
        // A QPointer, because the timer can be deleted while the test still refers to it; the
        // pointer then becomes null instead of dangling.
        const QPointer<QTimer> timer =
            configure->findChild<QTimer*>(QStringLiteral("tillTokenClipboardTimer"));
        QVERIFY(timer && timer->isActive() && timer->isSingleShot());
        QCOMPARE(timer->intervalAsDuration(), std::chrono::milliseconds(std::chrono::seconds(45)));

        const QString other = QStringLiteral("Receipt S-77");
        if (meanwhile == QStringLiteral("copy"))
            clipboard->setText(other);
        if (meanwhile == QStringLiteral("close")) {
            QTest::mouseClick(counter->backButton(), Qt::LeftButton);
            QTRY_COMPARE(counter->navigator().depth(), 1);
            // The panel is gone; the timer runs on under the clipboard.
            QTRY_COMPARE(timer->parent(), clipboard);
            QVERIFY(timer->isActive());
        }

        // Rather than wait 45 seconds, the timer runs out now.
        timer->start(0);
        // Either outcome means that it has fired: a single-shot timer becomes inactive, and one
        // that was deleted reads as null.
        QTRY_VERIFY(!timer || !timer->isActive());
        // Only the token may be removed. In the row where "Receipt S-77" was copied meanwhile,
        // that text has to survive the timeout.
        QCOMPARE(clipboard->text(), cleared ? QString() : other);
        // With the panel gone the timer belongs to the clipboard, which lives on, so it has to be
        // deleted after firing rather than stay behind.
        if (meanwhile == QStringLiteral("close"))
            QTRY_VERIFY(!timer);
    }

    void aBusyPortIsRefusedAndTheLinkStays()
    {
        Screen* configure = openConfigure();
        QVERIFY(configure);
        QTcpServer occupant;
        // Port 0 lets the system pick a free port, and the occupant holds it until the test
        // returns, so the link cannot open it.
        QVERIFY(occupant.listen(QHostAddress::LocalHost, 0));
        auto* portField = configure->findChild<QAbstractSpinBox*>(QStringLiteral("tillPortField"));
        portField->selectAll();
        QTest::keyClicks(portField, QString::number(occupant.serverPort()));
        // A second, valid change, made so that the test can show that a refused port keeps the
        // other settings from being stored too.
        QTest::mouseClick(configure->findChild<QCheckBox*>(QStringLiteral("paymentsSwitch")), Qt::LeftButton);

        QTest::mouseClick(configure->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!counter->messageBarText().isEmpty(), 15000);
        const QString message = counter->messageBarText();
        // The message names the refused port at its start and the port still in use at its end.
        // The system's reason in between varies, so it is not compared.
        QVERIFY2(message.startsWith(QStringLiteral("Error saving configuration: Could not open "
                                                   "http://127.0.0.1:%1/customer: ")
                                        .arg(occupant.serverPort())),
                 qPrintable(message));
        QVERIFY2(message.endsWith(
                     QStringLiteral("The till link stays on http://127.0.0.1:%1/customer.").arg(port)),
                 qPrintable(message));

        // Configure stays open with the cashier's choices, and nothing was stored.
        QCOMPARE(counter->navigator().currentScreen(), configure);
        QTRY_VERIFY(configure->findChild<QPushButton*>(QStringLiteral("saveButton"))->isVisible());
        QCOMPARE(portField->text(), QString::number(occupant.serverPort()));
        // Both values are still those written by init(): the original port, and "true" although
        // the payments switch was clicked.
        QCOMPARE(stored("TallyGrove_tillLinkPort"), QString::number(port));
        QCOMPARE(stored("TallyGrove_paymentEnabled"), QStringLiteral("true"));

        // The till still reaches the counter where it did.
        QCOMPARE(TillLink::running()->port(), port);
        QCOMPARE(till("GET").status, 404);
        QTest::mouseClick(counter->backButton(), Qt::LeftButton);
        QTRY_COMPARE(counter->navigator().depth(), 1);
        // A full selection after leaving Configure shows that the refused save has not cut the
        // window off from the link.
        selectAtTill("C1001", QStringLiteral("Ada Park"));
    }
};

// The tests click real widgets and use the clipboard, so they need a GUI application object, which
// this macro creates before running them.
QTEST_MAIN(CounterTillTest)
#include "counter_till_test.moc"
