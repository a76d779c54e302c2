/*
 * Sends the enrollment receipt and the day slip through their ESC/POS generators and checks the
 * bytes that come out. A test either compares the stream with one spelled out in hex, or has
 * Printed read it back into text lines and raster images. The image helpers measure where the ink
 * lies, because a line with letters the printer's text encoding lacks is sent as a picture. Later
 * tests drive EscPosGenerator directly to see which style commands it repeats and what a failed QR
 * code leaves behind.
 */
#include "platform/printing/capability_profile.h"
#include "platform/printing/escpos_generator.h"
#include "platform/printing/receipt_text.h"
#include "printing/await_task.h"
#include "printing/console_capture.h"
#include "services/day_slip.h"
#include "services/enroll_printer_service.h"
#include "services/printer_service.h"

#include <QGuiApplication>
#include <QImage>
#include <QScopeGuard>
#include <QTest>
#include <optional>

namespace {

// The spaces only group the digits by command for the reader and are dropped before decoding, so
// "1B 45 01" gives three bytes.
QByteArray hex(const char* bytes)
{
    return QByteArray::fromHex(QByteArray(bytes).replace(' ', ""));
}

// Copies the bytes as they stand, without any conversion. The callers pass plain ASCII and add
// bytes such as E9 through hex().
QByteArray latin1(const char* text)
{
    return QByteArray(text);
}

// The 42 seconds must not show up anywhere: the receipt prints 09:05.
const QDateTime march7 = QDateTime(QDate(2025, 3, 7), QTime(9, 5, 42));
// 62 characters long, which gives the length bytes 41 00 in fullReceipt. The value after "s="
// belongs in the QR code but is expected to be blank in the console output.
const QString enrollmentLink =
    QStringLiteral("https://enroll.example.test/app/acme/#s=S3CR3T;id=A-17;no=C-42");

// The payloads of every QR store command (GS ( k ... 31 50 30) in the stream.
QList<QByteArray> storedQrData(const QByteArray& stream)
{
    // The two bytes after the function are a length, low byte first, and it counts the three bytes
    // 31 50 30 as well as the payload. For 41 00 that is 65, so the payload is 65 - 3 = 62 bytes;
    // for 2F 01 it is 47 + 256 = 303, so 300 bytes.
    QList<QByteArray> stored;
    const QByteArray function = hex("1D 28 6B");
    // The search goes on one byte after each hit, not after the whole command, so it doesn't
    // depend on the length being right. Both length bytes must be present after a match.
    for (qsizetype at = stream.indexOf(function); at >= 0; at = stream.indexOf(function, at + 1)) {
        const int length = quint8(stream.at(at + 3)) + 256 * quint8(stream.at(at + 4));
        // The size, error correction and print commands share the GS ( k prefix; only the store
        // command carries the payload.
        if (stream.mid(at + 5, 3) == hex("31 50 30"))
            stored.append(stream.mid(at + 8, length - 3));
    }
    return stored;
}

// What a printer makes of a stream: the texts of its lines (after FS ., up to the line feed) and its
// raster images (GS v 0), in order. `complete` is false when a raster command runs past the end.
struct Printed
{
    // Decoded as Latin-1, one character for each byte, so a byte such as E9 can be compared as a
    // letter.
    QStringList lines;
    // A black pixel stands for a printed dot; the width is a multiple of eight, since rows are
    // sent in whole bytes.
    QList<QImage> rasters;
    bool complete = true;

