/*
 * Runs print jobs through `PrinterService` and `EnrollPrinterService` and checks what arrives at a
 * scripted printing system. `init` installs a fresh script and the tests share it with the
 * service: they set its printers, answers and failures first, print, then read back the recorded
 * direct prints, raw prints and dialogs. The console lines are compared as well, because several
 * routes end in the same answer and only the log tells them apart. Two routes are covered, chosen
 * by `isPOSData`: PDF documents, and ESC/POS streams that go raw, become a notice page or end in a
 * dialog.
 */
#include "printing/await_task.h"
#include "printing/console_capture.h"
#include "printing/pdf_reader.h"
#include "printing/scripted_printing_system.h"
#include "services/enroll_printer_service.h"
#include "services/print_pages.h"
#include "services/printer_service.h"

#include <QTest>
#include <memory>

namespace {

// The last member tells a queue with a driver (true) from a raw one (false); the ESC/POS path
// chooses between the notice page and the raw stream by it. The three printers differ in address,
// name and queue, so a recorded job identifies its printer.
const SystemPrinter office{QStringLiteral("ipp://office.local/ipp/print"), QStringLiteral("Office Laser"),
                           QStringLiteral("Office_Laser"), true};
// A receipt printer set up with a driver, and one on a raw queue.
const SystemPrinter thermal{QStringLiteral("usb://EPSON/TM-T20III"),
                            QStringLiteral("EPSON TM-T20III Receipt"), QStringLiteral("TM_T20III"), true};
// The only printer here whose queue takes ESC/POS bytes as they are.
const SystemPrinter rawThermal{QStringLiteral("usb://Rongta/RP80?serial=7"), QStringLiteral("Rongta RP80"),
                               QStringLiteral("RP80"), false};
// Sixteen bytes, the length that `pdfPathConsole` expects in the log. The dispatch tests compare
// these bytes but do not parse them as a page.
const QByteArray somePdf = QByteArrayLiteral("%PDF-1.4 receipt");
// ESC @, then ESC t 16: the Windows-1252 table of the "default" profile.
const QByteArray prologue = QByteArray::fromHex("1b40 1b7410");

// One millimetre in PDF points, at 72 points to the inch: 80 mm is about 226.77 points.
constexpr double millimetre = 72.0 / 25.4;

} // namespace

// Which printer, page format and job name dispatch chooses, when it opens the print dialog and what it
// answers, against a scripted printing system.
class DispatchRulesTest final : public QObject
{
    Q_OBJECT

private:
    // Shared with the installed printing system, so a change made here after `init` is what the
    // service meets, and the jobs it sends can be read from here.
    std::shared_ptr<ScriptedPrintingSystem> system;

    // Prints and waits for the answer. `isPOSData` selects the route: false for the PDF path, true
    // for the ESC/POS path. `type` comes last here so that it can be left out.
    bool print(const QString& printerId, const QByteArray& data, bool isPOSData,
               const QString& type = QStringLiteral("usb"))
    {
        // The service takes the type before the data, unlike this helper.
        return awaitTask(PrinterService::instance().printToDevice(printerId, type, data, isPOSData));
    }

private slots:
    // Qt Test calls this before each test function and again before each data row, so recorded
    // jobs and scripted failures do not carry over from one row to the next.
    void init()
    {
        system = std::make_shared<ScriptedPrintingSystem>();
        // The order matters: the office printer comes first, so it is the one chosen whenever
        // dispatch falls back to the first printer.
        system->printers = {office, thermal, rawThermal};
        PrintingSystem::install(system);
    }
    // Once after the last test is enough, since `init` replaces the installed system before each
    // one.
    void cleanupTestCase() { PrintingSystem::install(nullptr); }

