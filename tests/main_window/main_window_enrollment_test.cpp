// Enrolment from the main window against the local rewards service and the test environment's CUPS
// scheduler: which printer gets the receipt, in which form, and what the cashier and the console read.

#include "api/api.h"
#include "main_window/counter_window.h"
#include "main_window/printed_receipts.h"
#include "platform/printing/cups_printing_system.h"
#include "screens/main_window/list_box.h"
#include "screens/main_window/main_window.h"
#include "services/enroll_printer_service.h"
#include "services/printer_service.h"
#include "support/console_lines.h"
#include "support/local_service.h"
#include "support/task_runner.h"
#include "ui/info_chip.h"
#include "ui/progress_indicator.h"

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <memory>
#include <optional>

using namespace std::chrono_literals;

namespace {

// The fallback cases expect this queue when the saved printer does not match, so it has to be the
// one the application lists first. The console names the printer "Office Laser", not by this queue
// name.
const QString office = QStringLiteral("Aa_Office_Laser");
// A receipt printer on a raw queue, and one set up with a driver.
const QString thermal = QStringLiteral("Bb_Thermal_Receipt");
const QString receiptDriver = QStringLiteral("Ii_Receipt_Driver");
// Compared as a whole, since nothing follows it when the receipt was printed.
const QString printedMessage = QStringLiteral("Enrollment successful. Code printed.");
// Used as a prefix because the message goes on with the code itself. The trailing space belongs to
// it, so that cutting the prefix off leaves the bare code.
const QString notPrintedPrefix = QStringLiteral("Enrollment successful. Could not print code: ");

// Has to run before ENROLL is pressed, because the flow reads the saved pair to choose its
// printer. Both parts count: a known id under another type is not a match.
void savePrinter(const QString& id, const QString& type)
{
    runTask(API::create()->setSelectedPrinter(id, type));
}

} // namespace

// Each test gets its own service, window and console capture, while the capture queues serve the
// whole run. Jobs from earlier tests may therefore still be listed, which is why the tests read a
// queue before enrolling and judge only what was added. The usual order is savePrinter(),
// showCustomer(), enrol(), verifyEnrolled(), then a look at the queue and the console.
class MainWindowEnrollmentTest : public QObject
{
    Q_OBJECT

private:
    // Filled once in initTestCase(). When it stays empty the whole run is skipped, so the other
    // methods use it without a check.
    std::optional<CaptureQueues> queues;
    // This member and the two below are declared in the order init() creates them. Each later one
    // depends on what was set up before it, and cleanup() takes them down in reverse.
    std::unique_ptr<LocalService> sandbox;
    std::unique_ptr<CounterWindow> counter;
    std::unique_ptr<ConsoleLines> console;

    // Brings the window to the state enrol() starts from. The name chip is waited for first, with
    // a long limit because the search goes through the service; only then does an enabled button
    // belong to this customer.
    void showCustomer(const QString& customerId, const QString& name)
    {
        counter->typeAndSearch(customerId);
        QTRY_COMPARE_WITH_TIMEOUT(counter->chip(QStringLiteral("nameChip"))->text(), name, 15000);
        QTRY_VERIFY(counter->button(QStringLiteral("enrollButton"))->isEnabled());
    }

    // Presses ENROLL and waits for the result message and the end of the flow.
    QString enrol()
    {
        // A timeout in either wait below gives an empty string. The caller's comparison with the
        // expected message then fails, so no separate error value is needed.
        QTest::mouseClick(counter->button(QStringLiteral("enrollButton")), Qt::LeftButton);
        if (!QTest::qWaitFor([this] { return !counter->messageBarText().isEmpty(); }, 60000))
            return {};
        // Taken before the second wait, so the result does not depend on whether the bar still
        // shows the text when the flow ends.
        const QString message = counter->messageBarText();
        // The message appears before the customer is reloaded. Waiting for the flow to end lets
        // the callers look for the console's last line, "_enrollCustomer completed", and read the
        // reloaded customer.
        if (!QTest::qWaitFor([this] { return !counter->window()->enrollmentRunning(); }, 30000))
            return {};
        return message;
    }

    // The customer is a member after the reload: the adjust button is enabled.
    void verifyEnrolled()
    {
        // Only this check waits. The ones after it are read at once, so they have to hold by the
        // time the button is enabled.
        QTRY_VERIFY_WITH_TIMEOUT(counter->button(QStringLiteral("adjustButton"))->isEnabled(), 15000);
        QVERIFY(counter->window()->customer().isEnrolled());
        QVERIFY(!counter->find<ProgressIndicator>(QStringLiteral("enrollingIndicator"))->isVisible());
        QVERIFY(counter->button(QStringLiteral("enrollButton"))->isEnabled());
    }