    // Walks the stream once from the front. A raster command or a text line is taken whole and
    // jumped over; at any other byte the walk moves on by one, so commands it doesn't know are
    // passed without being parsed.
    static Printed read(const QByteArray& stream)
    {
        Printed printed;
        const QByteArray raster = hex("1D 76 30 00");
        const QByteArray text = hex("1C 2E");
        qsizetype at = 0;
        while (at < stream.size()) {
            if (stream.mid(at, raster.size()) == raster) {
                // Width in bytes and height in rows, each as two bytes with the low one first.
                // Both counts come from the stream, so they are checked against its size before a
                // pixel is read.
                const int rowBytes = quint8(stream.at(at + 4)) + 256 * quint8(stream.at(at + 5));
                const int rows = quint8(stream.at(at + 6)) + 256 * quint8(stream.at(at + 7));
                const qsizetype data = at + 8;
                // The product is computed as qsizetype because two 16-bit counts can multiply to
                // more than an int holds: 65535 * 65535 is about 4.29 billion.
                if (data + qsizetype(rowBytes) * rows > stream.size()) {
                    printed.complete = false;
                    // What was read before the cut-off image is still returned, and nothing after
                    // it is interpreted.
                    return printed;
                }
                QImage image(rowBytes * 8, rows, QImage::Format_Grayscale8);
                for (int y = 0; y < rows; ++y) {
                    for (int x = 0; x < rowBytes * 8; ++x) {
                        // The highest bit of a byte is its leftmost dot. For x = 10 the dot is in
                        // byte 1 of the row, under the mask 0x80 >> 2 = 0x20.
                        const bool dark = quint8(stream.at(data + y * rowBytes + x / 8)) & (0x80 >> (x % 8));
                        image.setPixel(x, y, dark ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
                    }
                }
                printed.rasters.append(image);
                // Jumping over the image data matters: its bytes can have any value and could
                // otherwise be taken for a text line or another command.
                at = data + qsizetype(rowBytes) * rows;
            } else if (stream.mid(at, text.size()) == text && stream.mid(at + 2, 3) != hex("1D 28 6B")) {
                // The text must be closed by a line feed, which is where the next step resumes.
                // Latin-1 texts can't contain one themselves, because control characters are
                // replaced before they are sent.
                const qsizetype end = stream.indexOf('\n', at);
                printed.lines.append(QString::fromLatin1(stream.mid(at + 2, end - at - 2)));
                at = end + 1;
            } else {
                ++at;
            }
        }
        return printed;
    }
};

// The bounding box of the dark pixels in `image`.
QRect darkArea(const QImage& image)
{
    // A default QRect is null, and uniting with it gives the other rectangle, so the first dark
    // pixel starts the box. An image without ink returns an empty rectangle, which the tests use
    // to ask whether anything was drawn.
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Drawn letters may have grey edges in an image that didn't pass through the printer's
            // raster; the middle of the scale decides what counts as ink.
            if (qGray(image.pixel(x, y)) < 128)
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

// The dots that have ink in one of two images of the same size and not in the other, and those that
// have ink in either.
std::pair<int, int> differingDots(const QImage& one, const QImage& other)
{
    // The loops follow the size of the first image, so the second must be at least as large. A dot
    // that differs is inked in one of the two, so the first count can't exceed the second.
    int differing = 0;
    int inked = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            const bool first = qGray(one.pixel(x, y)) < 128;
            const bool second = qGray(other.pixel(x, y)) < 128;
            differing += first != second ? 1 : 0;
            inked += first || second ? 1 : 0;
        }
    }
    return {differing, inked};
}

// Initialized at namespace scope, normally before main, so loading a profile has to work without
// an application object.
const int lineDots = CapabilityProfile::load(QStringLiteral("default")).dotsPerLine;

// A line as a receipt printer draws it, when it has to.
QImage drawn(const QString& line, bool bold = false)
{
    // Aligned left across the full roll, so that the ink of a reference line starts near x = 0 and
    // can be shifted onto the line under test.
    return ReceiptText::onRoll(line, lineDots, {ReceiptText::Align::Left, bold, 1}).image;
}

// Holds a single change with a plain Latin title and details. Only the line with the time and the
// customer can then need drawing, and the tests can expect exactly one raster.
DaySlip slipWithChange(const QString& time, const QString& customer)
{
    DaySlip slip;
    slip.title = QStringLiteral("Day slip");
    slip.changes.append(
        {time, customer, QStringLiteral("+5"), QStringLiteral("Survey"), QStringLiteral("Applied")});
    return slip;
}

} // namespace

// The ESC/POS form of the enrollment receipt, byte for byte.
class EscPosReceiptTest final : public QObject
{
    Q_OBJECT

private:
    // The order follows the service: e-mail before the code, phone after it. A QString converts
    // silently to an optional one, so swapped arguments would still compile.
    QByteArray generate(const QString& business, const QString& customer, std::optional<QString> email,
                        const QString& code, std::optional<QString> phone, const QString& qrData,
                        const QDateTime& now = march7)
    {
        // The service asks this function for the time instead of the system clock. The lambda
        // holds its own copy of the moment.
        const EnrollPrinterService service(PrinterService::instance(), [now] { return now; });
        return awaitTask(service.generateEscPosEnrollment(business, customer, email, code, phone, qrData));
    }

private slots:
    // Covers a receipt with every optional line present, and the console output that goes with it.
    void fullReceipt()
    {
        // Must exist before the stream is generated, or the messages compared at the end would not
        // be captured.
        ConsoleCapture console;
        const QByteArray stream = generate(QStringLiteral("Corner Cafe"), QStringLiteral("Ana Lima"),
                                           QStringLiteral("ana@example.com"), QStringLiteral("ENR-7Q2"),
                                           QStringLiteral("555-0101"), enrollmentLink);

        // Each text line starts with ESC $ 00 00 and sends only the style commands that changed.
        // The title after the business name, for instance, sends 1D 21 00 to drop the double
        // height but neither the centring nor the bold, which still hold. The customer line then
        // sends 1B 61 30 and 1B 45 00 to go left and light, and the phone line after it sends no
        // style at all.
        const QByteArray expected =
            hex("1B 24 00 00  1B 61 31  1B 45 01  1D 21 01  1C 2E") + latin1("Corner Cafe") + hex("0A") +
            hex("1B 24 00 00  1D 21 00  1C 2E") + latin1("ENROLLMENT RECEIPT") + hex("0A") + hex("1B 64 01") +
            hex("1B 24 00 00  1B 61 30  1B 45 00  1C 2E") + latin1("Customer: Ana Lima") + hex("0A") +
            hex("1B 24 00 00  1C 2E") + latin1("Phone: 555-0101") + hex("0A") + hex("1B 24 00 00  1C 2E") +
            latin1("Email: ana@example.com") + hex("0A") + hex("1B 64 01") +
            hex("1B 24 00 00  1B 61 31  1C 2E") + latin1("YOUR ENROLLMENT CODE:") + hex("0A") +
            hex("1B 24 00 00  1B 45 01  1D 21 01  1C 2E") + latin1("ENR-7Q2") + hex("0A") + hex("1B 64 01") +
            hex("1B 45 00  1D 21 00  1C 2E") + hex("1D 28 6B 03 00 31 43 08") +
            hex("1D 28 6B 03 00 31 45 30") + hex("1D 28 6B 41 00 31 50 30") +
            latin1("https://enroll.example.test/app/acme/#s=S3CR3T;id=A-17;no=C-42") +
            hex("1D 28 6B 03 00 31 51 30") + hex("1B 64 01") + hex("1B 24 00 00  1C 2E") +
            latin1("Date: 2025-03-07  Time: 09:05") + hex("0A") + hex("1B 64 01") +
            hex("1B 24 00 00  1C 2E") + latin1("Scan this code with the mobile app to complete enrollment") +
            hex("0A") + hex("1B 64 01") + hex("1B 24 00 00  1C 2E") + latin1("Thank you for enrolling!") +
            hex("0A") + hex("0A 0A 0A 0A 0A  1D 56 30");
        // Compared as spaced hex so that a failure shows readable bytes.
        QCOMPARE(stream.toHex(' '), expected.toHex(' '));
        const QList<QByteArray> stored{enrollmentLink.toLatin1()};
        // Reads the payload back through its length bytes, which ties the length to the text that
        // follows it.
        QCOMPARE(storedQrData(stream), stored);

        // The whole output is compared, so an added message fails the test too. The link is logged
        // with nothing after "s=", although the stored QR data above has it whole, and the
        // reported length is that of the full stream.
        QCOMPARE(console.lines(),
                 QStringList({QStringLiteral(">>> Generating ESC/POS commands"),
                              QStringLiteral(">>> Profile loaded: default"),
                              QStringLiteral(">>> Adding QR code to receipt with data: "
                                             "https://enroll.example.test/app/acme/#s=;id=A-17;no=C-42"),
                              QStringLiteral(">>> ESC/POS commands generated, total length: ") +
                                  QString::number(expected.size())}));
    }

