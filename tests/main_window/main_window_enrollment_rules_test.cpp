// Enrolment from the main window against a scripted rewards service: replies the local service never
// gives (no code, members of the wrong kind, refusals), the business name fallback, the arguments the
// receipt is built from, and the progress shown while an enrolment runs.

#include "api/api.h"
#include "main_window/counter_window.h"
#include "main_window/printed_receipts.h"
#include "platform/printing/cups_printing_system.h"
#include "printing/pdf_reader.h"
#include "screens/main_window/main_window.h"
#include "support/console_lines.h"
#include "support/gated_relay.h"
#include "support/paired_workstation.h"
#include "support/task_runner.h"
#include "ui/info_chip.h"
#include "ui/progress_indicator.h"

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace {

// The empty accountid marks a customer who is not yet enrolled, which the tests need for the
// enroll button to be enabled. The record below is the same person with account A77, as the
// service returns it after the enrolment.
const QByteArray nonMember = R"({"customerid":"C5","accountid":"","firstname":"Eve","lastname":"Stone",)"
                             R"("email":"eve@example.com","phone1":"5035550100"})";
const QByteArray member = R"({"customerid":"C5","accountid":"A77","firstname":"Eve","lastname":"Stone",)"
                          R"("email":"eve@example.com","phone1":"5035550100"})";

QByteArray customerData(const QByteArray& record)
{
    return "{\"customer\":" + record + "}";
}

Reply enrollReply(const QByteArray& enrollment)
{
    return dataReply("{\"enroll\":" + enrollment + "}");
}

// Discovery then finds no printer and the system cannot print.
void withoutPrinters()
{
    CupsPrintingSystem::Options unreachable;
    // The path names a socket in a folder that is not meant to exist, so connecting fails; the 2
    // second limit bounds a request in any case.
    unreachable.server = QDir::temp().filePath(QStringLiteral("no-scheduler-here/cups.sock"));
    unreachable.requestTimeout = 2s;
    PrintingSystem::install(std::make_shared<CupsPrintingSystem>(unreachable));
}

} // namespace

// The tests queue replies, press the enroll button and check what was sent, shown, logged or
// printed. A successful enrolment sends the enroll request, asks for the business name, tries to
// print the receipt and reloads the customer; a reloaded member leads to four further requests.
// Replies are therefore queued in that order and before the press. The relay forwards to the
// server inside paired, and the window depends on both.
class MainWindowEnrollmentRulesTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PairedWorkstation> paired;
    std::unique_ptr<CounterWindow> counter;
    std::unique_ptr<GatedRelay> relay;
    std::unique_ptr<ConsoleLines> console;

    ScriptedServer& server() { return paired->server; }

    // A new window that reaches the server through a relay that can hold replies back.
    GatedRelay& relayed()
    {
        // The window opened by init() was made before the relay, so a new one is opened once the
        // client points at the relay. It replaces the old window, hence a customer has to be shown
        // after this call, not before.
        relay = std::make_unique<GatedRelay>(server());
        relay->pointClientHere();
        counter->open();
        return *relay;
    }

    void showEve()
    {
        // The reply has to be queued before the search goes out. The enabled button shows that the
        // reply has arrived and that Eve can be enrolled.
        server().enqueue(dataReply(customerData(nonMember)));
        counter->typeAndSearch(QStringLiteral("C5"));
        QTRY_VERIFY_WITH_TIMEOUT(counter->button(QStringLiteral("enrollButton"))->isEnabled(), 10000);
    }

    // The reload after the enrolment finds the customer a member.
    void enqueueReloadAsMember()
    {
        // This reply carries no path and is taken in turn, whereas the four below are bound to a
        // path because their requests may arrive in any order.
        server().enqueue(dataReply(customerData(member)));
        // The member's balance, rewards, catalogue and purchases are asked for at once.
        server().enqueue(dataReply(R"({"points":0})").to("/v1/customerpoints/"));
        server().enqueue(dataReply(R"({"rewards":[]})").to("/v1/redeemable/"));
        server().enqueue(dataReply("[]").to("/v1/reward/"));
        server().enqueue(dataReply(R"({"purchases":[]})").to("/v1/interestingpurchases/"));
    }

    QDialog* codeDialog() const { return counter->find<QDialog>(QStringLiteral("enrollmentCodeDialog")); }

    // What the screen shows of the QR code, as a camera would see it.
    QImage shownQrCode() const
    {
        // Grabbing the label renders the pixels as drawn, so decoding them tests the display and
        // not a stored picture.
        return counter->find<QLabel>(QStringLiteral("enrollmentQrCode"))->grab().toImage();
    }

    QPushButton* enrollmentCodeEntry() const
    {
        return counter->find<QPushButton>(QStringLiteral("enrollmentCodeEntry"));
    }

    void openMenu()
    {
        QTest::mouseClick(counter->find<QToolButton>(QStringLiteral("menuButton")), Qt::LeftButton);
        QVERIFY(counter->find<QWidget>(QStringLiteral("drawer"))->isVisible());
    }

    // The wait relies on the run having started by the time the click returns. The message bar is
    // transient, so its text is read at once; a run longer than 60 seconds gives a sentence that
    // no expected text equals, so the caller's comparison fails with the reason in view.
    QString pressEnrollAndWait()
    {
        QTest::mouseClick(counter->button(QStringLiteral("enrollButton")), Qt::LeftButton);
        if (!QTest::qWaitFor([this] { return !counter->window()->enrollmentRunning(); }, 60000))
            return QStringLiteral("the enrolment did not end");
        return counter->messageBarText();
    }