    // Neither the enrollment code nor the enrollment secret ever reaches the console.
    void verifyConsoleKeeps(const QString& code, const std::optional<QString>& secret)
    {
        // An empty code would mean that it was not read from the receipt or message, and searching
        // the console for it would prove nothing.
        QVERIFY(!code.isEmpty());
        QVERIFY2(!console->mention(code), qPrintable(code));
        // Without a receipt there is no secret to look for, so the caller passes nullopt. A secret
        // that is passed but empty is a failure, because it means the link was not read.
        if (secret) {
            QVERIFY(!secret->isEmpty());
            QVERIFY(!console->mention(*secret));
        }
    }

    // Returns an empty string when the receipt is right and otherwise says what is wrong. The
    // QtTest check macros return without a value, so they cannot be used in a function that
    // returns a string; the caller hands the text to QVERIFY2. Call it after verifyEnrolled(), as
    // it needs the account id of the reloaded customer.
    QString officePdfCheck(const QList<int>& before, const QString& customerId, const QString& name)
    {
        const QList<int> after = queues->jobs(office);
        // Exactly one new job is accepted: with 3 jobs before there must be 4 now. This also
        // guarantees that the list is not empty when its last entry is read.
        if (after.size() != before.size() + 1)
            return QStringLiteral("the office queue received %1 jobs").arg(after.size() - before.size());
        const QByteArray pdf = queues->content(office, after.last());
        if (!pdf.startsWith("%PDF"))
            return QStringLiteral("the office queue did not receive a PDF");
        const PrintedPage page = PrintedPage::read(pdf);
        const QString text = page.lines.join(u'\n');
        // The texts are searched for in the joined page, so each may be part of a longer line.
        for (const QString& expected :
             {QStringLiteral("Tally Grove Market"), QStringLiteral("ENROLLMENT RECEIPT"),
              QStringLiteral("Customer: ") + name, QStringLiteral("YOUR ENROLLMENT CODE:")}) {
            if (!text.contains(expected))
                return QStringLiteral("the receipt lacks ") + expected + QStringLiteral(" in: ") + text;
        }
        // A page without a QR code gives an empty string, which cannot end with the expected tail
        // and is reported as an unexpected payload.
        const QString url = QString::fromUtf8(page.qrCode.value_or(QByteArray()));
        // For customer C1004 with account id 77 the link has to end with ";id=77;no=C1004".
        const QString expectedTail = QStringLiteral(";id=") + *counter->window()->customer().accountid() +
                                     QStringLiteral(";no=") + customerId;
        if (!url.startsWith(qEnvironmentVariable("TALLYGROVE_ENROLLMENT_URL")) || !url.endsWith(expectedTail))
            return QStringLiteral("unexpected QR payload ") + url;
        return {};
    }

    // The enrollment code and secret as the office receipt shows them.
    std::pair<QString, QString> codeAndSecretOnTheReceipt()
    {
        // Reads the newest office job again, so it may only be called once officePdfCheck() has
        // found a receipt with a QR code there.
        const PrintedPage page = PrintedPage::read(queues->content(office, queues->jobs(office).last()));
        // The code stands on the line after the heading, which must be a line of its own here. If
        // the heading is absent or is the last line, the code comes back empty and
        // verifyConsoleKeeps() fails on it.
        const qsizetype heading = page.lines.indexOf(QStringLiteral("YOUR ENROLLMENT CODE:"));
        const QString code =
            heading >= 0 && heading + 1 < page.lines.size() ? page.lines[heading + 1] : QString();
        // Takes what stands between "#s=" and the next semicolon: "#s=abc;id=77;no=C1004" gives
        // "abc". Without a match the captured text is empty.
        const QRegularExpressionMatch secret =
            QRegularExpression(QStringLiteral("#s=([^;]+);")).match(QString::fromUtf8(*page.qrCode));
        return {code, secret.captured(1)};
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Skipping here skips all the tests of the class, not just this function.
        queues = CaptureQueues::fromEnvironment();
        if (!queues)
            QSKIP("needs the test environment's CUPS scheduler (scripts/with-test-env)");
    }

    void init()
    {
        // The program loads the CUPS printing system from its module on first use; tests link it in.
        PrintingSystem::install(std::make_shared<CupsPrintingSystem>());
        // The service has to be there before the window that talks to it. The console capture
        // comes last, once the window is open.
        sandbox = std::make_unique<LocalService>();
        counter = std::make_unique<CounterWindow>();
        counter->open();
        console = std::make_unique<ConsoleLines>();
    }