    // An engaged optional holding an empty string is a different input from an absent one;
    // absentPhoneAndEmail covers the latter. The null customer name is different again: its line
    // stays, with the label and its trailing space.
    void placeholdersAndEmptyTexts()
    {
        // The customer record's placeholder is printed like any phone; an empty e-mail drops its line.
        const QByteArray stream =
            generate(QStringLiteral("Shop"), QString(), QString(), QStringLiteral("ENR-9"),
                     QStringLiteral("No phone"), QStringLiteral("ENR-9"));
        // There is no e-mail line between the phone and the feed, not even a blank one. The QR
        // length is 08 00, the 5 characters of the code plus 3.
        const QByteArray expected =
            hex("1B 24 00 00  1B 61 31  1B 45 01  1D 21 01  1C 2E") + latin1("Shop") + hex("0A") +
            hex("1B 24 00 00  1D 21 00  1C 2E") + latin1("ENROLLMENT RECEIPT") + hex("0A") + hex("1B 64 01") +
            hex("1B 24 00 00  1B 61 30  1B 45 00  1C 2E") + latin1("Customer: ") + hex("0A") +
            hex("1B 24 00 00  1C 2E") + latin1("Phone: No phone") + hex("0A") + hex("1B 64 01") +
            hex("1B 24 00 00  1B 61 31  1C 2E") + latin1("YOUR ENROLLMENT CODE:") + hex("0A") +
            hex("1B 24 00 00  1B 45 01  1D 21 01  1C 2E") + latin1("ENR-9") + hex("0A") + hex("1B 64 01") +
            hex("1B 45 00  1D 21 00  1C 2E") + hex("1D 28 6B 03 00 31 43 08") +
            hex("1D 28 6B 03 00 31 45 30") + hex("1D 28 6B 08 00 31 50 30") + latin1("ENR-9") +
            hex("1D 28 6B 03 00 31 51 30") + hex("1B 64 01") + hex("1B 24 00 00  1C 2E") +
            latin1("Date: 2025-03-07  Time: 09:05") + hex("0A") + hex("1B 64 01") +
            hex("1B 24 00 00  1C 2E") + latin1("Scan this code with the mobile app to complete enrollment") +
            hex("0A") + hex("1B 64 01") + hex("1B 24 00 00  1C 2E") + latin1("Thank you for enrolling!") +
            hex("0A") + hex("0A 0A 0A 0A 0A  1D 56 30");
        QCOMPARE(stream.toHex(' '), expected.toHex(' '));
    }