    // Sizes are in points. The receipt is 70 by 200 mm, the notice 80 by 200 mm, and the dialog
    // default is A4 with 20 mm margins: 20 × 72 / 25.4 = 56.69. The converted values are compared
    // with a relative tolerance, since they come from a division that has no exact binary result.
    void pageFormats()
    {
        const PageFormat receipt = PrintPages::receiptPrintFormat;
        QVERIFY(qFuzzyCompare(receipt.width, 198.42519685039372));
        QVERIFY(qFuzzyCompare(receipt.height, 566.9291338582677));
        QCOMPARE(receipt.marginTop, 0.0);
        QCOMPARE(receipt.marginBottom, 10.0);
        QCOMPARE(receipt.marginLeft, 5.0);
        QCOMPARE(receipt.marginRight, 5.0);
        const PageFormat notice = PrintPages::noticePageFormat;
        QVERIFY(qFuzzyCompare(notice.width, 226.7716535433071));
        QVERIFY(qFuzzyCompare(notice.height, 566.9291338582677));
        QCOMPARE(notice.marginTop + notice.marginBottom + notice.marginLeft + notice.marginRight, 0.0);
        const PageFormat a4 = PrintPages::dialogDefaultFormat;
        QVERIFY(qFuzzyCompare(a4.width, 595.275590551181));
        QVERIFY(qFuzzyCompare(a4.height, 841.8897637795275));
        for (double margin : {a4.marginTop, a4.marginBottom, a4.marginLeft, a4.marginRight})
            QVERIFY(qFuzzyCompare(margin, 56.69291338582677));
    }

    // Qt Test pairs this with the function of the same name without `_data` and runs that once per
    // row. `chosen` is the expected queue and `line` the console line that explains the choice.
    void pdfPathPicksPrinter_data()
    {
        QTest::addColumn<QString>("printerId");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("line");
        // The printer to be matched is second in the list, so a match cannot be confused with the
        // fallback to the first.
        QTest::newRow("by address") << thermal.address << thermal.queue
                                    << ">>> Found matching printer: EPSON TM-T20III Receipt";
        QTest::newRow("by name") << thermal.displayName << thermal.queue
                                 << ">>> Found matching printer: EPSON TM-T20III Receipt";
        // The next three rows all end at the office printer. Only the console line separates the
        // two reserved ids, which take the first printer by intent, from an unknown address, which
        // takes it for want of a match.
        QTest::newRow("default printer")
            << "default_printer" << office.queue << ">>> Using first printer: Office Laser";
        QTest::newRow("airprint") << "ios_airprint" << office.queue
                                  << ">>> Using first printer: Office Laser";
        QTest::newRow("unknown") << "usb://gone" << office.queue
                                 << ">>> No matching printer found, using first available: Office Laser";
    }
    void pdfPathPicksPrinter()
    {
        QFETCH(QString, printerId);
        QFETCH(QString, chosen);
        QFETCH(QString, line);
        ConsoleCapture console;
        QVERIFY(print(printerId, somePdf, false));
        // A failed `QCOMPARE` leaves the test function, so checking the size first protects the
        // `[0]` accesses that follow.
        QCOMPARE(system->directPrints.size(), 1);
        QCOMPARE(system->directPrints[0].printer.queue, chosen);
        QCOMPARE(system->directPrints[0].jobName, QStringLiteral("Document"));
        QCOMPARE(system->directPrints[0].format, PrintPages::receiptPrintFormat);
        QCOMPARE(system->directPrints[0].pdf, somePdf);
        QVERIFY(system->dialogs.isEmpty());
        QVERIFY2(console.lines().contains(line), qPrintable(console.text()));
        QCOMPARE(console.lines().last(), QStringLiteral(">>> Print result: true"));
    }

    // Pins the whole transcript, including its order. The type "other" is logged but still leads
    // to the system printer.
    void pdfPathConsole()
    {
        ConsoleCapture console;
        print(QStringLiteral("default_printer"), somePdf, false, QStringLiteral("other"));
        QCOMPARE(console.lines(),
                 QStringList({">>> PrinterService.printToDevice called",
                              ">>> Printer ID: default_printer, Type: other, isPOSData: false, "
                              "Data length: 16",
                              ">>> Printing using system printer", ">>> _printToSystemPrinter called",
                              ">>> Using default printer", ">>> Found 3 printers",
                              ">>> Using first printer: Office Laser", ">>> Print result: true"}));
    }