    void cleanup()
    {
        // The reverse of init(): the window goes before its service, and the printing system is
        // removed only when no window is left to use it.
        console.reset();
        counter.reset();
        sandbox.reset();
        PrintingSystem::install(nullptr);
    }

    void receiptReachesTheSavedOfficePrinter()
    {
        savePrinter(queues->address(office), QStringLiteral("other"));
        showCustomer(QStringLiteral("C1004"), QStringLiteral("Dana Alvarez"));
        // Read before enrolling, because officePdfCheck() compares the queue with this list.
        const QList<int> before = queues->jobs(office);
        QCOMPARE(enrol(), printedMessage);
        verifyEnrolled();
        const QString problem =
            officePdfCheck(before, QStringLiteral("C1004"), QStringLiteral("Dana Alvarez"));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // The title tells the two forms apart: a PDF receipt arrives as "Document", a raw command
        // stream as "Enrollment Receipt".
        QCOMPARE(queues->title(office, queues->jobs(office).last()), QStringLiteral("Document"));
        const PrintedPage page = PrintedPage::read(queues->content(office, queues->jobs(office).last()));
        QVERIFY(page.lines.contains(QStringLiteral("Phone: (503) 555-0111")));
        QVERIFY(page.lines.contains(QStringLiteral("Email: dana.alvarez@example.com")));

        const auto [code, secret] = codeAndSecretOnTheReceipt();
        verifyConsoleKeeps(code, secret);
        const QString printerId = queues->address(office);
        QVERIFY(console->containInOrder({
            QStringLiteral(">>> _enrollCustomer called, isEnrollable: true"),
            QStringLiteral(">>> Calling API.enroll for customer ID: C1004"),
            QStringLiteral(">>> Enrollment successful, received data: enrollpass, secret, accountid"),
            QStringLiteral(">>> Enrollment code: (received, not shown)"),
            QStringLiteral(">>> Got business name: Tally Grove Market"),
            QStringLiteral(">>> Saved printer settings - ID: ") + printerId + QStringLiteral(", Type: other"),
            QStringLiteral(">>> Printer: Office Laser, ID: ") + printerId +
                QStringLiteral(", Type: other, POS: false"),
            QStringLiteral(">>> Selected printer: Office Laser, ID: ") + printerId +
                QStringLiteral(", Type: other"),
            QStringLiteral(">>> Calling EnrollPrinterService.printEnrollment"),
            QStringLiteral(">>> Print result: true"),
            QStringLiteral(">>> Showing success snackbar"),
            QStringLiteral(">>> Reloading customer data"),
            QStringLiteral(">>> _enrollCustomer completed"),
        }));
        // Matched by its start only, since the number of printers depends on the queues of the
        // test environment.
        QCOMPARE(console->startingWith(QStringLiteral(">>> Available printers: ")).size(), 1);
        QVERIFY(openMessageBoxes().isEmpty());
    }

