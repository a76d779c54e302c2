/*
 * Turns the bytes a printer received into values a test can compare. A PDF is extracted, read for
 * its text and rendered so that its QR code can be decoded from the image; an ESC/POS stream is
 * scanned for its commands.
 */
#include "main_window/printed_receipts.h"

#include "printing/pdf_reader.h"

#include <QRegularExpression>

namespace {

constexpr double renderDotsPerInch = 300;

const QByteArray kanjiOff = QByteArrayLiteral("\x1c\x2e");
const QByteArray qrFunction = QByteArrayLiteral("\x1d\x28\x6b");

} // namespace

PrintedPage PrintedPage::read(const QByteArray& received)
{
    const PdfReader reader(pdfDocumentIn(received));
    return {reader.lineTexts(), decodeQrCode(reader.render(renderDotsPerInch))};
}

// Text lines start after FS . and end at the line feed; the QR code is stored by GS ( k ... 31 50 30.
PrintedStream PrintedStream::read(const QByteArray& stream)
{
    PrintedStream printed;
    for (qsizetype at = stream.indexOf(kanjiOff); at >= 0; at = stream.indexOf(kanjiOff, at + 1)) {
        const qsizetype start = at + kanjiOff.size();
        // FS . directly before a QR command starts no text line.
        if (stream.mid(start, qrFunction.size()) == qrFunction)
            continue;
        const qsizetype end = stream.indexOf('\n', start);
        // Without a line feed, end is -1 and the rest is not taken as a line.
        if (end >= start)
            printed.lines.append(QString::fromLatin1(stream.mid(start, end - start)));
    }
    for (qsizetype at = stream.indexOf(qrFunction); at >= 0; at = stream.indexOf(qrFunction, at + 1)) {
        // The length is low byte first and covers the three bytes 31 50 30, so 8 and 0 mean five
        // bytes of QR data.
        const int length = quint8(stream.at(at + 3)) + 256 * quint8(stream.at(at + 4));
        if (stream.mid(at + 5, 3) == QByteArrayLiteral("\x31\x50\x30"))
            printed.qrCode = stream.mid(at + 8, length - 3);
    }
    static const QRegularExpression dateLine(
        QStringLiteral("^Date: (\\d+-\\d\\d-\\d\\d)  Time: (\\d\\d:\\d\\d)$"));
    for (const QString& line : printed.lines) {
        const QRegularExpressionMatch match = dateLine.match(line);
        if (match.hasMatch())
            printed.printedAt = QDateTime(QDate::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd")),
                                          QTime::fromString(match.captured(2), QStringLiteral("HH:mm")));
    }
    return printed;
}

QString PrintedStream::lineAfter(const QString& heading) const
{
    const qsizetype at = lines.indexOf(heading);
    // A heading on the last line has no successor and gives an empty text.
    return at >= 0 && at + 1 < lines.size() ? lines.at(at + 1) : QString();
}
