/*
 * Generates the enrollment receipt and the day slip as PDF and reads the result back as a user
 * would meet it. PdfReader gives the lines with their fonts and positions and renders the page,
 * pdftotext shows what a reader extracts, and the QR code is decoded from the rendered page. Most
 * tests change one field of a Receipt, generate it and look at that field's lines and at what
 * follows them. The last ones check the QR raster and its PNG form without a page around them.
 */
#include "platform/printing/png_image.h"
#include "platform/printing/qr_raster.h"
#include "platform/printing/visual_order.h"
#include "printing/await_task.h"
#include "printing/pdf_reader.h"
#include "services/day_slip.h"
#include "services/enroll_printer_service.h"
#include "services/printer_service.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <QTest>
#include <optional>

namespace {

// PDF lengths are in points, 72 to the inch of 25.4 mm, so one millimetre is about 2.83 points.
constexpr double millimetre = 72.0 / 25.4;
// 70 mm is about 198.43 points, the 180 mm height about 510.24 and the 2 mm margin about 5.67.
constexpr double pageWidth = 70 * millimetre;
constexpr double pageHeight = 180 * millimetre;
constexpr double margin = 2 * millimetre;

// The seconds are there to show that they aren't printed.
const QDateTime march7 = QDateTime(QDate(2025, 3, 7), QTime(9, 5, 42));
const QString enrollmentLink =
    QStringLiteral("https://enroll.example.test/app/acme/#s=S3CR3T;id=A-17;no=C-42");

// The defaults make a complete receipt, so generate({}) is the plain case and a test only sets the
// field it is about. Phone and e-mail are optional because absent and empty are separate inputs.
struct Receipt
{
    QString business = QStringLiteral("Corner Cafe");
    QString customer = QStringLiteral("Ana Lima");
    std::optional<QString> email = QStringLiteral("ana@example.com");
    QString code = QStringLiteral("ENR-7Q2");
    std::optional<QString> phone = QStringLiteral("555-0101");
    QString qrData = enrollmentLink;
};

// An exception from the service comes out of awaitTask, which payloadTooLongFails relies on.
QByteArray generate(const Receipt& receipt, const QDateTime& now = march7)
{
    const EnrollPrinterService service(PrinterService::instance(), [now] { return now; });
    return awaitTask(service.generatePdfEnrollment(receipt.business, receipt.customer, receipt.email,
                                                   receipt.code, receipt.phone, receipt.qrData));
}

// The bounding box of the dark pixels in `image`.
QRect darkArea(const QImage& image)
{
    // One byte for each pixel lets the loop below read rows directly, whatever format the page was
    // rendered in.
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    QRect area;
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* row = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x) {
            if (row[x] < 128)
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

// The text of a PDF document as pdftotext extracts it, without the marks it puts around right-to-left
// text.
QString extractedText(const QByteArray& pdf)
{
    // Returns an empty string when the file or the tool fails, so the callers' checks for a name
    // fail instead of passing by accident. The flush is needed because another process reads the
    // file while it is still open here.
    QTemporaryFile file;
    if (!file.open() || file.write(pdf) != pdf.size() || !file.flush())
        return {};
    QProcess extraction;
    // The final "-" sends the text to standard output, and the encoding is set so that it doesn't
    // depend on the locale.
    extraction.start(QStringLiteral("pdftotext"),
                     {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file.fileName(), QStringLiteral("-")});
    // Waits up to 60 seconds; a tool that isn't installed also ends here.
    if (!extraction.waitForFinished(60000) || extraction.exitCode() != 0)
        return {};
    QString text = QString::fromUtf8(extraction.readAllStandardOutput());
    // These marks have no ink and would keep an extracted name from matching the name that was put
    // in.
    text.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]")));
    return text;
}

} // namespace