    // With nullopt for both, neither a label nor an empty line may remain.
    void absentPhoneAndEmail()
    {
        const QByteArray stream = generate(QStringLiteral("Shop"), QStringLiteral("Bo"), std::nullopt,
                                           QStringLiteral("ENR-9"), std::nullopt, QStringLiteral("ENR-9"));
        // The feed 1B 64 01 comes directly after the customer line, so any leftover of the phone
        // or e-mail line between them would break the match.
        const QByteArray customerBlock = hex("1B 64 01") + hex("1B 24 00 00  1B 61 30  1B 45 00  1C 2E") +
                                         latin1("Customer: Bo") + hex("0A") + hex("1B 64 01") +
                                         hex("1B 24 00 00  1B 61 31  1C 2E") +
                                         latin1("YOUR ENROLLMENT CODE:");
        QVERIFY(stream.contains(customerBlock));
        QVERIFY(!stream.contains("Phone: "));
        QVERIFY(!stream.contains("Email: "));
    }

    // A payload over 252 bytes needs the high byte of the length, which the short payloads of the
    // other tests leave at zero.
    void longPayloadLength()
    {
        const QString payload(300, QLatin1Char('x'));
        const QByteArray stream = generate(QStringLiteral("Shop"), QStringLiteral("Bo"), std::nullopt,
                                           QStringLiteral("ENR-9"), std::nullopt, payload);
        // 300 + 3 = 303 = 0x012F, sent low byte first as 2F 01. The print command right after the
        // 300 bytes shows that none were dropped or added.
        QVERIFY(stream.contains(hex("1D 28 6B 2F 01 31 50 30") + QByteArray(300, 'x') +
                                hex("1D 28 6B 03 00 31 51 30")));
        const QList<QByteArray> stored{QByteArray(300, 'x')};
        QCOMPARE(storedQrData(stream), stored);
    }

    // U+0141 has no Latin-1 byte, so the QR code can't be stored. The receipt must still print
    // with the code as text, and the failure must be reported without giving away the payload.
    void qrPayloadOutsideLatin1()
    {
        ConsoleCapture console;
        const QString payload =
            QStringLiteral("https://enroll.example.test/app/acme/#s=Z\u0141OTY;id=A;no=C");
        const QByteArray stream = generate(QStringLiteral("Shop"), QStringLiteral("Bo"), std::nullopt,
                                           QStringLiteral("ENR-9"), std::nullopt, payload);
        // No QR step at all; the date line then sets the style the QR step would have set.
        const QByteArray tail =
            hex("1B 24 00 00  1B 45 01  1D 21 01  1C 2E") + latin1("ENR-9") + hex("0A") + hex("1B 64 01") +
            hex("1B 64 01") + hex("1B 24 00 00  1B 45 00  1D 21 00  1C 2E") +
            latin1("Date: 2025-03-07  Time: 09:05") + hex("0A") + hex("1B 64 01") +
            hex("1B 24 00 00  1C 2E") + latin1("Scan this code with the mobile app to complete enrollment") +
            hex("0A") + hex("1B 64 01") + hex("1B 24 00 00  1C 2E") + latin1("Thank you for enrolling!") +
            hex("0A") + hex("0A 0A 0A 0A 0A  1D 56 30");
        // The two feeds in a row in the tail are the one after the code and the one that would
        // have followed the QR code. The message prints the entire stream in hex.
        QVERIFY2(stream.endsWith(tail), stream.toHex(' ').constData());
        // Not even the size or error correction command may be left, since they come before the
        // store command.
        QVERIFY(!stream.contains(hex("1D 28 6B")));

        // One failure gives one message.
        const QStringList errors = console.lines().filter(QStringLiteral(">>> ERROR generating QR code: "));
        QCOMPARE(errors.size(), 1);
        // The error text may quote neither the part of the link after "s=" nor, in the next check,
        // the enrollment code.
        QVERIFY(!console.text().contains(QStringLiteral("Z\u0141OTY")));
        QVERIFY(!console.text().contains(QStringLiteral("ENR-9")));
        // Generation runs to its usual last message instead of stopping at the QR code.
        QVERIFY(console.lines().last().startsWith(
            QStringLiteral(">>> ESC/POS commands generated, total length: ")));
    }