    // A direct print that answers false is final on the PDF path: one attempt, no dialog. The
    // ESC/POS path differs, as `escPosPathDirectFailureOpensDialog` shows.
    void pdfPathDirectFailureShowsNoDialog()
    {
        system->directResult = false;
        QVERIFY(!print(office.address, somePdf, false));
        QCOMPARE(system->directPrints.size(), 1);
        QVERIFY(system->dialogs.isEmpty());
    }

    // With no printer to choose, the user's answer in the dialog becomes the answer of the call,
    // so both answers are tried.
    void pdfPathWithoutPrintersShowsDialog_data()
    {
        QTest::addColumn<bool>("userPrinted");
        QTest::newRow("printed") << true;
        QTest::newRow("dismissed") << false;
    }
    void pdfPathWithoutPrintersShowsDialog()
    {
        QFETCH(bool, userPrinted);
        // Empties the list of the system already installed by `init`; no second install is needed.
        system->printers.clear();
        system->dialogResult = userPrinted;
        ConsoleCapture console;
        QCOMPARE(print(office.address, somePdf, false), userPrinted);
        QCOMPARE(system->dialogs.size(), 1);
        QCOMPARE(system->dialogs[0].jobName, QStringLiteral("Receipt"));
        // The dialog keeps the receipt format on this path, while the ESC/POS path opens it with
        // the A4 default.
        QCOMPARE(system->dialogs[0].format, PrintPages::receiptPrintFormat);
        QCOMPARE(system->dialogs[0].pdf, somePdf);
        QVERIFY(system->directPrints.isEmpty());
        QVERIFY(console.lines().contains(QStringLiteral(">>> No printers found, showing print dialog")));
        QCOMPARE(console.lines().last(),
                 QStringLiteral(">>> Print dialog result: ") + (userPrinted ? "true" : "false"));
    }

    // The reserved id asks for direct printing, so an empty list gives false without a dialog. An
    // ordinary address in the same situation opens one.
    void pdfPathDefaultPrinterWithoutPrinters()
    {
        system->printers.clear();
        ConsoleCapture console;
        QVERIFY(!print(QStringLiteral("default_printer"), somePdf, false));
        QVERIFY(system->dialogs.isEmpty());
        QVERIFY(system->directPrints.isEmpty());
        QCOMPARE(console.lines().last(), QStringLiteral(">>> No printers available for direct printing"));
    }

    // A failure raised while listing and one raised while printing must end alike: false, the same
    // error line, and no dialog.
    void pdfPathFailures_data()
    {
        QTest::addColumn<bool>("listingFails");
        QTest::newRow("listing") << true;
        QTest::newRow("direct print") << false;
    }
    void pdfPathFailures()
    {
        // The flag picks which of the two failure texts the next statement fills; the other stays
        // unset, so exactly one step fails.
        QFETCH(bool, listingFails);
        (listingFails ? system->listFailure : system->directFailure) = QStringLiteral("scheduler gone");
        ConsoleCapture console;
        QVERIFY(!print(office.address, somePdf, false));
        QVERIFY(system->dialogs.isEmpty());
        QCOMPARE(console.lines().last(),
                 QStringLiteral(">>> ERROR printing to system printer: scheduler gone"));
    }