// The PDF form of the enrollment receipt, read back with poppler and its QR code with zxing.
class PdfReceiptTest final : public QObject
{
    Q_OBJECT

private slots:
    // A Latin receipt uses only the two standard fonts, with nothing embedded.
    void pageAndFonts()
    {
        const PdfReader reader(generate({}));
        QCOMPARE(reader.pageCount(), 1);
        // 70 / 25.4 * 72, written out as a number so that the check doesn't share the constants
        // above.
        QVERIFY(qAbs(reader.pageSize().width() - 198.42519685039372) < 0.01);
        QVERIFY(qAbs(reader.pageSize().height() - 510.236220472441) < 0.01);
        QCOMPARE(reader.fontNames(),
                 QStringList({QStringLiteral("Helvetica"), QStringLiteral("Helvetica-Bold")}));
    }

    // Compares texts, fonts and positions of the plain receipt. Other tests rely on the indices
    // seen here: 0 is the business name, 6 the code, 7 the date and 8 the time.
    void linesInOrder()
    {
        const PdfReader reader(generate({}));
        // Date and time have a line each on this form, and the long sentence wraps. The QR code is
        // an image and gives no line, so it lies unseen between indices 6 and 7.
        QCOMPARE(reader.lineTexts(),
                 QStringList({"Corner Cafe", "ENROLLMENT RECEIPT", "Customer: Ana Lima", "Phone: 555-0101",
                              "Email: ana@example.com", "YOUR ENROLLMENT CODE:", "ENR-7Q2",
                              "Date: 2025-03-07", "Time: 09:05", "Scan this code with the mobile app to",
                              "complete enrollment", "Thank you for enrolling!"}));
        const QList<PdfReader::Line> lines = reader.lines();
        const auto style = [&](int index) {
            // Sizes are compared as whole tenths of a point, so 10.7 becomes 107 and small
            // rounding in the file doesn't matter.
            return std::make_pair(lines[index].font, qRound(lines[index].size * 10));
        };
        QCOMPARE(style(0), std::make_pair(QStringLiteral("Helvetica-Bold"), 160));
        QCOMPARE(style(1), std::make_pair(QStringLiteral("Helvetica-Bold"), 120));
        QCOMPARE(style(2), std::make_pair(QStringLiteral("Helvetica"), 107));
        QCOMPARE(style(4), std::make_pair(QStringLiteral("Helvetica"), 107));
        QCOMPARE(style(5), std::make_pair(QStringLiteral("Helvetica"), 107));
        QCOMPARE(style(6), std::make_pair(QStringLiteral("Helvetica-Bold"), 160));
        QCOMPARE(style(7), std::make_pair(QStringLiteral("Helvetica"), 93));
        QCOMPARE(style(9), std::make_pair(QStringLiteral("Helvetica"), 93));
        QCOMPARE(style(11), std::make_pair(QStringLiteral("Helvetica-Bold"), 107));

        // Centred lines sit in the middle of the content area; the customer block starts at its left edge.
        for (int index : {0, 1, 5, 6, 7, 8, 9, 10, 11}) {
            // The page has equal margins, so the middle of the content area is that of the page.
            const double middle = (lines[index].left + lines[index].right) / 2;
            QVERIFY2(qAbs(middle - pageWidth / 2) < 1.5, qPrintable(lines[index].text));
        }
        for (int index : {2, 3, 4})
            QVERIFY2(qAbs(lines[index].left - margin) < 1.0, qPrintable(lines[index].text));
        // The first line starts at the top margin.
        QVERIFY(lines[0].top >= margin - 1 && lines[0].top < margin + 4);
    }