    void rawReceiptPrinterGetsTheCommandStream()
    {
        savePrinter(queues->address(thermal), QStringLiteral("other"));
        showCustomer(QStringLiteral("C1018"), QStringLiteral("Rosa Park"));
        // Kept from before the enrolment, to build the expected stream below from data that does
        // not come from the print. The link check uses the reloaded customer instead, since that
        // one has the account id.
        const Customer customer = counter->window()->customer();
        const QList<int> before = queues->jobs(thermal);
        QCOMPARE(enrol(), printedMessage);
        verifyEnrolled();
        QVERIFY(!counter->find<QDialog>(QStringLiteral("enrollmentCodeDialog")));

        const QList<int> after = queues->jobs(thermal);
        QCOMPARE(after.size(), before.size() + 1);
        QCOMPARE(queues->title(thermal, after.last()), QStringLiteral("Enrollment Receipt"));
        const QByteArray received = queues->content(thermal, after.last());
        // These five bytes come ahead of the receipt and are not part of what
        // generateEscPosEnrollment() returns. They are checked by themselves here and put in front
        // of the rebuilt stream for the final comparison.
        const QByteArray prologue = QByteArray::fromHex("1b40 1b7410");
        QVERIFY(received.startsWith(prologue));
        const PrintedStream printed = PrintedStream::read(received);
        const QString code = printed.lineAfter(QStringLiteral("YOUR ENROLLMENT CODE:"));
        // Eight characters, capital letters or the digits 2 to 9: "AB2C9XYZ" passes, while
        // "AB1C9XYZ" fails because of the 1.
        QVERIFY2(QRegularExpression(QStringLiteral("^[A-Z2-9]{8}$")).match(code).hasMatch(),
                 qPrintable(printed.lines.join(u'|')));
        const QString link = QString::fromLatin1(printed.qrCode.value_or(QByteArray()));
        QVERIFY2(link.startsWith(qEnvironmentVariable("TALLYGROVE_ENROLLMENT_URL")) &&
                     link.endsWith(QStringLiteral(";id=") + *counter->window()->customer().accountid() +
                                   QStringLiteral(";no=C1018")),
                 qPrintable(link));
        QVERIFY(printed.printedAt);

        // Exactly the stream the receipt is built as, at the time it shows.
        const QDateTime printedAt = *printed.printedAt;
        // The second argument is the service's clock. Fixing it to the time read from the print
        // gives the rebuilt receipt the same time; with the real clock the bytes could differ from
        // run to run.
        const EnrollPrinterService receipts(PrinterService::instance(), [printedAt] { return printedAt; });
        const QByteArray stream = runTask(
            receipts.generateEscPosEnrollment(QStringLiteral("Tally Grove Market"), customer.fullName(),
                                              customer.email(), code, customer.phone(), link));
        // Compared as spaced hex, so that a failure shows readable bytes.
        QCOMPARE(received.toHex(' '), (prologue + stream).toHex(' '));

        QVERIFY(console->containInOrder({QStringLiteral(">>> Calling EnrollPrinterService.printEnrollment"),
                                         QStringLiteral(">>> Generating ESC/POS data for receipt printer"),
                                         QStringLiteral(">>> Raw printing successful"),
                                         QStringLiteral(">>> Print result: true"),
                                         QStringLiteral(">>> Showing success snackbar")}));
        // The first section() drops everything up to "#s=", the second keeps what stands before
        // the next semicolon: "#s=abc;id=77" becomes "abc;id=77" and then "abc".
        verifyConsoleKeeps(code, link.section(QStringLiteral("#s="), 1).section(u';', 0, 0));
    }

    void receiptPrinterWithADriverGetsThePdfReceipt()
    {
        savePrinter(queues->address(receiptDriver), QStringLiteral("other"));
        showCustomer(QStringLiteral("C1004"), QStringLiteral("Dana Alvarez"));
        const QList<int> before = queues->jobs(receiptDriver);
        QCOMPARE(enrol(), printedMessage);
        verifyEnrolled();
        QVERIFY(!counter->find<QDialog>(QStringLiteral("enrollmentCodeDialog")));

        const QList<int> after = queues->jobs(receiptDriver);
        QCOMPARE(after.size(), before.size() + 1);
        QCOMPARE(queues->title(receiptDriver, after.last()), QStringLiteral("Document"));
        const PrintedPage page = PrintedPage::read(queues->content(receiptDriver, after.last()));
        // Unlike in officePdfCheck(), each text has to be a complete line of the receipt.
        for (const QString& expected :
             {QStringLiteral("Tally Grove Market"), QStringLiteral("ENROLLMENT RECEIPT"),
              QStringLiteral("Customer: Dana Alvarez"), QStringLiteral("YOUR ENROLLMENT CODE:")})
            QVERIFY2(page.lines.contains(expected), qPrintable(page.lines.join(u'|')));
        const QString link = QString::fromUtf8(page.qrCode.value_or(QByteArray()));
        QVERIFY2(link.endsWith(QStringLiteral(";id=") + *counter->window()->customer().accountid() +
                               QStringLiteral(";no=C1004")),
                 qPrintable(link));
        QVERIFY(console->containInOrder(
            {QStringLiteral(">>> Generating PDF data for receipt printer with a driver"),
             QStringLiteral(">>> Print result: true"), QStringLiteral(">>> Showing success snackbar")}));
    }

    void firstPrinterWhenTheSavedOneDoesNotMatch_data()
    {
        // An empty optional stands for the receipt queue's own address, and a present but empty
        // string for saving nothing at all. The test method tells the two apart.
        QTest::addColumn<std::optional<QString>>("savedId");
        QTest::addColumn<QString>("savedType");
        QTest::addColumn<QString>("customerId");
        QTest::addColumn<QString>("name");
        QTest::newRow("saved printer gone")
            << std::optional<QString>(QStringLiteral("capture:/nowhere/Gone_Printer")) << "other"
            << "C1005"
            << "Emeka Obi";
        QTest::newRow("same id, other type") << std::optional<QString>() << "usb"
                                             << "C1009"
                                             << "Isabel Costa";
        QTest::newRow("nothing saved") << std::optional<QString>(QString()) << ""
                                       << "C1014"
                                       << "Noah Garcia";
    }

