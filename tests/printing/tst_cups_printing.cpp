/*
 * Runs print requests through the service, the CUPS printing system and a real scheduler, then
 * compares the answer with two independent sources: the scheduler's job list and the files of the
 * capture devices. Each test notes how many jobs a queue has, prints, and looks at the one job
 * that was added, because the scheduler and its queues are shared by all tests and keep earlier
 * jobs. The installed printing system is replaced before each test, and tests that need a short
 * time limit install their own.
 */
#include "platform/printing/cups_printing_system.h"
#include "printing/await_task.h"
#include "printing/console_capture.h"
#include "printing/cups_scheduler.h"
#include "printing/pdf_reader.h"
#include "services/enroll_printer_service.h"
#include "services/printer_service.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <chrono>
#include <cups/ipp.h>
#include <memory>

namespace {

// Expected both for the default printer and for an id that matches no queue.
const QString office = QStringLiteral("Aa_Office_Laser");
// A receipt printer on a raw queue, and one set up with a driver.
const QString thermal = QStringLiteral("Bb_Thermal_Receipt");
const QString receiptDriver = QStringLiteral("Ii_Receipt_Driver");
// Its device fails, so its jobs end as aborted.
const QString broken = QStringLiteral("Cc_Broken_Office");
// Its jobs stay in processing until they are cancelled.
const QString stalled = QStringLiteral("Hh_Stalled_Office");
// A fixed clock for the receipts: two receipts built from the same data can then be compared byte
// for byte.
const QDateTime march7 = QDateTime(QDate(2025, 3, 7), QTime(9, 5));
// ESC @, then ESC t 16: the Windows-1252 table of the "default" profile.
const QByteArray prologue = QByteArray::fromHex("1b40 1b7410");

} // namespace

// Documents printed through the real PrinterService on the private CUPS scheduler: the queue that got
// each job, its job name, its page format and the bytes that reached the device.
class CupsPrintingTest final : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CupsScheduler> scheduler;
    QByteArray receiptPdf;

    // Points the process-wide printing system at the test scheduler. The usual 30 seconds stay
    // below the 60 that awaitTask allows, so a stuck job is answered by the printing system before
    // the test gives up on it.
    void installCups(std::chrono::milliseconds jobTimeout = std::chrono::seconds(30))
    {
        CupsPrintingSystem::Options options;
        options.server = scheduler->server();
        options.jobTimeout = jobTimeout;
        PrintingSystem::install(std::make_shared<CupsPrintingSystem>(options));
    }

    // Blocks until the service answers. False means the service reported a failed print; an
    // exception or a missing answer is thrown instead, which keeps the two cases apart.
    bool print(const QString& printerId, const QByteArray& data, bool isPOSData)
    {
        return awaitTask(
            PrinterService::instance().printToDevice(printerId, QStringLiteral("other"), data, isPOSData));
    }

    // The job that `queue` received since `before` jobs were there; fails unless there is exactly one.
    CupsScheduler::Job newJob(const QString& queue, qsizetype before)
    {
        // Jobs are sorted by id, so the new one is last. `before` must be read ahead of the print
        // call, or the new job would be counted as an old one.
        const QList<CupsScheduler::Job> jobs = scheduler->jobs(queue);
        if (jobs.size() != before + 1)
            throw std::runtime_error(
                QStringLiteral("%1 has %2 new jobs").arg(queue).arg(jobs.size() - before).toStdString());
        return jobs.last();
    }