    // Empty and absent values both drop their line, while placeholder texts are printed like any
    // other value.
    void customerBlock_data()
    {
        QTest::addColumn<std::optional<QString>>("phone");
        QTest::addColumn<std::optional<QString>>("email");
        QTest::addColumn<QStringList>("block");
        QTest::newRow("empty e-mail")
            << std::optional<QString>(QStringLiteral("555-0101")) << std::optional<QString>(QString())
            << QStringList({"Customer: Ana Lima", "Phone: 555-0101"});
        QTest::newRow("both empty") << std::optional<QString>(QString()) << std::optional<QString>(QString())
                                    << QStringList({"Customer: Ana Lima"});
        QTest::newRow("both absent") << std::optional<QString>() << std::optional<QString>()
                                     << QStringList({"Customer: Ana Lima"});
        QTest::newRow("placeholders")
            << std::optional<QString>(QStringLiteral("No phone"))
            << std::optional<QString>(QStringLiteral("No email"))
            << QStringList({"Customer: Ana Lima", "Phone: No phone", "Email: No email"});
    }
    void customerBlock()
    {
        QFETCH(std::optional<QString>, phone);
        QFETCH(std::optional<QString>, email);
        QFETCH(QStringList, block);
        Receipt receipt;
        receipt.phone = phone;
        receipt.email = email;
        const QStringList lines = PdfReader(generate(receipt)).lineTexts();
        // Index 2 is the first line after the business name and the title. The heading of the code
        // must follow the block at once, which shows that no blank or extra line is left.
        QCOMPARE(lines.mid(2, block.size()), block);
        QCOMPARE(lines.at(2 + block.size()), QStringLiteral("YOUR ENROLLMENT CODE:"));
    }

    // Compares the lines with those of the plain receipt to find out how many the name added.
    void longBusinessNameWraps()
    {
        const QList<PdfReader::Line> plain = PdfReader(generate({})).lines();
        Receipt receipt;
        receipt.business = QStringLiteral("The Old Harbour Bakery and Coffee Roasting Company");
        const PdfReader reader(generate(receipt));
        const QList<PdfReader::Line> lines = reader.lines();
        const int extra = int(lines.size() - plain.size());
        QVERIFY2(extra >= 2, qPrintable(reader.lineTexts().join(QLatin1Char('|'))));
        QStringList nameLines;
        for (int i = 0; i <= extra; ++i) {
            nameLines.append(lines[i].text);
            QVERIFY(lines[i].left >= margin - 0.5);
            QVERIFY(lines[i].right <= pageWidth - margin + 0.5);
        }
        // Joining with single spaces gives the name back, so it was broken at spaces only and no
        // word was lost.
        QCOMPARE(nameLines.join(QLatin1Char(' ')), receipt.business);
        // Everything below moves down by the added lines; the page stays 180 mm high.
        QVERIFY(lines.last().top > plain.last().top + 2 * 16 * 0.9);
        QVERIFY(qAbs(reader.pageSize().height() - pageHeight) < 0.01);
    }

    // A single word wider than the content area can't wrap at a space and has to be broken between
    // letters.
    void wordWiderThanLineIsBroken()
    {
        Receipt receipt;
        receipt.customer = QStringLiteral("Maximiliana-Konstantinopolitanische-Doppelnamensträgerin");
        const QList<PdfReader::Line> lines = PdfReader(generate(receipt)).lines();
        // "Customer:" keeps its own line; the name alone is broken wherever it runs out of room.
        QCOMPARE(lines[2].text, QStringLiteral("Customer:"));
        // Collects the lines from index 3 up to the phone line, which ends the name.
        QString joined;
        int index = 3;
        for (; !lines[index].text.startsWith(QLatin1String("Phone: ")); ++index) {
            QVERIFY(lines[index].right <= pageWidth - margin + 0.5);
            // A line other than the last has to come within 12 points of the right edge, so the
            // word is broken where the room ends and not earlier.
            QVERIFY(lines[index].right >= pageWidth - margin - 12 ||
                    lines[index + 1].text.startsWith("Phone: "));
            joined += lines[index].text;
        }
        // Starting from 3, an index above 4 means that the name took at least two lines.
        QVERIFY(index > 4);
        // Joined without a separator: no hyphen was added at a break and no letter lost.
        QCOMPARE(joined, receipt.customer);
    }