    // A queue with a driver gets a PDF notice instead of the stream. The log reports that the PDF
    // was printed, yet the answer is false: the paper carries the notice, not the bytes passed in.
    void escPosPathPrintsNoticeButAnswersFalse()
    {
        ConsoleCapture console;
        // The printer is found by its display name, and the type "network" makes no difference to
        // the route. The stream is two bytes, hence the logged data length of 2.
        QVERIFY(!print(thermal.displayName, QByteArrayLiteral("\x1b\x40"), true, QStringLiteral("network")));
        QCOMPARE(system->directPrints.size(), 1);
        const ScriptedPrintingSystem::DirectPrint& notice = system->directPrints[0];
        QCOMPARE(notice.printer, thermal);
        QCOMPARE(notice.jobName, QStringLiteral("Enrollment Receipt"));
        QCOMPARE(notice.format, PrintPages::noticePageFormat);
        QVERIFY(system->dialogs.isEmpty());
        QCOMPARE(
            console.lines(),
            QStringList(
                {">>> PrinterService.printToDevice called",
                 ">>> Printer ID: EPSON TM-T20III Receipt, Type: network, isPOSData: true, Data length: 2",
                 ">>> Printing raw ESC/POS data to desktop printer",
                 ">>> _printRawDataToDesktopPrinter called",
                 ">>> Using the system printing service instead of shell commands",
                 ">>> Found printer: EPSON TM-T20III Receipt", ">>> Printing using PDF method",
                 ">>> PDF printing successful"}));

        // Reads the recorded PDF back, so that the page is checked as well as the format handed
        // over with it.
        const PdfReader page(notice.pdf);
        QVERIFY(qAbs(page.pageSize().width() - 80 * millimetre) < 0.01);
        QVERIFY(qAbs(page.pageSize().height() - 200 * millimetre) < 0.01);
        // Joining the lines with spaces keeps the check independent of where the text wraps.
        QCOMPARE(page.lineTexts().join(QLatin1Char(' ')),
                 QStringLiteral(
                     "Printing receipt... If this appears instead of your receipt, your printer may not "
                     "support direct ESC/POS commands. Please check printer settings and compatibility."));
        const QList<PdfReader::Line> lines = page.lines();
        QCOMPARE(qRound(lines.first().size), 14);
        QCOMPARE(qRound(lines.last().size), 12);
        // Centred both ways.
        const double middle = (lines.first().top + lines.last().bottom) / 2;
        // The middle of the text block must lie within 6 points, about 2 mm, of the middle of the
        // 200 mm page. The loop below then holds each line to the 40 mm centre of the 80 mm width,
        // within 1.5 points.
        QVERIFY(qAbs(middle - 100 * millimetre) < 6);
        for (const PdfReader::Line& line : lines)
            QVERIFY(qAbs((line.left + line.right) / 2 - 40 * millimetre) < 1.5);
    }

    // The one ESC/POS route that answers true: the receipt itself reaches the printer, with
    // neither a notice nor a dialog.
    void escPosPathSendsTheStreamToARawQueue()
    {
        // 6 + 3 + 3 = 12 bytes, the data length expected in the log below.
        const QByteArray stream =
            QByteArray::fromHex("1b2400001c2e") + "Bo\n" + QByteArray::fromHex("1d5630");
        ConsoleCapture console;
        QVERIFY(print(rawThermal.displayName, stream, true));
        QCOMPARE(system->rawPrints.size(), 1);
        QCOMPARE(system->rawPrints[0].printer, rawThermal);
        QCOMPARE(system->rawPrints[0].jobName, QStringLiteral("Enrollment Receipt"));
        // Dispatch puts the 5-byte prologue in front, so 17 bytes are sent although the log,
        // written on entry, says 12. Spaced hex keeps a mismatch readable in the test output.
        QCOMPARE(system->rawPrints[0].data.toHex(' '), (prologue + stream).toHex(' '));
        QVERIFY(system->directPrints.isEmpty());
        QVERIFY(system->dialogs.isEmpty());
        QCOMPARE(console.lines(),
                 QStringList({">>> PrinterService.printToDevice called",
                              ">>> Printer ID: Rongta RP80, Type: usb, isPOSData: true, Data length: 12",
                              ">>> Printing raw ESC/POS data to desktop printer",
                              ">>> _printRawDataToDesktopPrinter called",
                              ">>> Using the system printing service instead of shell commands",
                              ">>> Found printer: Rongta RP80", ">>> Printing raw ESC/POS data",
                              ">>> Raw printing successful"}));
    }