    // Each name has at least one letter outside the printer's text encoding. In the last two rows
    // it is a single letter among Latin ones, which is enough to have the whole line drawn.
    void namesInOtherScripts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("Greek") << QStringLiteral("Ελένη");
        QTest::newRow("Cyrillic") << QStringLiteral("Иван");
        QTest::newRow("Arabic") << QStringLiteral("محمد");
        QTest::newRow("Hebrew") << QStringLiteral("דנה");
        QTest::newRow("Chinese") << QStringLiteral("王芳");
        QTest::newRow("Latin beyond Latin-1") << QStringLiteral("Łukasz");
        // Drawn as on the day slip: never "Ory".
        QTest::newRow("Hungarian") << QStringLiteral("\u0150ry");
    }
    // The name goes into both the business name and the customer line, so the two places that
    // print it are checked in one stream, each with its own alignment and height.
    void namesInOtherScripts()
    {
        QFETCH(QString, name);
        ConsoleCapture console;
        const QByteArray stream = generate(name + QStringLiteral(" Shop"), name, std::nullopt,
                                           QStringLiteral("ENR-9"), std::nullopt, QStringLiteral("ENR-9"));
        const Printed printed = Printed::read(stream);
        QVERIFY(printed.complete);
        // Drawing a line is a normal path and must not be reported as an error.
        QVERIFY(!console.text().contains(QStringLiteral("ERROR")));

        // Business name and customer line become images as wide as the roll's printable line; the
        // Latin lines stay text, and nothing stands in for the name.
        const int lineDots = CapabilityProfile::load(QStringLiteral("default")).dotsPerLine;
        // Exactly two: more would mean that a Latin line was drawn without need, fewer that a name
        // was sent as text.
        QCOMPARE(printed.rasters.size(), 2);
        for (const QImage& image : printed.rasters) {
            QCOMPARE(image.width(), lineDots);
            QVERIFY(!darkArea(image).isEmpty());
        }
        // The customer line is absent here because its label is drawn together with the name.
        QCOMPARE(printed.lines, QStringList({"ENROLLMENT RECEIPT", "YOUR ENROLLMENT CODE:", "ENR-9",
                                             "Date: 2025-03-07  Time: 09:05",
                                             "Scan this code with the mobile app to complete enrollment",
                                             "Thank you for enrolling!"}));

        // The heading is centred in double height, the customer line left-aligned in single height.
        const QRect heading = darkArea(printed.rasters.at(0));
        // Rasters keep the order of the stream, so the heading comes first and the customer line
        // second.
        const QRect customer = darkArea(printed.rasters.at(1));
        // Centred up to the side bearings of the first and last letters.
        QVERIFY2(qAbs(heading.center().x() - lineDots / 2) <= 6, qPrintable(QString::number(heading.x())));
        // The ink begins within the first byte of a row, that is, within the first eight dots.
        QVERIFY2(customer.left() < 8, qPrintable(QString::number(customer.left())));
        QVERIFY(printed.rasters.at(0).height() > printed.rasters.at(1).height());
    }

    // The same kinds of names on the other form, which has its own generator entry but has to
    // treat them alike.
    void daySlipNamesInOtherScripts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("Greek") << QStringLiteral("\u0395\u03bb\u03ad\u03bd\u03b7");
        QTest::newRow("Cyrillic") << QStringLiteral("\u0418\u0432\u0430\u043d");
        QTest::newRow("Arabic") << QStringLiteral("\u0645\u062d\u0645\u062f");
        QTest::newRow("Chinese") << QStringLiteral("\u738b\u82b3");
        // Drawn as on the enrollment receipt: never "Ory".
        QTest::newRow("Hungarian") << QStringLiteral("\u0150ry");
    }
    // The name is followed by a Latin part in brackets, so the drawn line mixes scripts as a real
    // customer label does.
    void daySlipNamesInOtherScripts()
    {
        QFETCH(QString, name);
        const Printed printed = Printed::read(
            DaySlipForms::escPos(slipWithChange(QStringLiteral("9:00 AM"), name + QStringLiteral(" (C7)"))));
        QVERIFY(printed.complete);
        // The change's first line is an image across the roll; its other lines stay text.
        QCOMPARE(printed.rasters.size(), 1);
        QCOMPARE(printed.rasters.constFirst().width(),
                 CapabilityProfile::load(QStringLiteral("default")).dotsPerLine);
        QVERIFY(!darkArea(printed.rasters.constFirst()).isEmpty());
        // A question mark would mean that letters were replaced instead of drawn.
        QVERIFY2(!printed.lines.join(u'|').contains(u'?'), qPrintable(printed.lines.join(u'|')));
        // The detail line is plain Latin and comes out as text, indented by two spaces.
        QVERIFY(printed.lines.contains(QStringLiteral("  +5  Survey")));
    }

    // Names of 5999, 5000 and 5999 characters. The first and last can wrap at spaces; the single
    // word has none and has to be broken between letters.
    void longNameDrawnInAFewLines_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("Greek words")
            << QStringLiteral("\u0395\u03bb\u03ad\u03bd\u03b7 ").repeated(1000).trimmed() << false;
        // One letter repeated, without any place where a line would normally break.
        QTest::newRow("Greek, one word") << QString(5000, QChar(0x03b1)) << false;
        QTest::newRow("Arabic words")
            << QStringLiteral("\u0645\u062d\u0645\u062f ").repeated(1200).trimmed() << true;
    }
    // Without a limit such a name would give an image metres long. The test checks that the image
    // is cut to ReceiptText::maxLines rows and that the reader can see the cut.
    void longNameDrawnInAFewLines()
    {
        QFETCH(QString, name);
        QFETCH(bool, rightToLeft);
        ConsoleCapture console;
        const QByteArray stream = generate(QStringLiteral("Shop"), name, std::nullopt,
                                           QStringLiteral("ENR-9"), std::nullopt, QStringLiteral("ENR-9"));
        const Printed printed = Printed::read(stream);

        // The receipt prints whole, the name as one image of a few lines.
        QVERIFY(printed.complete);
        QVERIFY(!console.text().contains(QStringLiteral("ERROR")));
        QCOMPARE(printed.lines, QStringList({"Shop", "ENROLLMENT RECEIPT", "YOUR ENROLLMENT CODE:", "ENR-9",
                                             "Date: 2025-03-07  Time: 09:05",
                                             "Scan this code with the mobile app to complete enrollment",
                                             "Thank you for enrolling!"}));
        // The code after the long name is still stored whole.
        QCOMPARE(storedQrData(stream), QList<QByteArray>({"ENR-9"}));
        QCOMPARE(printed.rasters.size(), 1);
        const QImage image = printed.rasters.constFirst();
        // The height of a single drawn line serves as the unit for counting rows in the image.
        const int row = drawn(QStringLiteral("Customer: \u0395")).height();
        // More than maxLines - 1 rows and at most maxLines, so the limit is used up but not
        // passed. A range allows for rows slightly lower than the reference.
        QVERIFY2(image.height() <= ReceiptText::maxLines * row &&
                     image.height() > (ReceiptText::maxLines - 1) * row,
                 qPrintable(QString::number(image.height())));

        // The last row ends in an ellipsis: at its end, ink only where an ellipsis's dots are.
        const QRect dots = darkArea(drawn(QStringLiteral("\u2026")));
        const QImage lastRow = image.copy(0, image.height() - row, image.width(), row);
        const QRect ink = darkArea(lastRow);
        // Text that runs right to left ends at the left. QRect::right() is the last column inside
        // the box, hence the + 1: with ink up to column 99 and dots 20 wide, the strip starts at
        // 99 - 20 + 1 = 80 and covers 80 to 99.
        const int endLeft = rightToLeft ? ink.left() : ink.right() - dots.width() + 1;
        const QRect end = darkArea(lastRow.copy(endLeft, 0, dots.width(), row));
        // A letter would reach higher than the dots of an ellipsis, so ink within their height,
        // give or take one dot, shows that no letter stands at the end.
        QVERIFY2(end.top() >= dots.top() - 1 && end.bottom() <= dots.bottom() + 1,
                 qPrintable(QStringLiteral("%1-%2, dots %3-%4")
                                .arg(end.top())
                                .arg(end.bottom())
                                .arg(dots.top())
                                .arg(dots.bottom())));
    }

    // A line that cannot even be drawn (here for a roll far too wide for an image) is not left out.
    void lineThatCannotBeDrawnStillPrints()
    {
        // A copy, so the change of width stays in this test.
        CapabilityProfile wide = CapabilityProfile::load(QStringLiteral("default"));
        wide.dotsPerLine = 100'000'000;
        EscPosGenerator generator(wide);
        ConsoleCapture console;
        // The default style sends no style command, as the expected bytes show: only the position
        // and FS . come before the text.
        generator.text(QStringLiteral("\u0395\u03bb\u03ad\u03bd\u03b7 \u0150ry"), {});
        // Falls back to text with one question mark for each letter that has no byte: five for the
        // Greek word and one for U+0150, while the space and "ry" stay.
        QCOMPARE(generator.bytes(), hex("1B 24 00 00  1C 2E") + "????? ?ry\n");
        // The fallback is reported once for the line, not once for each letter.
        QCOMPARE(console.lines().size(), 1);
        QVERIFY2(
            console.lines().constFirst().startsWith(QStringLiteral(">>> A receipt line cannot be drawn")),
            qPrintable(console.text()));
    }

    // Whatever the application's layout direction, each text reads in its own: the slip of an Arabic
    // interface prints a Latin name in its own order after the Arabic time, brackets and figures
    // included, and an English one an Arabic name from the right.
    void textsKeepTheirOwnDirection_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("customer");
        // Starts with U+0141 so that the line is drawn even on the English slip; as plain Latin-1
        // it would be sent as text and there would be no raster to compare.
        const QString latin = QStringLiteral("\u0141ukasz Lee (C1001)");
        // Percent sign, comma, currency sign and exclamation mark have no strong direction. In a
        // line that reads from the right they would move unless the text is kept apart from its
        // surroundings.
        const QString figures = QStringLiteral("\u0141atte 10% off, $5!");
        const QString arabic = QStringLiteral("\u0645\u062d\u0645\u062f (C7)");
        const QString english = QStringLiteral("9:05 AM");
        // The time 9:05 in Arabic-Indic digits, followed by an Arabic letter that makes the string
        // read from the right.
        const QString arabicTime = QStringLiteral("\u0669:\u0660\u0665 \u0635");
        QTest::newRow("Latin name, English slip") << english << latin;
        QTest::newRow("Latin name, Arabic slip") << arabicTime << latin;
        QTest::newRow("Latin title with figures, Arabic slip") << arabicTime << figures;
        QTest::newRow("Arabic name, English slip") << english << arabic;
        QTest::newRow("Arabic name, Arabic slip") << arabicTime << arabic;
    }
    // Prints the same slip under both layout directions and compares the images, then compares the
    // customer's part of the line with the customer drawn alone.
    void textsKeepTheirOwnDirection()
    {
        QFETCH(QString, time);
        QFETCH(QString, customer);
        const DaySlip slip = slipWithChange(time, customer);
        const Printed leftToRight = Printed::read(DaySlipForms::escPos(slip));
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        // A failing check returns from the function at once, so only a guard makes sure that later
        // tests run with the direction set back.
        const auto restore = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
        const Printed rightToLeft = Printed::read(DaySlipForms::escPos(slip));

        QCOMPARE(rightToLeft.rasters.size(), 1);
        const QImage line = rightToLeft.rasters.constFirst();
        // The application's direction must not change a single dot.
        QCOMPARE(line, leftToRight.rasters.constFirst());

        // The customer stands at the end of the line (at the right of a line that reads from the left)
        // as it reads alone, up to the edges of letters that fall between two dots.
        const QImage alone = drawn(customer, true);
        QCOMPARE(alone.height(), line.height());
        const QRect ink = darkArea(line);
        const QRect own = darkArea(alone);
        // The time comes first and sets the direction of the line, so the customer ends it at the
        // left after an Arabic time and at the right otherwise. With ink ending at 500 and the
        // customer alone ending at 200, the shift is 300.
        const int shift = time.isRightToLeft() ? ink.left() - own.left() : ink.right() - own.right();
        // Both cut-outs have the size of the customer's own ink box, as differingDots requires.
        const auto [differing, inked] = differingDots(line.copy(own.translated(shift, 0)), alone.copy(own));
        // Fewer than one inked dot in ten may differ: 49 of 500 passes, 50 doesn't.
        QVERIFY2(inked > 0 && differing * 10 < inked,
                 qPrintable(QStringLiteral("%1 of %2 dots differ").arg(differing).arg(inked)));
    }

    // Characters with a plain counterpart are replaced before the line is sent, so this heading
    // stays text and needs no image.
    void plainPunctuationAndLatin1Letters()
    {
        const QByteArray stream =
            generate(QStringLiteral("Joe\u2019s \u00b4Deli\u00b4 \u00bbBest\u00ab \u2022 Caf\u00e9 Zo\u00eb"),
                     QStringLiteral("Bo"), std::nullopt, QStringLiteral("ENR-9"), std::nullopt,
                     QStringLiteral("ENR-9"));
        // U+2019 and U+00B4 become an apostrophe, U+00BB a straight double quote and U+2022 a full
        // stop. U+00AB goes through as its own byte AB, as do the accented letters E9 and EB.
        const QByteArray firstLine = hex("1B 24 00 00  1B 61 31  1B 45 01  1D 21 01  1C 2E") +
                                     latin1("Joe's 'Deli' \"Best") + hex("AB") + latin1(" . Caf") +
                                     hex("E9") + latin1(" Zo") + hex("EB") + hex("0A");
        // On failure the first 60 bytes are shown, enough to cover this line.
        QVERIFY2(stream.startsWith(firstLine), stream.left(60).toHex(' ').constData());
    }

    // Field contents must not be able to act as printer commands. The rows put control characters
    // into each of the five printed fields between them.
    void controlCharactersPrintAsQuestionMarks_data()
    {
        QTest::addColumn<QString>("business");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("lines");
        // As raw bytes these would be ESC @, a reset, and GS V 0, a cut. Only the control byte is
        // replaced; the characters after it print as they are.
        QTest::newRow("reset and cut in the name")
            << "Shop"
            << "Bo\u001b@\u001dV0"
            << "555"
            << "bo@x.test"
            << "ENR-9"
            << QStringList({"Shop", "Customer: Bo?@?V0", "Phone: 555", "Email: bo@x.test", "ENR-9"});
        // A raw line feed would end the text early and start a new line.
        QTest::newRow("line breaks in phone and e-mail")
            << "Shop"
            << "Bo"
            << "555\n0101\r"
            << "bo@x.test\t"
            << "ENR-9"
            << QStringList({"Shop", "Customer: Bo", "Phone: 555?0101?", "Email: bo@x.test?", "ENR-9"});
        // Takes in 7F and the range up to 9F, whose characters have Latin-1 bytes and so would
        // otherwise be sent.
        QTest::newRow("business name and code")
            << "\u0001Shop\u007f"
            << "Bo"
            << "555"
            << "bo@x.test"
            << "ENR\u00859\u009f"
            << QStringList({"?Shop?", "Customer: Bo", "Phone: 555", "Email: bo@x.test", "ENR?9?"});
        // The neighbours of the replaced ranges: space and 7E below 7F, A0 above 9F, and FF as the
        // last Latin-1 character.
        QTest::newRow("edges of the ranges kept")
            << "Shop ~\u00a0\u00ff"
            << "Bo"
            << "555"
            << "bo@x.test"
            << "ENR-9"
            << QStringList({"Shop ~\u00a0\u00ff", "Customer: Bo", "Phone: 555", "Email: bo@x.test", "ENR-9"});
    }
    void controlCharactersPrintAsQuestionMarks()
    {
        QFETCH(QString, business);
        QFETCH(QString, customer);
        QFETCH(QString, phone);
        QFETCH(QString, email);
        QFETCH(QString, code);
        QFETCH(QStringList, lines);
        const QByteArray stream = generate(business, customer, email, code, phone, QStringLiteral("ENR-9"));
        // Each text line sits between the Kanji-off command and its line feed.
        QStringList printed;
        const QByteArray start = hex("1C 2E");
        for (qsizetype at = stream.indexOf(start); at >= 0; at = stream.indexOf(start, at + 1)) {
            const qsizetype end = stream.indexOf('\n', at);
            // Leaves out the FS . that belongs to the QR commands, as Printed::read does.
            if (!stream.mid(at + 2, 3).startsWith(hex("1D 28 6B")))
                printed.append(QString::fromLatin1(stream.mid(at + 2, end - at - 2)));
        }
        // Looks only for the lines with field contents; the fixed texts of the receipt are
        // compared in other tests.
        for (const QString& line : lines)
            QVERIFY2(printed.contains(line), qPrintable(printed.join(u'|')));
        // Outside the texts, only the commands the receipt is made of: no ESC @, no cut before the end.
        QVERIFY(!stream.contains(hex("1B 40")));
        // The first cut command found must be the final three bytes, 1D 56 30, which rules out an
        // earlier one as well.
        QCOMPARE(stream.indexOf(hex("1D 56")), stream.size() - 3);
    }

    // The reset and the code table are sent by the prologue, apart from the receipt, whose stream
    // must not contain ESC @.
    void prologueSetsTheStartingStyleAndWindows1252()
    {
        QCOMPARE(EscPosGenerator::prologue(CapabilityProfile::load(QStringLiteral("default"))).toHex(' '),
                 hex("1B 40  1B 74 10").toHex(' '));
        // A profile without that code table is refused rather than printed with wrong letters.
        QVERIFY_THROWS_EXCEPTION(
            EscPosError, EscPosGenerator::prologue(CapabilityProfile::load(QStringLiteral("simple"))));
    }

    // Month, day, hour and minute are padded to two digits; a year below 1000 is not padded.
    void dateLine_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("line");
        QTest::newRow("morning") << QDateTime(QDate(2025, 3, 7), QTime(9, 5))
                                 << "Date: 2025-03-07  Time: 09:05";
        QTest::newRow("year end") << QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59))
                                  << "Date: 2025-12-31  Time: 23:59";
        QTest::newRow("midnight") << QDateTime(QDate(2026, 1, 1), QTime(0, 0))
                                  << "Date: 2026-01-01  Time: 00:00";
        QTest::newRow("short year") << QDateTime(QDate(987, 6, 5), QTime(4, 3))
                                    << "Date: 987-06-05  Time: 04:03";
    }
    void dateLine()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, line);
        const QByteArray stream =
            generate(QStringLiteral("Shop"), QStringLiteral("Bo"), std::nullopt, QStringLiteral("ENR-9"),
                     std::nullopt, QStringLiteral("ENR-9"), now);
        // The feeds on both sides pin the line down whole, so extra text before or after it would
        // fail.
        QVERIFY(stream.contains(hex("1B 64 01  1B 24 00 00  1C 2E") + line.toLatin1() + hex("0A  1B 64 01")));
    }

    // The generator remembers the last style sent. The second line repeats the first one's style
    // and sends none; the third changes alignment and height and sends just those two. Bold stays
    // off throughout, so it isn't sent at all.
    void generatorStyleMemory()
    {
        EscPosGenerator generator(CapabilityProfile::load(QStringLiteral("default")));
        generator.text(QStringLiteral("a"), {EscPosAlign::Right, false, 1});
        generator.text(QStringLiteral("b"), {EscPosAlign::Right, false, 1});
        generator.text(QStringLiteral("c"), {EscPosAlign::Left, false, 2});
        QCOMPARE(generator.bytes().toHex(' '),
                 (hex("1B 24 00 00  1B 61 32  1C 2E") + "a\n" + hex("1B 24 00 00  1C 2E") + "b\n" +
                  hex("1B 24 00 00  1B 61 30  1D 21 01  1C 2E") + "c\n")
                     .toHex(' '));
    }

    // A QR code resets bold and height before it prints. If a failed one had already done so, or
    // had only noted it in the style memory, the next bold line would come out with extra commands
    // or the wrong style.
    void failedQrLeavesStyleAndBytesAlone()
    {
        EscPosGenerator generator(CapabilityProfile::load(QStringLiteral("default")));
        generator.text(QStringLiteral("a"), {EscPosAlign::Left, true, 2});
        const QByteArray before = generator.bytes();
        QVERIFY_THROWS_EXCEPTION(EscPosError, generator.qrCode(QStringLiteral("\u0141")));
        QCOMPARE(generator.bytes(), before);
        generator.text(QStringLiteral("b"), {EscPosAlign::Left, true, 2});
        // The style is the same as before the failure, so only the position and FS . are expected.
        QCOMPARE(generator.bytes(), before + hex("1B 24 00 00  1C 2E") + "b\n");
    }

    // An unknown name throws instead of falling back to the default profile, and a profile without
    // QR support refuses the code before writing a byte.
    void profiles()
    {
        QCOMPARE(CapabilityProfile::load(QStringLiteral("default")).name, QStringLiteral("default"));
        QVERIFY_THROWS_EXCEPTION(UnknownProfile, CapabilityProfile::load(QStringLiteral("TM-U220")));
        EscPosGenerator textOnly(CapabilityProfile::load(QStringLiteral("simple")));
        QVERIFY_THROWS_EXCEPTION(EscPosError, textOnly.qrCode(QStringLiteral("x")));
        QVERIFY(textOnly.bytes().isEmpty());
    }
};

// The test class is declared in this source file, so the moc output has to be included below it.
QTEST_MAIN(EscPosReceiptTest)
#include "tst_escpos_receipt.moc"