    void firstPrinterWhenTheSavedOneDoesNotMatch()
    {
        QFETCH(std::optional<QString>, savedId);
        QFETCH(QString, savedType);
        QFETCH(QString, customerId);
        QFETCH(QString, name);
        // Without an id of its own, the row names the receipt printer under a type it does not have.
        const QString id = savedId.value_or(queues->address(thermal));
        // With nothing saved, the console line expected below has both values blank: "ID: , Type:
        // ".
        if (!id.isEmpty())
            savePrinter(id, savedType);
        showCustomer(customerId, name);
        const QList<int> officeBefore = queues->jobs(office);
        const QList<int> thermalBefore = queues->jobs(thermal);
        QCOMPARE(enrol(), printedMessage);
        verifyEnrolled();
        const QString problem = officePdfCheck(officeBefore, customerId, name);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // This matters most for the row with the right id and the wrong type: the named receipt
        // printer must not get the job.
        QCOMPARE(queues->jobs(thermal), thermalBefore);
        QVERIFY(console->containInOrder({QStringLiteral(">>> Saved printer settings - ID: ") + id +
                                             QStringLiteral(", Type: ") + savedType,
                                         QStringLiteral(">>> Selected printer: Office Laser, ID: ") +
                                             queues->address(office) + QStringLiteral(", Type: other")}));
    }

    void noPrinterAtAll()
    {
        // A printing system that cannot be reached lists no printer and cannot print.
        CupsPrintingSystem::Options unreachable;
        unreachable.server = QDir::temp().filePath(QStringLiteral("no-scheduler-here/cups.sock"));
        unreachable.requestTimeout = 2s;
        // Replaces the system that init() installed. It has to happen before the enrolment, which
        // asks for the list of printers.
        PrintingSystem::install(std::make_shared<CupsPrintingSystem>(unreachable));
        showCustomer(QStringLiteral("C1004"), QStringLiteral("Dana Alvarez"));
        const QList<int> before = queues->jobs(office);
        const QString message = enrol();
        QVERIFY2(message.startsWith(notPrintedPrefix), qPrintable(message));
        verifyEnrolled();
        QCOMPARE(queues->jobs(office), before);
        QVERIFY(console->containInOrder(
            {QStringLiteral(">>> Available printers: 0"), QStringLiteral(">>> No printers found"),
             QStringLiteral(">>> No printer selected for printing"),
             QStringLiteral(">>> Showing success snackbar"), QStringLiteral(">>> Reloading customer data"),
             QStringLiteral(">>> _enrollCustomer completed")}));
        // With no printer selected, the print service must not even be called.
        QVERIFY(!console->mention(QStringLiteral("printEnrollment")));
        // The code is what follows the prefix in the message. Nothing was printed, so there is no
        // link to read a secret from.
        verifyConsoleKeeps(message.mid(notPrintedPrefix.size()), std::nullopt);
    }

    void enrollingAMemberFails()
    {
        showCustomer(QStringLiteral("C1001"), QStringLiteral("Ada Park"));
        QTRY_VERIFY_WITH_TIMEOUT(!counter->purchasesList()->showsPlaceholder(), 15000);
        // Pressed directly instead of through enrol(), which would wait a full minute for a
        // message bar text that must not appear here.
        QTest::mouseClick(counter->button(QStringLiteral("enrollButton")), Qt::LeftButton);
        QCOMPARE(takeErrorBox(),
                 QStringLiteral("Error: Enrollment failed: Exception: This customer already has "
                                "a rewards account."));
        QTRY_VERIFY(!counter->window()->enrollmentRunning());
        QVERIFY(!counter->find<ProgressIndicator>(QStringLiteral("enrollingIndicator"))->isVisible());
        QVERIFY(counter->button(QStringLiteral("enrollButton"))->isEnabled());
        // The refused enrolment leaves the displayed balance as it was.
        QCOMPARE(counter->pointsDisplay()->text(), QStringLiteral("1250"));
        QVERIFY(console->containInOrder(
            {QStringLiteral(
                 ">>> ERROR in _enrollCustomer: Exception: This customer already has a rewards account."),
             QStringLiteral(">>> _enrollCustomer completed")}));
        QVERIFY(counter->messageBarText().isEmpty());
    }
};

// The class is defined in a source file, so its moc output has to be included after it, as the
// next line does.
QTEST_MAIN(MainWindowEnrollmentTest)
#include "main_window_enrollment_test.moc"