    // Two ways for a raw print to come to nothing without an exception: the job is sent but not
    // completed, or there is nothing to send.
    void escPosPathRawQueueFallsBackToTheDialog_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<bool>("completes");
        QTest::addColumn<QString>("line");
        QTest::newRow("job not completed") << QByteArrayLiteral("x") << false << ">>> Raw printing failed";
        // `completes` is true here, so the fallback can only come from the empty stream and not
        // from a failed job.
        QTest::newRow("no stream") << QByteArray() << true << ">>> No ESC/POS data to send";
    }
    void escPosPathRawQueueFallsBackToTheDialog()
    {
        QFETCH(QByteArray, stream);
        QFETCH(bool, completes);
        QFETCH(QString, line);
        system->rawResult = completes;
        ConsoleCapture console;
        // False in both rows, although the dialog reports true at the end: on this path the user's
        // answer in the dialog is logged but not returned.
        QVERIFY(!print(rawThermal.address, stream, true));
        // An empty stream must not create a job, not even one holding just the prologue.
        QCOMPARE(system->rawPrints.size(), stream.isEmpty() ? 0 : 1);
        // A raw queue would print a PDF's source as text: the notice page goes to the dialog only.
        QVERIFY(system->directPrints.isEmpty());
        QCOMPARE(system->dialogs.size(), 1);
        QCOMPARE(system->dialogs[0].jobName, QStringLiteral("Receipt"));
        QCOMPARE(system->dialogs[0].format, PrintPages::dialogDefaultFormat);
        QCOMPARE(PdfReader(system->dialogs[0].pdf).lineTexts().first(),
                 QStringLiteral("Printing receipt..."));
        // Only the last three lines are compared; they show the reason, then the fallback, then
        // the dialog's result.
        QCOMPARE(console.lines().mid(console.lines().size() - 3),
                 QStringList({line, ">>> Direct printing failed, showing print dialog",
                              ">>> Print dialog result: true"}));
    }

    // An exception from the raw print takes another route than an answer of false: the dialog
    // shows the error page instead of the notice, and the log ends at the fallback line without a
    // dialog result.
    void escPosPathRawQueueRefusal()
    {
        system->rawFailure = QStringLiteral("the printer refused the job");
        ConsoleCapture console;
        QVERIFY(!print(rawThermal.address, QByteArrayLiteral("x"), true));
        QVERIFY(system->directPrints.isEmpty());
        QCOMPARE(system->dialogs.size(), 1);
        QCOMPARE(PdfReader(system->dialogs[0].pdf).lineTexts().first(),
                 QStringLiteral("Unable to print directly to the receipt printer."));
        QCOMPARE(console.lines().mid(console.lines().size() - 2),
                 QStringList({">>> ERROR in macOS printing: the printer refused the job",
                              ">>> Falling back to print dialog"}));
    }

    // With a driver the notice is printed whatever the stream holds, so an empty one changes
    // nothing. On a raw queue the same input goes to the dialog.
    void escPosPathEmptyStreamStillPrintsNotice()
    {
        QVERIFY(!print(thermal.address, QByteArray(), true));
        QCOMPARE(system->directPrints.size(), 1);
        QCOMPARE(system->directPrints[0].printer, thermal);
    }

    // The user's choice in the dialog changes only the last console line; the call answers false
    // in both rows.
    void escPosPathDirectFailureOpensDialog_data()
    {
        QTest::addColumn<bool>("userPrinted");
        QTest::newRow("printed") << true;
        QTest::newRow("dismissed") << false;
    }
    void escPosPathDirectFailureOpensDialog()
    {
        QFETCH(bool, userPrinted);
        system->directResult = false;
        system->dialogResult = userPrinted;
        ConsoleCapture console;
        QVERIFY(!print(thermal.address, QByteArrayLiteral("x"), true));
        QCOMPARE(system->dialogs.size(), 1);
        QCOMPARE(system->dialogs[0].jobName, QStringLiteral("Receipt"));
        QCOMPARE(system->dialogs[0].format, PrintPages::dialogDefaultFormat);
        // The dialog offers the very PDF that failed to print directly; only the page format that
        // goes with it changes, from the notice's to A4. The script records a direct print even
        // when it answers false, so the bytes are there to compare.
        QCOMPARE(system->dialogs[0].pdf, system->directPrints[0].pdf);
        QCOMPARE(
            console.lines().mid(console.lines().size() - 2),
            QStringList({">>> Direct printing failed, showing print dialog",
                         QStringLiteral(">>> Print dialog result: ") + (userPrinted ? "true" : "false")}));
    }

    // Unlike the PDF path, an unknown id does not fall back to the first printer. It counts as an
    // error, and the user picks a printer in the dialog, which shows an error page.
    void escPosPathUnknownPrinterShowsErrorPage()
    {
        ConsoleCapture console;
        QVERIFY(!print(QStringLiteral("usb://gone"), QByteArrayLiteral("x"), true));
        QVERIFY(system->directPrints.isEmpty());
        QCOMPARE(system->dialogs.size(), 1);
        QCOMPARE(system->dialogs[0].jobName, QStringLiteral("Receipt"));
        QCOMPARE(system->dialogs[0].format, PrintPages::dialogDefaultFormat);
        QCOMPARE(console.lines().mid(console.lines().size() - 2),
                 QStringList({">>> ERROR in macOS printing: Printer not found: usb://gone",
                              ">>> Falling back to print dialog"}));

        // This page is really A4, 210 by 297 mm or about 595.28 by 841.89 points, whereas the
        // notice page is 80 mm wide.
        const PdfReader page(system->dialogs[0].pdf);
        QVERIFY(qAbs(page.pageSize().width() - 210 * millimetre) < 0.01);
        QVERIFY(qAbs(page.pageSize().height() - 297 * millimetre) < 0.01);
        const QList<PdfReader::Line> lines = page.lines();
        QCOMPARE(page.lineTexts(),
                 QStringList({"Unable to print directly to the receipt printer.",
                              "Please select your receipt printer in the following dialog."}));
        QCOMPARE(qRound(lines[0].size), 12);
        // One block, left-aligned inside, centred on the page.
        QVERIFY(qAbs(lines[0].left - lines[1].left) < 0.5);
        // The lines share a left edge but may differ in length, so the block's width runs to the
        // longer right edge. Its middle belongs at 105 mm, about 297.6 points.
        const double blockMiddle = (lines[0].left + std::max(lines[0].right, lines[1].right)) / 2;
        QVERIFY(qAbs(blockMiddle - 105 * millimetre) < 1.5);
        QVERIFY(qAbs((lines[0].top + lines[1].bottom) / 2 - 148.5 * millimetre) < 6);
    }

    // An exception from the direct print opens the dialog here, while `pdfPathFailures` shows that
    // the PDF path opens none.
    void escPosPathFailureWhilePrinting()
    {
        system->directFailure = QStringLiteral("printer refused the job");
        ConsoleCapture console;
        QVERIFY(!print(thermal.address, QByteArrayLiteral("x"), true));
        QCOMPARE(system->dialogs.size(), 1);
        QCOMPARE(console.lines().mid(console.lines().size() - 2),
                 QStringList({">>> ERROR in macOS printing: printer refused the job",
                              ">>> Falling back to print dialog"}));
    }

    // The last resort can fail too. The failure must end as a console line and an answer of false,
    // not as an exception that reaches the caller.
    void escPosPathDialogFailure()
    {
        // With no printers the lookup cannot succeed, which leads dispatch to the dialog that is
        // scripted to fail.
        system->printers.clear();
        system->dialogFailure = QStringLiteral("no display");
        ConsoleCapture console;
        QVERIFY(!print(thermal.address, QByteArrayLiteral("x"), true));
        QCOMPARE(console.lines().last(), QStringLiteral(">>> ERROR showing print dialog: no display"));
    }

    // Follows a whole enrollment from the form to the queue. The three calls share one script, so
    // the counts add up: raw prints stay at 1 while direct prints go from 1 to 2.
    void receiptFormFollowsTheReceiptFlagAndTheDriver()
    {
        // The clock is pinned to one moment, so the stream generated for comparison and the one
        // the service prints cannot differ by the time of day.
        const EnrollPrinterService service(PrinterService::instance(),
                                           [] { return QDateTime(QDate(2025, 3, 7), QTime(9, 5)); });
        // Only the printer varies between calls; with all other values equal, a change of form can
        // only come from the printer's flags and its queue.
        const auto enrol = [&](const PrinterInfo& printer) {
            return awaitTask(service.printEnrollment(
                QStringLiteral("A-17"), QStringLiteral("Corner Cafe"), QStringLiteral("C-42"),
                QStringLiteral("Ana Lima"), std::nullopt, QStringLiteral("ENR-7Q2"), std::nullopt, printer,
                QStringLiteral("acme"), QStringLiteral("S3CR3T")));
        };
        // The expected stream, built from the same values as in `enrol`. The first and third ids,
        // the code and the last two values enter it through the enrollment URL, so a change to one
        // set of arguments must be made in the other as well.
        const QByteArray stream = awaitTask(service.generateEscPosEnrollment(
            QStringLiteral("Corner Cafe"), QStringLiteral("Ana Lima"), std::nullopt,
            QStringLiteral("ENR-7Q2"), std::nullopt,
            EnrollPrinterService::_generateEnrollmentUrl(QStringLiteral("A-17"), QStringLiteral("C-42"),
                                                         QStringLiteral("ENR-7Q2"), QStringLiteral("acme"),
                                                         QStringLiteral("S3CR3T"))));
        // Starts after the expected stream is made, so the lines checked below come from the
        // enrollments themselves.
        ConsoleCapture console;

        // A receipt printer on a raw queue, on the network, gets the ESC/POS form itself.
        QVERIFY(enrol(
            PrinterInfo(rawThermal.address, rawThermal.displayName, QStringLiteral("network"), true, false)));
        QCOMPARE(system->rawPrints.size(), 1);
        QCOMPARE(system->rawPrints[0].jobName, QStringLiteral("Enrollment Receipt"));
        // The generator's bytes carry no dispatch prologue; it is added on the way to the raw
        // queue, so the comparison has to add it too.
        QCOMPARE(system->rawPrints[0].data, prologue + stream);
        QVERIFY(console.lines().contains(QStringLiteral(">>> Generating ESC/POS data for receipt printer")));
        QVERIFY(
            console.lines().contains(QStringLiteral(">>> Sending to printer service with isPOSData=true")));
        QCOMPARE(console.lines().last(), QStringLiteral(">>> Print result: true"));

        // A receipt printer with a driver prints documents: it gets the PDF form.
        QVERIFY(enrol(PrinterInfo(thermal.address, thermal.displayName, QStringLiteral("usb"), true, true)));
        QCOMPARE(system->directPrints.size(), 1);
        QCOMPARE(system->directPrints[0].printer, thermal);
        // This job name belongs to the PDF path, which shows that the form was sent with
        // `isPOSData` false. The ESC/POS path would have named it "Enrollment Receipt".
        QCOMPARE(system->directPrints[0].jobName, QStringLiteral("Document"));
        QCOMPARE(PdfReader(system->directPrints[0].pdf).lineTexts().first(), QStringLiteral("Corner Cafe"));
        QVERIFY(console.lines().contains(
            QStringLiteral(">>> Generating PDF data for receipt printer with a driver")));

        // A USB printer that is no receipt printer gets the PDF form, whether its queue is raw or not.
        QVERIFY(enrol(PrinterInfo(office.address, office.displayName, QStringLiteral("usb"), false, false)));
        QCOMPARE(system->directPrints.size(), 2);
        QCOMPARE(system->directPrints[1].jobName, QStringLiteral("Document"));
        QVERIFY(console.lines().contains(QStringLiteral(">>> Generating PDF data for regular printer")));
        QCOMPARE(console.lines().last(), QStringLiteral(">>> Print result: true"));
        // Still the single raw job from the first call: neither PDF form went to a raw queue.
        QCOMPARE(system->rawPrints.size(), 1);

        // The capture covers all three enrollments. Neither the last argument nor the enrollment
        // code may appear in the log, although both are part of the data being printed.
        QVERIFY(!console.text().contains(QStringLiteral("S3CR3T")));
        QVERIFY(!console.text().contains(QStringLiteral("ENR-7Q2")));
    }

    // A form that cannot be generated gives false and one error line, and nothing is sent to a
    // printer. The 3000-character code is what makes it fail.
    void receiptThatCannotBeBuilt()
    {
        const EnrollPrinterService service(PrinterService::instance());
        ConsoleCapture console;
        const bool printed = awaitTask(service.printEnrollment(
            std::nullopt, QStringLiteral("Shop"), QStringLiteral("C"), QStringLiteral("Bo"), std::nullopt,
            QString(3000, QLatin1Char('7')), std::nullopt,
            PrinterInfo(office.address, office.displayName, QStringLiteral("other"), false), QString(),
            QString()));
        QVERIFY(!printed);
        QVERIFY(system->directPrints.isEmpty());
        QVERIFY(console.lines().last().startsWith(
            QStringLiteral(">>> ERROR in EnrollPrinterService.printEnrollment: ")));
        // The error line includes the text of the failure, so this makes sure that text does not
        // quote the code.
        QVERIFY(!console.text().contains(QString(3000, QLatin1Char('7'))));
    }

    // The last `PrinterInfo` argument is left out, so the service goes by the receipt flag alone
    // and generates ESC/POS. Dispatch then finds the queue's driver and prints the notice, which
    // is why the answer is false.
    void nameOutsideTheCodeTableStillDispatched()
    {
        // The name prints as an image, so the stream is made; the receipt printer's queue has a
        // driver, though discovery could not tell: the notice page.
        const EnrollPrinterService service(PrinterService::instance());
        ConsoleCapture console;
        QVERIFY(!awaitTask(service.printEnrollment(
            std::nullopt, QStringLiteral("Shop"), QStringLiteral("C"), QStringLiteral("\u0141ukasz"),
            std::nullopt, QStringLiteral("ENR-9"), std::nullopt,
            PrinterInfo(thermal.address, thermal.displayName, QStringLiteral("usb"), true), QString(),
            QString())));
        const QStringList sizes =
            console.lines().filter(QStringLiteral(">>> ESC/POS data generated, size: "));
        QCOMPARE(sizes.size(), 1);
        // The word "size: " is part of the pattern on purpose: a plain "0 bytes" would also match
        // a stream of, say, 1200 bytes.
        QVERIFY2(!sizes.constFirst().endsWith(QStringLiteral("size: 0 bytes")),
                 qPrintable(sizes.constFirst()));
        QCOMPARE(system->directPrints.size(), 1);
        QCOMPARE(system->directPrints[0].jobName, QStringLiteral("Enrollment Receipt"));
        QVERIFY(system->rawPrints.isEmpty());
    }
};

// The include below is needed because the `Q_OBJECT` class is defined in this source file; without
// the generated code the test would not link.
QTEST_MAIN(DispatchRulesTest)
#include "tst_dispatch_rules.moc"