    // Most rows expect the name back unchanged. Between them they need letters from several
    // single-byte encodings, a mix of two encodings and a fallback font.
    void lettersOfEveryLatinScript_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("printed");
        // For names that print exactly as given; the rows below that set both columns themselves
        // are the ones with replacements.
        const auto row = [](const char* script, const QString& name) {
            QTest::newRow(script) << name << name;
        };
        row("Spanish", QStringLiteral("Jos\u00e9 Mu\u00f1oz"));
        row("French", QStringLiteral("Fran\u00e7oise L\u00e9ger-\u0152uvray"));
        row("German", QStringLiteral("J\u00fcrgen Gro\u00df"));
        row("Danish", QStringLiteral("S\u00f8ren \u00c6r\u00f8"));
        row("Swedish", QStringLiteral("\u00c5sa \u00d6berg"));
        row("Icelandic", QStringLiteral("\u00de\u00f3r\u00f0ur Gu\u00f0mundsson"));
        row("Polish", QStringLiteral("\u0141ukasz \u017b\u00f3\u0142\u0107"));
        row("Czech", QStringLiteral("Tom\u00e1\u0161 Dvo\u0159\u00e1k"));
        row("Hungarian", QStringLiteral("L\u0151rinc \u0170rs"));
        row("Latvian", QStringLiteral("J\u0101nis B\u0113rzi\u0146\u0161"));
        row("Lithuanian", QStringLiteral("Gra\u017eina \u017demait\u0117"));
        row("Turkish", QStringLiteral("A\u011fca I\u015f\u0131k"));
        row("Romanian", QStringLiteral("\u0218tefan R\u0103dulescu"));
        // No one encoding holds both: each part goes in the first that holds it.
        row("Danish and Polish", QStringLiteral("S\u00f8ren \u0141ukasz"));
        // Outside every Latin encoding: an embedded font that has the letters.
        row("Cyrillic", QStringLiteral("\u0418\u0432\u0430\u043d Petrov"));
        // The emoji takes two UTF-16 units but is one character, and gives a single question mark.
        QTest::newRow("emoji") << QStringLiteral("Bo \U0001F600") << QStringLiteral("Bo ?");
        QTest::newRow("control characters") << QStringLiteral("Bo\u0007b\u0085") << QStringLiteral("Bo?b?");
    }
    // Prints the name as heading and as customer, in bold and in regular type, and reads both
    // back.
    void lettersOfEveryLatinScript()
    {
        QFETCH(QString, name);
        QFETCH(QString, printed);
        Receipt receipt;
        receipt.customer = name;
        receipt.business = name;
        // A long name may wrap at a space: the lines of an item are joined again.
        const QStringList lines = PdfReader(generate(receipt)).lineTexts();
        const qsizetype title = lines.indexOf(QStringLiteral("ENROLLMENT RECEIPT"));
        const qsizetype phone = lines.indexOf(QStringLiteral("Phone: 555-0101"));
        // Both markers must be found in this order before the ranges between them are cut out.
        QVERIFY2(title > 0 && phone > title, qPrintable(lines.join(u'|')));
        // Everything above the title belongs to the business name, however many lines it takes.
        QCOMPARE(lines.mid(0, title).join(u' '), printed);
        QCOMPARE(lines.mid(title + 1, phone - title - 1).join(u' '), QStringLiteral("Customer: ") + printed);
    }

    // Scripts that none of the Latin encodings hold, with two that read from the right.
    void namesInOtherScripts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("Greek") << QStringLiteral("\u0395\u03bb\u03ad\u03bd\u03b7");
        QTest::newRow("Cyrillic") << QStringLiteral("\u0418\u0432\u0430\u043d");
        QTest::newRow("Arabic") << QStringLiteral("\u0645\u062d\u0645\u062f");
        QTest::newRow("Hebrew") << QStringLiteral("\u05d3\u05e0\u05d4");
        QTest::newRow("Chinese") << QStringLiteral("\u738b\u82b3");
    }
    // Checks three things that can fail separately: which fonts are used, what text is extracted
    // and whether the letters are visible.
    void namesInOtherScripts()
    {
        QFETCH(QString, name);
        Receipt receipt;
        receipt.business = name;
        receipt.customer = name;
        const QByteArray pdf = generate(receipt);

        // The letters come from an embedded font; the Latin texts keep the standard ones.
        const QStringList fonts = PdfReader(pdf).fontNames();
        // More than the two standard fonts, so at least one was added for the name.
        QVERIFY2(fonts.size() > 2, qPrintable(fonts.join(u',')));
        QVERIFY(fonts.contains(QStringLiteral("Helvetica")));

        // What a reader extracts is the name itself, in reading order.
        const QStringList lines = extractedText(pdf).split(u'\n');
        // The name has to be a complete line, with its letters in reading order even where they
        // are drawn from right to left.
        QVERIFY2(lines.contains(name), qPrintable(lines.join(u'|')));
        QVERIFY2(lines.contains(QStringLiteral("Customer: ") + name), qPrintable(lines.join(u'|')));

        // And the name is seen: the heading's line, centred on the page, has ink.
        constexpr double dotsPerInch = 144;
        const QImage page = PdfReader(pdf).render(dotsPerInch);
        const double scale = dotsPerInch / 72;
        // At 144 dots per inch the scale is 2, so this strip starts 11 dots down and is 36 high,
        // enough for the 16-point heading.
        const QRect heading = darkArea(page.copy(0, int(margin * scale), page.width(), int(18 * scale)));
        QVERIFY(!heading.isEmpty());
        // The centre may be off by 4 points, which is 8 dots here.
        QVERIFY(qAbs(heading.center().x() - page.width() / 2) < 4 * scale);
    }

    // 5999 characters that can wrap at spaces, and 5000 that can't.
    void longNameKeepsTheCodeOnThePage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("Greek") << QStringLiteral("\u0395\u03bb\u03ad\u03bd\u03b7 ").repeated(1000).trimmed();
        QTest::newRow("Latin, one word") << QString(5000, QLatin1Char('m'));
    }
    // The page doesn't grow, so an unlimited name would push the code and the QR symbol off it.
    void longNameKeepsTheCodeOnThePage()
    {
        QFETCH(QString, name);
        Receipt receipt;
        receipt.customer = name;
        const PdfReader reader(generate(receipt));
        QCOMPARE(reader.pageCount(), 1);
        const QStringList lines = reader.lineTexts();
        const qsizetype customer = lines.indexOf(QStringLiteral("ENROLLMENT RECEIPT")) + 1;
        const qsizetype phone = lines.indexOf(QStringLiteral("Phone: 555-0101"));
        // The name gets three lines: with the title at index 1, the customer line is at 2 and the
        // phone at 5.
        QCOMPARE(phone - customer, 3);
        // The ellipsis shows that the name was cut.
        QVERIFY2(lines.at(phone - 1).endsWith(QChar(0x2026)), qPrintable(lines.at(phone - 1)));
        QVERIFY(lines.contains(QStringLiteral("ENR-7Q2")));
        QCOMPARE(lines.last(), QStringLiteral("Thank you for enrolling!"));
        // Decoding from the rendered page proves that the symbol is on it and whole.
        QCOMPARE(decodeQrCode(reader.render(288)), std::optional<QByteArray>(enrollmentLink.toUtf8()));
    }

    // The day slip of an Arabic interface: a Latin name after the Arabic time is seen and read in its
    // own order, whatever the application's layout direction.
    void textsKeepTheirOwnDirection()
    {
        DaySlip slip;
        slip.title = QStringLiteral("Day slip");
        const QString customer = QStringLiteral("\u0141ukasz Lee (C1001), 10% off!");
        slip.changes.append({QStringLiteral("\u0669:\u0660\u0665 \u0635"), customer, QStringLiteral("+5"),
                             QStringLiteral("Survey"), QStringLiteral("Applied")});
        const QByteArray leftToRight = DaySlipForms::pdf(slip);
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        // Sets the direction back even when a check below returns early, so that later tests
        // aren't affected.
        const auto restore = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
        const QByteArray rightToLeft = DaySlipForms::pdf(slip);

        // Equal pixels show that the drawing doesn't depend on the direction; the extraction below
        // checks the text behind it separately.
        QCOMPARE(PdfReader(rightToLeft).render(144), PdfReader(leftToRight).render(144));
        QVERIFY2(extractedText(rightToLeft).contains(customer), qPrintable(extractedText(rightToLeft)));
    }

    // The order the characters of a line are written in, left to right, under what Qt draws.
    void visualOrderOfALine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("visual");
        // First strong isolate and pop directional isolate. They set a text apart from the
        // direction around it and have no ink, so the expected strings don't contain them.
        const QString fsi(QChar(0x2068));
        const QString pdi(QChar(0x2069));
        QTest::newRow("Latin") << QStringLiteral("Ann Lee (C1001) 10%")
                               << QStringLiteral("Ann Lee (C1001) 10%");
        // Only the Arabic run is reversed; the Latin label before it stays in place at the left.
        QTest::newRow("Arabic name in a Latin line") << QStringLiteral("Customer: \u0645\u062d\u0645\u062f")
                                                     << QStringLiteral("Customer: \u062f\u0645\u062d\u0645");
        // The line starts with an Arabic letter, so it reads from the right and "(C7)" lands at
        // the left. The brackets swap places and are mirrored, so they still enclose the text.
        QTest::newRow("Arabic line") << QStringLiteral("\u0645\u062d\u0645\u062f (C7)")
                                     << QStringLiteral("(C7) \u062f\u0645\u062d\u0645");
        // Inside the isolate the Latin text keeps its own order, including the comma, the percent
        // sign and the final exclamation mark.
        QTest::newRow("Latin text set apart in an Arabic line")
            << QStringLiteral("\u0635  ") + fsi + QStringLiteral("Ann Lee (C1001), 10% off!") + pdi
            << QStringLiteral("Ann Lee (C1001), 10% off!  \u0635");
        QTest::newRow("Arabic text set apart in a Latin line")
            << QStringLiteral("Customer: ") + fsi + QStringLiteral("\u0645\u062d\u0645\u062f (C7)") + pdi
            << QStringLiteral("Customer: (C7) \u062f\u0645\u062d\u0645");
        // The second end mark closes nothing and is dropped. The bracket without a partner is
        // mirrored like any other in text that reads from the right.
        QTest::newRow("stray end of an isolate")
            << fsi + QStringLiteral("\u0645\u062d (C7") + pdi + pdi << QStringLiteral("C7) \u062d\u0645");
        // An isolate without an end mark lasts to the end of the line.
        QTest::newRow("isolate left open")
            << QStringLiteral("ok ") + fsi + QStringLiteral("\u0645\u062d\u0645\u062f")
            << QStringLiteral("ok \u062f\u0645\u062d\u0645");
    }
    void visualOrderOfALine()
    {
        QFETCH(QString, line);
        QFETCH(QString, visual);
        // Works on whole code points, so a character of two UTF-16 units can't be torn apart by
        // the reordering.
        const QList<uint> logical = line.toUcs4();
        const QList<char32_t> ordered = visualOrder(QList<char32_t>(logical.cbegin(), logical.cend()));
        QCOMPARE(QString::fromUcs4(ordered.constData(), ordered.size()), visual);
    }

    void dateAndTimeLines_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::newRow("morning") << QDateTime(QDate(2025, 3, 7), QTime(9, 5)) << "Date: 2025-03-07"
                                 << "Time: 09:05";
        QTest::newRow("year end") << QDateTime(QDate(2025, 12, 31), QTime(23, 59)) << "Date: 2025-12-31"
                                  << "Time: 23:59";
    }
    void dateAndTimeLines()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, date);
        QFETCH(QString, time);
        const QStringList lines = PdfReader(generate({}, now)).lineTexts();
        // The positions hold because the default receipt has all its lines and none of the fields
        // wrap.
        QCOMPARE(lines.at(7), date);
        QCOMPARE(lines.at(8), time);
    }

    void qrCodeDecodesToPayload_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::newRow("enrollmentLink") << enrollmentLink;
        QTest::newRow("code") << "ENR-7Q2";
        // The payload is encoded as UTF-8 here, so letters outside Latin-1 are allowed, unlike in
        // the ESC/POS stream.
        QTest::newRow("utf-8") << "https://enroll.example.test/app/łódź/#s=x;id=1;no=2";
        // 62 + 600 = 662 characters, which need a far denser symbol than the link alone.
        QTest::newRow("long") << enrollmentLink + QString(600, QLatin1Char('z'));
    }
    void qrCodeDecodesToPayload()
    {
        QFETCH(QString, payload);
        Receipt receipt;
        receipt.qrData = payload;
        const QImage page = PdfReader(generate(receipt)).render(288);
        QCOMPARE(decodeQrCode(page), std::optional<QByteArray>(payload.toUtf8()));

        // The symbol fills the 60 mm box, centred, whatever its version.
        const double scale = 288.0 / 72.0;
        const QList<PdfReader::Line> lines = PdfReader(generate(receipt)).lines();
        // Cuts out the band between the code line and the date line, 4 dots in from each, so that
        // no letter is counted as part of the symbol.
        const QRect symbolArea = darkArea(page.copy(0, qRound(lines[6].bottom * scale) + 4, page.width(),
                                                    qRound((lines[7].top - lines[6].bottom) * scale) - 8));
        // 60 mm is about 170.08 points, at 4 dots to the point about 680 dots. A larger payload
        // gives smaller modules, not a larger symbol.
        QVERIFY2(qAbs(symbolArea.width() - 60 * millimetre * scale) < 3,
                 qPrintable(QString::number(symbolArea.width())));
        QVERIFY(qAbs(symbolArea.height() - 60 * millimetre * scale) < 3);
        QVERIFY(qAbs(symbolArea.center().x() - page.width() / 2.0) < 3);
    }

    // Checks the image on its own, before a page scales it.
    void qrRaster()
    {
        const QImage image = awaitTask(EnrollPrinterService::_generateQrCodeImage(enrollmentLink));
        QCOMPARE(image.size(), QSize(200, 200));
        QVERIFY(!image.hasAlphaChannel());
        QCOMPARE(decodeQrCode(image), std::optional<QByteArray>(enrollmentLink.toUtf8()));
        // No quiet zone: the finder patterns touch the corners.
        QCOMPARE(qGray(image.pixel(1, 1)) < 64, true);
        // The finder patterns occupy three corners, so the fourth, at the bottom right, isn't
        // checked.
        QCOMPARE(qGray(image.pixel(198, 1)) < 64, true);
        QCOMPARE(qGray(image.pixel(1, 198)) < 64, true);
    }

    void qrRasterPngRoundTrip()
    {
        const QImage image = QrRaster::render(QByteArrayLiteral("ENR-7Q2"), 200);
        // Both sides are converted to grey because the decoded image may come back in a different
        // pixel format.
        QCOMPARE(PngImage::decode(PngImage::encode(image)).convertToFormat(QImage::Format_Grayscale8),
                 image.convertToFormat(QImage::Format_Grayscale8));
        // Bytes that aren't a PNG throw, rather than giving a null image.
        QVERIFY_THROWS_EXCEPTION(PngError, PngImage::decode(QByteArrayLiteral("not a png")));
    }

    // 3000 bytes is more than the largest QR code holds, which is 2953. The error comes out of the
    // image step and also ends the whole PDF, where the ESC/POS receipt goes on without its
    // symbol.
    void payloadTooLongFails()
    {
        Receipt receipt;
        receipt.qrData = QString(3000, QLatin1Char('x'));
        QVERIFY_THROWS_EXCEPTION(QrRasterError,
                                 awaitTask(EnrollPrinterService::_generateQrCodeImage(receipt.qrData)));
        QVERIFY_THROWS_EXCEPTION(QrRasterError, generate(receipt));
    }
};

QTEST_MAIN(PdfReceiptTest)
#include "tst_pdf_receipt.moc"