private slots:
    void initTestCase()
    {
        scheduler = CupsScheduler::open();
        const EnrollPrinterService service(PrinterService::instance(), [] { return march7; });
        // Built once, as the tests that use it only need some valid receipt and compare the
        // device's bytes with this same array.
        receiptPdf = awaitTask(service.generatePdfEnrollment(
            QStringLiteral("Corner Cafe"), QStringLiteral("Ana Lima"), std::nullopt,
            QStringLiteral("ENR-7Q2"), std::nullopt, QStringLiteral("ENR-7Q2")));
    }
    // Puts the usual time limit back before each test, so a limit of 800 ms set by one test does
    // not reach the next.
    void init() { installCups(); }
    // Takes the CUPS system out while the scheduler still exists; the scheduler goes later, with
    // the test object.
    void cleanupTestCase() { PrintingSystem::install(nullptr); }

    // Each row gives an id as a caller might hold it and the queue the job must land in. The last
    // two rows share a queue: an unknown id is not an error on this path but falls back.
    void pdfReachesTheChosenQueue_data()
    {
        QTest::addColumn<QString>("printerId");
        QTest::addColumn<QString>("queue");
        QTest::newRow("by address") << scheduler->captures().address(thermal) << thermal;
        QTest::newRow("by display name") << "Thermal Receipt 80" << thermal;
        QTest::newRow("default printer") << "default_printer" << office;
        QTest::newRow("no such printer") << "usb://nowhere" << office;
    }
    void pdfReachesTheChosenQueue()
    {
        QFETCH(QString, printerId);
        QFETCH(QString, queue);
        const qsizetype before = scheduler->jobs(queue).size();
        QVERIFY(print(printerId, receiptPdf, false));

        // The service answers after the job has ended, so its final state can be read without
        // waiting.
        const CupsScheduler::Job job = newJob(queue, before);
        QCOMPARE(job.name, QStringLiteral("Document"));
        QCOMPARE(job.state, int(IPP_JSTATE_COMPLETED));
        // 70 x 200 mm; margins 0, 10, 5, 5 points, in hundredths of a millimetre.
        QCOMPARE(job.width, 7000);
        QCOMPARE(job.height, 20000);
        QCOMPARE(job.marginTop, 0);
        // A point is 2540/72 hundredths of a millimetre: 10 points are 352.8, rounded to 353, and
        // 5 points are 176.4, rounded to 176.
        QCOMPARE(job.marginBottom, 353);
        QCOMPARE(job.marginLeft, 176);
        QCOMPARE(job.marginRight, 176);
        // The file is the same document that was handed in, so nothing on the way rewrote it.
        QCOMPARE(scheduler->captures().content(queue, job.id), receiptPdf);
    }

    // The job is accepted and fails only at the device. The answer must therefore come from the
    // job's final state, not from the success of handing it over.
    void failingDeviceAnswersFalse()
    {
        const qsizetype before = scheduler->jobs(broken).size();
        // Has to exist before the print call, as it holds only lines written during its life.
        ConsoleCapture console;
        QVERIFY(!print(QStringLiteral("Broken Office"), receiptPdf, false));
        QCOMPARE(newJob(broken, before).state, int(IPP_JSTATE_ABORTED));
        QCOMPARE(console.lines().last(), QStringLiteral(">>> Print result: false"));
    }

    // A stopped queue still accepts jobs but does not print them. The job has to be cancelled, or
    // it would come out when the queue starts again.
    void stoppedPrinterAnswersFalse()
    {
        scheduler->setEnabled(office, false);
        // Restarts the queue on every way out, as a failed check returns early and the other tests
        // print to this queue as well.
        const auto restart = qScopeGuard([&] { scheduler->setEnabled(office, true); });
        const qsizetype before = scheduler->jobs(office).size();
        QVERIFY(!print(QStringLiteral("Office Laser"), receiptPdf, false));
        const CupsScheduler::Job job = newJob(office, before);
        QCOMPARE(job.state, int(IPP_JSTATE_CANCELED));
        // An empty content shows that nothing reached the device before the cancellation.
        QVERIFY(scheduler->captures().content(office, job.id).isEmpty());
    }

    void jobThatDoesNotCompleteInTimeIsCancelled()
    {
        // Replaces the 30 seconds that init installed, for this test only.
        installCups(std::chrono::milliseconds(800));
        const QString queue = stalled;
        const qsizetype before = scheduler->jobs(queue).size();
        QElapsedTimer elapsed;
        elapsed.start();
        QVERIFY(!print(QStringLiteral("Stalled Office"), receiptPdf, false));
        // Rules out an early false: the answer may come only after the whole limit of 800 ms has
        // been used.
        QVERIFY(elapsed.elapsed() >= 800);
        // The scheduler may still be ending the job when the answer arrives, so the state is
        // polled rather than read once.
        QTRY_COMPARE(newJob(queue, before).state, int(IPP_JSTATE_CANCELED));
    }

    void unreachableDeviceAnswersFalse()
    {
        // Nothing listens behind the socket queue's address, as when the printer is off: its backend
        // keeps trying until the time limit, and then the job is cancelled.
        installCups(std::chrono::milliseconds(800));
        // Printing goes by the device address while the scheduler lists jobs by queue name, so
        // both are needed here.
        const QString queue = QStringLiteral("Ee_Star_Network");
        const qsizetype before = scheduler->jobs(queue).size();
        QVERIFY(!print(QStringLiteral("socket://127.0.0.1:9"), receiptPdf, false));
        QTRY_COMPARE(newJob(queue, before).state, int(IPP_JSTATE_CANCELED));
    }

    void escPosStreamReachesARawQueueByteForByte()
    {
        // Every byte value, commands and all, arrives as it was sent.
        QByteArray stream = QByteArray::fromHex("1b2400001c2e");
        // The loop brings in the values most likely to be altered on the way, such as 0, line ends
        // and escape. With 6 bytes before it and 4 after, the stream has 6 + 256 + 4 = 266 bytes.
        for (int value = 0; value < 256; ++value)
            stream.append(char(value));
        stream.append(QByteArray::fromHex("0a1d5630"));
        const qsizetype before = scheduler->jobs(thermal).size();
        ConsoleCapture console;
        QVERIFY(print(scheduler->captures().address(thermal), stream, true));
        QVERIFY(console.lines().contains(QStringLiteral(">>> Raw printing successful")));

        const CupsScheduler::Job job = newJob(thermal, before);
        QCOMPARE(job.name, QStringLiteral("Enrollment Receipt"));
        QCOMPARE(job.state, int(IPP_JSTATE_COMPLETED));
        // The device gets the 5 bytes of the prologue and then the stream, 271 bytes in all. Both
        // sides are turned into hex so that a mismatch can be read in the test output.
        QCOMPARE(scheduler->captures().content(thermal, job.id).toHex(' '), (prologue + stream).toHex(' '));
    }

    // A queue with a driver cannot take the raw stream, so a PDF notice is printed in its place.
    // The caller still gets false, because the receipt it sent was not printed; the console line
    // and the completed job show that the notice was.
    void escPosPathPrintsNoticeOnDriverQueue()
    {
        const QByteArray stream = QByteArray::fromHex("1b24000011c2e41424330a1d5630");
        const qsizetype before = scheduler->jobs(receiptDriver).size();
        ConsoleCapture console;
        QVERIFY(!print(QStringLiteral("Receipt Printer 80 PDF"), stream, true));
        QVERIFY(console.lines().contains(QStringLiteral(">>> PDF printing successful")));

        const CupsScheduler::Job job = newJob(receiptDriver, before);
        QCOMPARE(job.name, QStringLiteral("Enrollment Receipt"));
        QCOMPARE(job.state, int(IPP_JSTATE_COMPLETED));
        QCOMPARE(job.width, 8000);
        QCOMPARE(job.height, 20000);
        // The sum covers all four sides at once; a margin missing from the job reads as -1 and
        // would pull it below 0.
        QCOMPARE(job.marginTop + job.marginBottom + job.marginLeft + job.marginRight, 0);
        const QByteArray received = scheduler->captures().content(receiptDriver, job.id);
        // The raw commands must not appear anywhere in what the driver passed on.
        QVERIFY(!received.contains(stream));
        // The driver may wrap the document, so it is cut out before it is read.
        QCOMPARE(PdfReader(pdfDocumentIn(received)).lineTexts().first(),
                 QStringLiteral("Printing receipt..."));
    }

    // Goes from the enrollment data to the bytes at the device. The expected receipt is built a
    // second time from the same data and the same fixed clock, and the QR code is then read back
    // from the rendered page, which checks the link without relying on the generator.
    void enrollmentReceiptEndToEnd()
    {
        const EnrollPrinterService service(PrinterService::instance(), [] { return march7; });
        const qsizetype before = scheduler->jobs(office).size();
        const PrinterInfo printer(scheduler->captures().address(office), QStringLiteral("Office Laser"),
                                  QStringLiteral("other"), false);
        QVERIFY(awaitTask(service.printEnrollment(
            QStringLiteral("A-17"), QStringLiteral("Corner Cafe"), QStringLiteral("C-42"),
            QStringLiteral("Ana Lima"), QStringLiteral("ana@example.com"), QStringLiteral("ENR-7Q2"),
            QStringLiteral("555-0101"), printer, QStringLiteral("acme"), QStringLiteral("S3CR3T"))));
        const CupsScheduler::Job job = newJob(office, before);
        QCOMPARE(job.name, QStringLiteral("Document"));
        const QByteArray received = scheduler->captures().content(office, job.id);
        // Computed from the values given to printEnrollment above; a change to one of them has to
        // be made in both places.
        const QString enrollmentLink = EnrollPrinterService::_generateEnrollmentUrl(
            QStringLiteral("A-17"), QStringLiteral("C-42"), QStringLiteral("ENR-7Q2"), QStringLiteral("acme"),
            QStringLiteral("S3CR3T"));
        QCOMPARE(received, awaitTask(service.generatePdfEnrollment(
                               QStringLiteral("Corner Cafe"), QStringLiteral("Ana Lima"),
                               QStringLiteral("ana@example.com"), QStringLiteral("ENR-7Q2"),
                               QStringLiteral("555-0101"), enrollmentLink)));
        // 288 dots per inch are 4 pixels to a point, so the 70 mm page, about 198 points wide,
        // renders some 794 pixels wide, which gives the decoder several pixels for each module.
        QCOMPARE(decodeQrCode(PdfReader(received).render(288)),
                 std::optional<QByteArray>(enrollmentLink.toUtf8()));
    }

    // Sends one enrollment to two kinds of receipt printer and checks that each gets its own form:
    // the byte stream on the raw queue, the PDF on the queue with a driver. The names hold letters
    // outside ASCII, so both forms also have to carry these correctly.
    void enrollmentReceiptOnReceiptPrinters()
    {
        const EnrollPrinterService service(PrinterService::instance(), [] { return march7; });
        // Only the printer varies between the two calls, so a difference in the output comes from
        // the printer's description.
        const auto enrol = [&](const PrinterInfo& printer) {
            return awaitTask(service.printEnrollment(
                QStringLiteral("A-17"), QStringLiteral("Caf\u00e9 Zo\u00eb"), QStringLiteral("C-42"),
                QStringLiteral("S\u00f8ren \u00c6r\u00f8"), QStringLiteral("soren@example.com"),
                QStringLiteral("ENR-7Q2"), QStringLiteral("555-0101"), printer, QStringLiteral("acme"),
                QStringLiteral("S3CR3T")));
        };
        const QString enrollmentLink = EnrollPrinterService::_generateEnrollmentUrl(
            QStringLiteral("A-17"), QStringLiteral("C-42"), QStringLiteral("ENR-7Q2"), QStringLiteral("acme"),
            QStringLiteral("S3CR3T"));

        // The raw queue receives the prologue and then exactly the stream the receipt is built as.
        const qsizetype rawBefore = scheduler->jobs(thermal).size();
        // The two printers differ in the last flag: false goes with the raw stream here, true with
        // the PDF below.
        QVERIFY(
            enrol(PrinterInfo(scheduler->captures().address(thermal), QStringLiteral("Thermal Receipt 80"),
                              QStringLiteral("other"), true, false)));
        const CupsScheduler::Job rawJob = newJob(thermal, rawBefore);
        QCOMPARE(rawJob.name, QStringLiteral("Enrollment Receipt"));
        const QByteArray stream = awaitTask(service.generateEscPosEnrollment(
            QStringLiteral("Caf\u00e9 Zo\u00eb"), QStringLiteral("S\u00f8ren \u00c6r\u00f8"),
            QStringLiteral("soren@example.com"), QStringLiteral("ENR-7Q2"), QStringLiteral("555-0101"),
            enrollmentLink));
        // In Windows-1252 these letters take one byte each, F8 and C6, while UTF-8 would need two.
        // This fits the character table that the prologue selects.
        QVERIFY(stream.contains("Customer: S\xf8ren \xc6r\xf8\n"));
        QCOMPARE(scheduler->captures().content(thermal, rawJob.id).toHex(' '),
                 (prologue + stream).toHex(' '));

        // The queue with a driver receives the PDF receipt, which its driver hands on as a PDF.
        const qsizetype driverBefore = scheduler->jobs(receiptDriver).size();
        QVERIFY(enrol(PrinterInfo(scheduler->captures().address(receiptDriver),
                                  QStringLiteral("Receipt Printer 80 PDF"), QStringLiteral("other"), true,
                                  true)));
        const CupsScheduler::Job driverJob = newJob(receiptDriver, driverBefore);
        QCOMPARE(driverJob.name, QStringLiteral("Document"));
        // Unlike on the office queue, the received bytes are not compared directly, since the
        // driver has handled them; the text and the code are read from the document instead.
        const PdfReader receipt(pdfDocumentIn(scheduler->captures().content(receiptDriver, driverJob.id)));
        const QStringList lines = receipt.lineTexts();
        // Whole lines have to match, so a customer name split over two lines would fail. On
        // failure the message shows every line that was found, joined by bars.
        for (const QString& line :
             {QStringLiteral("Caf\u00e9 Zo\u00eb"), QStringLiteral("Customer: S\u00f8ren \u00c6r\u00f8"),
              QStringLiteral("ENR-7Q2"), QStringLiteral("Thank you for enrolling!")})
            QVERIFY2(lines.contains(line), qPrintable(lines.join(u'|')));
        QCOMPARE(decodeQrCode(receipt.render(288)), std::optional<QByteArray>(enrollmentLink.toUtf8()));
    }

    // The answer is true although the named printer is gone, as the job was printed elsewhere. The
    // console line is the only sign for the user, which is why it is checked along with the queue.
    void removedPrinterIsNotFound()
    {
        // Dispatch lists afresh: an address that is gone falls back to the first queue on the PDF path.
        const qsizetype before = scheduler->jobs(office).size();
        ConsoleCapture console;
        QVERIFY(print(QStringLiteral("usb://EPSON/TM-T88V?serial=REMOVED"), receiptPdf, false));
        QCOMPARE(newJob(office, before).name, QStringLiteral("Document"));
        QVERIFY(console.lines().contains(
            QStringLiteral(">>> No matching printer found, using first available: Office Laser")));
    }

    // Quitting has to cancel the job by itself. The helper's own limit of ten minutes is far
    // beyond the waits used here, so a cancellation seen by this test cannot come from that limit.
    void quittingCancelsAWaitingJob()
    {
        // Another program quits while its job waits for a printer that never takes it; its time limit
        // is ten minutes.
        const qsizetype before = scheduler->jobs(stalled).size();
        QProcess program;
        // Passes the helper's output on to the test's console. Its standard input stays a pipe to
        // this process, which is needed to tell it to quit.
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(QUIT_HELPER), {scheduler->server(), stalled});
        QVERIFY(program.waitForStarted());
        // Both conditions matter: the count shows that the helper's job has arrived, and the state
        // that the queue has begun on it. Closing the input sooner could end the helper before
        // there is a job to cancel.
        const auto waiting = [&] {
            const QList<CupsScheduler::Job> jobs = scheduler->jobs(stalled);
            return jobs.size() == before + 1 && jobs.last().state == IPP_JSTATE_PROCESSING;
        };
        QTRY_VERIFY_WITH_TIMEOUT(waiting(), 30000);

        QElapsedTimer quitting;
        quitting.start();
        // The quit signal: the helper's read then returns 0 and it leaves its event loop.
        program.closeWriteChannel();
        // A helper that waited for its job to end would run past these 20 seconds and fail here.
        QVERIFY(program.waitForFinished(20000));
        qInfo("the program ended %lld ms after it was told to quit", quitting.elapsed());
        // A crash on the way out would also end the program, so the exit status is checked apart
        // from the code.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        // Polled, as the scheduler may finish the cancellation after the helper has gone.
        QTRY_COMPARE(newJob(stalled, before).state, int(IPP_JSTATE_CANCELED));
    }
};

QTEST_MAIN(CupsPrintingTest)
#include "tst_cups_printing.moc"