private Q_SLOTS:
    void init()
    {
        // The program loads the CUPS printing system from its module on first use; tests link it in.
        PrintingSystem::install(std::make_shared<CupsPrintingSystem>());
        paired = std::make_unique<PairedWorkstation>();
        counter = std::make_unique<CounterWindow>();
        counter->open();
        console = std::make_unique<ConsoleLines>();
    }

    // Runs against the order of creation: the console capture ends first, the window closes before
    // the relay and server it talks to, and the relay goes before the server it forwards to.
    // Removing the printing system also drops the one from withoutPrinters(), and init() installs
    // a new one.
    void cleanup()
    {
        console.reset();
        counter.reset();
        relay.reset();
        paired.reset();
        PrintingSystem::install(nullptr);
    }

    // A reply without enrollpass still counts as an enrolment: the text NO-CODE takes the code's
    // place, and the failed printing is reported in the message bar instead of an error box.
    void replyWithoutCode()
    {
        withoutPrinters();
        showEve();
        server().enqueue(enrollReply(R"({"secret":"enrol-secret-9","accountid":"A77"})"));
        server().enqueue(dataReply(R"({"app_name":"Stone Bakery"})"));
        enqueueReloadAsMember();
        QCOMPARE(pressEnrollAndWait(),
                 QStringLiteral("Enrollment successful. Could not print code: NO-CODE"));
        QTRY_VERIFY(counter->button(QStringLiteral("adjustButton"))->isEnabled());
        // Request 0 was the search for C5, so the enrolment is request 1, the business name and
        // the reload are 2 and 3, and the member's data starts at 4.
        QCOMPARE(PairedWorkstation::operation(server().requests().at(1)), QByteArray("enroll"));
        QCOMPARE(server().requests().at(1).path(), QByteArray("/v1/enroll/xSx:tg1/id:C5"));
        QCOMPARE(paired->operations().mid(2, 2), QByteArrayList({"appname", "customer"}));
        QByteArrayList loaded = paired->operations().mid(4);
        // The four loads go out together and may arrive in any order; sorting makes the comparison
        // independent of it.
        std::sort(loaded.begin(), loaded.end());
        QCOMPARE(loaded, QByteArrayList({"customerpoints", "interestingpurchases", "redeemable", "reward"}));
        QVERIFY(console->containInOrder({
            QStringLiteral(">>> _enrollCustomer called, isEnrollable: true"),
            QStringLiteral(">>> Calling API.enroll for customer ID: C5"),
            QStringLiteral(">>> Enrollment successful, received data: secret, accountid"),
            QStringLiteral(">>> Enrollment code: NO-CODE"),
            QStringLiteral(">>> Got business name: Stone Bakery"),
            QStringLiteral(">>> Saved printer settings - ID: , Type: "),
            QStringLiteral(">>> Available printers: 0"),
            QStringLiteral(">>> No printers found"),
            QStringLiteral(">>> No printer selected for printing"),
            QStringLiteral(">>> Showing success snackbar"),
            QStringLiteral(">>> Reloading customer data"),
            QStringLiteral(">>> _enrollCustomer completed"),
        }));
        // The log names the members it received but not their values, so the secret must not turn
        // up in any line.
        QVERIFY(!console->mention(QStringLiteral("enrol-secret-9")));
        QVERIFY(openMessageBoxes().isEmpty());
    }

    void codeOnScreenWhenTheReceiptDidNotPrint()
    {
        withoutPrinters();
        showEve();
        server().enqueue(
            enrollReply(R"({"enrollpass":"CODE7788","secret":"enrol-secret-9","accountid":"A77"})"));
        server().enqueue(dataReply(R"({"app_name":"Stone Bakery"})"));
        enqueueReloadAsMember();
        QCOMPARE(pressEnrollAndWait(),
                 QStringLiteral("Enrollment successful. Could not print code: CODE7788"));
        // The link joins the schema tg1, the secret, account A77 and customer C5. The account has
        // to come from the enrolment reply, since the record shown at that time had an empty one.
        const QByteArray link =
            server().enrollmentBaseUrl().toEncoded() + "tg1/#s=enrol-secret-9;id=A77;no=C5";

        // The code in large type and the receipt's QR code, which a phone can read off the screen.
        QDialog* dialog = codeDialog();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(counter->find<QLabel>(QStringLiteral("enrollmentCodeText"))->text(),
                 QStringLiteral("CODE7788"));
        QCOMPARE(decodeQrCode(shownQrCode()), std::optional<QByteArray>(link));
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!codeDialog());

        // The side menu shows it again while the customer stays on screen, here reloaded as a member.
        QTRY_VERIFY(counter->button(QStringLiteral("adjustButton"))->isEnabled());
        openMenu();
        QTest::mouseClick(enrollmentCodeEntry(), Qt::LeftButton);
        QTRY_VERIFY(codeDialog() && codeDialog()->isVisible());
        QCOMPARE(decodeQrCode(shownQrCode()), std::optional<QByteArray>(link));
        QTest::mouseClick(counter->find<QPushButton>(QStringLiteral("enrollmentCodeCloseButton")),
                          Qt::LeftButton);
        QTRY_VERIFY(!codeDialog());

        // Another customer ends the offer, also when the enrolled one comes back.
        const QByteArray other = R"({"customerid":"C6","accountid":"","firstname":"Ike","lastname":"Moss"})";
        // C6 has no account, so one customer reply is enough; the four member requests do not
        // follow.
        server().enqueue(dataReply(customerData(other)));
        counter->typeAndSearch(QStringLiteral("C6"));
        QTRY_COMPARE_WITH_TIMEOUT(counter->chip(QStringLiteral("nameChip"))->text(),
                                  QStringLiteral("Ike Moss"), 10000);
        openMenu();
        // The entry stays in the drawer and is hidden, so the test asks for visibility and not for
        // null.
        QVERIFY(!enrollmentCodeEntry()->isVisible());
        QTest::keyClick(counter->find<QWidget>(QStringLiteral("drawerShade")), Qt::Key_Escape);
        enqueueReloadAsMember();
        counter->typeAndSearch(QStringLiteral("C5"));
        QTRY_VERIFY_WITH_TIMEOUT(counter->button(QStringLiteral("adjustButton"))->isEnabled(), 10000);
        openMenu();
        QVERIFY(!enrollmentCodeEntry()->isVisible());
        QVERIFY(!console->mention(QStringLiteral("enrol-secret-9")));
        QVERIFY(!console->mention(QStringLiteral("CODE7788")));
    }

    void printedReceiptOffersNoCode()
    {
        const std::optional<CaptureQueues> queues = CaptureQueues::fromEnvironment();
        if (!queues)
            QSKIP("needs the test environment's CUPS scheduler (scripts/with-test-env)");
        runTask(API::create()->setSelectedPrinter(queues->address(QStringLiteral("Aa_Office_Laser")),
                                                  QStringLiteral("other")));
        showEve();
        server().enqueue(
            enrollReply(R"({"enrollpass":"CODE7788","secret":"enrol-secret-9","accountid":"A77"})"));
        server().enqueue(dataReply(R"({"app_name":"Stone Bakery"})"));
        enqueueReloadAsMember();
        QCOMPARE(pressEnrollAndWait(), QStringLiteral("Enrollment successful. Code printed."));
        QVERIFY(!codeDialog());
        QTRY_VERIFY(counter->button(QStringLiteral("adjustButton"))->isEnabled());
        openMenu();
        QVERIFY(!enrollmentCodeEntry()->isVisible());
    }

    void receiptCarriesTheEnrollmentAndTheFallbackName()
    {
        const std::optional<CaptureQueues> queues = CaptureQueues::fromEnvironment();
        if (!queues)
            QSKIP("needs the test environment's CUPS scheduler (scripts/with-test-env)");
        const QString office = QStringLiteral("Aa_Office_Laser");
        runTask(API::create()->setSelectedPrinter(queues->address(office), QStringLiteral("other")));
        showEve();
        server().enqueue(enrollReply(
            R"({"enrollpass":"CODE7788","secret":"enrol-secret-9","accountid":"A77","extra":1})"));
        // This error answers the request for the business name, which follows the enrolment. The
        // run goes on regardless, and the receipt carries Tally Rewards as the name.
        server().enqueue(errorReply("no name today"));
        enqueueReloadAsMember();
        // The queue may hold jobs from earlier tests, so the test counts from here: one more job
        // than before, and the last one is this receipt.
        const QList<int> before = queues->jobs(office);
        QCOMPARE(pressEnrollAndWait(), QStringLiteral("Enrollment successful. Code printed."));

        const QList<int> after = queues->jobs(office);
        QCOMPARE(after.size(), before.size() + 1);
        const PrintedPage page = PrintedPage::read(queues->content(office, after.last()));
        // The texts are compared as printed: phone1 arrives as 5035550100 and has to appear as
        // (503) 555-0100.
        for (const QString& line : {QStringLiteral("Tally Rewards"), QStringLiteral("Customer: Eve Stone"),
                                    QStringLiteral("Phone: (503) 555-0100"),
                                    QStringLiteral("Email: eve@example.com"), QStringLiteral("CODE7788")})
            QVERIFY2(page.lines.contains(line), qPrintable(page.lines.join(u'|')));
        // The schema held by the window's client, the secret, the new account, then the customer.
        QCOMPARE(page.qrCode.value_or(QByteArray()),
                 server().enrollmentBaseUrl().toEncoded() + "tg1/#s=enrol-secret-9;id=A77;no=C5");

        QVERIFY(console->containInOrder({
            QStringLiteral(">>> Enrollment successful, received data: enrollpass, secret, accountid, extra"),
            QStringLiteral(">>> Error getting business name: Exception: no name today"),
        }));
        QVERIFY(!console->mention(QStringLiteral("enrol-secret-9")));
        QVERIFY(!console->mention(QStringLiteral("CODE7788")));
    }

    void receiptKeepsTheSchemaThroughALogout()
    {
        const std::optional<CaptureQueues> queues = CaptureQueues::fromEnvironment();
        if (!queues)
            QSKIP("needs the test environment's CUPS scheduler (scripts/with-test-env)");
        const QString office = QStringLiteral("Aa_Office_Laser");
        runTask(API::create()->setSelectedPrinter(queues->address(office), QStringLiteral("other")));
        // relayed() opens the new window, and the gate on this path must be in place before the
        // press. It holds the reply, not the request, so the server sees the enrolment while the
        // window still waits.
        Gate* enrolment = relayed().hold("/v1/enroll");
        showEve();
        server().enqueue(
            enrollReply(R"({"enrollpass":"CODE7788","secret":"enrol-secret-9","accountid":"A77"})"));
        // No reload is queued, unlike in the other tests with a printed receipt: the cashier has
        // logged out by the time the customer would be loaded again.
        server().enqueue(dataReply(R"({"app_name":"Stone Bakery"})"));
        const QList<int> before = queues->jobs(office);
        QTest::mouseClick(counter->button(QStringLiteral("enrollButton")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(paired->operations().count("enroll"), 1, 10000);

        // The cashier logs out while the service enrols the customer.
        QTest::mouseClick(counter->find<QToolButton>(QStringLiteral("menuButton")), Qt::LeftButton);
        QTest::mouseClick(counter->find<QPushButton>(QStringLiteral("logOutEntry")), Qt::LeftButton);
        QTRY_VERIFY(!openMessageBoxes().isEmpty());
        QTest::mouseClick(
            openMessageBoxes().constFirst()->findChild<QPushButton*>(QStringLiteral("logOutConfirmButton")),
            Qt::LeftButton);
        QTRY_COMPARE(counter->navigator().currentScreen()->objectName(), QStringLiteral("registerScreen"));
        // The server's reply has reached the relay and is let go only now, with the register
        // screen shown, so the rest of the enrolment runs after the logout.
        QTRY_VERIFY(enrolment->answered());
        enrolment->open();

        // The receipt still prints, and its link carries the schema the workstation had when the
        // enrolment started.
        QTRY_COMPARE_WITH_TIMEOUT(queues->jobs(office).size(), before.size() + 1, 60000);
        const PrintedPage page = PrintedPage::read(queues->content(office, queues->jobs(office).last()));
        QVERIFY2(page.lines.contains(QStringLiteral("CODE7788")), qPrintable(page.lines.join(u'|')));
        // This window's client talks to the relay, so the link starts with the relay's address
        // instead of the server's.
        QCOMPARE(page.qrCode.value_or(QByteArray()),
                 relay->enrollmentBaseUrl().toEncoded() + "tg1/#s=enrol-secret-9;id=A77;no=C5");
        QTRY_VERIFY_WITH_TIMEOUT(console->containInOrder({QStringLiteral(">>> Print result: true"),
                                                          QStringLiteral(">>> _enrollCustomer completed")}),
                                 10000);
    }

    // A missing code is accepted, as replyWithoutCode() shows, but a member of the wrong kind
    // fails the enrolment. The account in the second row is the number 77 and the code in the
    // third the number 7788, not quoted texts.
    void failures_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<QString>("failure");
        QTest::newRow("refused") << errorReply("refused") << "Exception: refused";
        QTest::newRow("account of another kind")
            << enrollReply(R"({"enrollpass":"CODE7788","secret":"s","accountid":77})")
            << "The member \"accountid\" of the enrolment reply is not a text";
        QTest::newRow("code of another kind")
            << enrollReply(R"({"enrollpass":7788})")
            << "The member \"enrollpass\" of the enrolment reply is not a text";
    }

    // Waits for the error box itself in place of pressEnrollAndWait(), because the box must be
    // read and closed by the test. The two requests counted are the search and the enrolment, so
    // nothing was asked for after the failure.
    void failures()
    {
        QFETCH(Reply, reply);
        QFETCH(QString, failure);
        withoutPrinters();
        showEve();
        server().enqueue(reply);
        QTest::mouseClick(counter->button(QStringLiteral("enrollButton")), Qt::LeftButton);
        // takeErrorBox() joins title and text, so the first row reads "Error: Enrollment failed:
        // Exception: refused".
        QCOMPARE(takeErrorBox(), QStringLiteral("Error: Enrollment failed: ") + failure);
        QTRY_VERIFY(!counter->window()->enrollmentRunning());
        // No receipt, no reload: the customer stays as shown.
        QCOMPARE(server().requests().size(), 2);
        QVERIFY(counter->messageBarText().isEmpty());
        QCOMPARE(counter->chip(QStringLiteral("nameChip"))->text(), QStringLiteral("Eve Stone"));
        QVERIFY(!counter->find<ProgressIndicator>(QStringLiteral("enrollingIndicator"))->isVisible());
        QVERIFY(counter->button(QStringLiteral("enrollButton"))->isEnabled());
        QVERIFY(console->containInOrder({QStringLiteral(">>> ERROR in _enrollCustomer: ") + failure,
                                         QStringLiteral(">>> _enrollCustomer completed")}));
        QVERIFY(!console->mention(QStringLiteral("CODE7788")));
    }

    void progressWhileEnrolling()
    {
        withoutPrinters();
        showEve();
        // The delay keeps the enrolment running for at least 600 ms, time enough to look at the
        // indicator and press a second time.
        server().enqueue(
            enrollReply(R"({"enrollpass":"CODE7788","secret":"s","accountid":"A77"})").delayed(600ms));
        server().enqueue(dataReply(R"({"app_name":"Stone Bakery"})"));
        enqueueReloadAsMember();
        auto* indicator = counter->find<ProgressIndicator>(QStringLiteral("enrollingIndicator"));
        QPushButton* enroll = counter->button(QStringLiteral("enrollButton"));
        QVERIFY(!indicator->isVisible());
        QTest::mouseClick(enroll, Qt::LeftButton);
        // Checked without waiting, so the window has to show the indicator and disable the button
        // within the click itself.
        QVERIFY(indicator->isVisible());
        QVERIFY(indicator->isAnimating());
        // A second press cannot enrol the customer twice.
        QVERIFY(!enroll->isEnabled());
        QTest::mouseClick(enroll, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!counter->window()->enrollmentRunning(), 30000);
        QVERIFY(!indicator->isVisible());
        QVERIFY(enroll->isEnabled());
        QCOMPARE(paired->operations().count("enroll"), 1);
        QCOMPARE(console->startingWith(QStringLiteral(">>> _enrollCustomer called")).size(), 1);
    }
};

QTEST_MAIN(MainWindowEnrollmentRulesTest)
#include "main_window_enrollment_rules_test.moc"
