/*
 * Lays out the same receipt twice, as ESC/POS commands and as a PDF page, and supplies the QR
 * raster and the console form of the payload. escPos writes line after line to a generator and
 * returns its bytes, while pdf stacks texts, gaps and the QR image in a column that is drawn once
 * at the end. Both follow the same order of content, so a change of wording or order usually
 * belongs in both. The functions share no mutable state: all input comes in as arguments.
 */
#include "services/enrollment_receipt.h"

#include "platform/printing/escpos_generator.h"
#include "platform/printing/pdf_column.h"
#include "platform/printing/png_image.h"
#include "platform/printing/printing_system.h"
#include "platform/printing/qr_raster.h"
#include "platform/printing/receipt_text.h"
#include "services/diagnostics.h"

#include <QCoreApplication>

namespace {

// An unset detail and an empty one are treated alike, so that no line is printed with a label and
// nothing after it.
bool shown(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

// A detail of the customer's after its English label, in the detail's own direction.
QString labelled(const char* label, const QString& detail)
{
    return QLatin1String(label) + ReceiptText::isolated(detail);
}

QString twoDigits(int value)
{
    // The 2 is a minimum width: 7 becomes "07" and 12 stays "12".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Page of the PDF form: 70 x 180 mm with 2 mm margins.
constexpr double pageWidth = pointsFromMillimetres(70);
constexpr double pageHeight = pointsFromMillimetres(180);
constexpr double pageMargin = pointsFromMillimetres(2);
// The column is 70 - 2 * 2 = 66 mm wide, so the code fits with 6 mm to spare. A larger box or
// margin has to keep within that.
constexpr double qrBoxSide = pointsFromMillimetres(60);

} // namespace

QImage EnrollmentReceiptForms::qrCodeImage(const QString& qrData, int side)
{
    return QrRaster::render(qrData.toUtf8(), side);
}

QString EnrollmentReceiptForms::payloadForConsole(const QString& qrData, const QString& enrollmentCode)
{
    // Works on a copy. A link ending in "app/#s=KEY;id=7;no=9" comes out ending in
    // "app/#s=;id=7;no=9", so the log still shows which form the payload had.
    QString shownPayload = qrData;
    const QString secretMark = QStringLiteral("/#s=");
    const qsizetype secretStart = shownPayload.indexOf(secretMark);
    if (secretStart >= 0) {
        const qsizetype from = secretStart + secretMark.size();
        // The last mark is taken, so that a secret which itself contained ";id=" would still be
        // removed whole.
        const qsizetype accountMark = shownPayload.lastIndexOf(QLatin1String(";id="));
        // Without an account mark after the secret, everything to the end is cut: losing the rest
        // of the line is preferred to showing part of the secret.
        const qsizetype to = accountMark >= from ? accountMark : shownPayload.size();
        shownPayload.remove(from, to - from);
    }
    // Every occurrence goes. When the payload is the bare code, because the link could not be
    // built, the result is an empty string.
    if (!enrollmentCode.isEmpty())
        shownPayload.remove(enrollmentCode);
    return shownPayload;
}

QByteArray EnrollmentReceiptForms::escPos(const EnrollmentReceipt& receipt, const QDateTime& now)
{
    diagnostic(QStringLiteral(">>> Generating ESC/POS commands"));
    // A profile that cannot be loaded ends the whole receipt, since this call stands outside the
    // try below. The printer service loads the same "default" profile for the prologue it puts
    // before this stream, so the two names have to agree.
    EscPosGenerator generator(CapabilityProfile::load(QStringLiteral("default")));
    diagnostic(QStringLiteral(">>> Profile loaded: ") + generator.profile().name);

    constexpr EscPosStyle heading{EscPosAlign::Center, true, 2};
    constexpr EscPosStyle title{EscPosAlign::Center, true, 1};
    constexpr EscPosStyle details{EscPosAlign::Left, false, 1};
    constexpr EscPosStyle centred{EscPosAlign::Center, false, 1};
    constexpr EscPosStyle code{EscPosAlign::Center, true, 2};

    generator.text(receipt.businessName, heading);
    generator.text(QStringLiteral("ENROLLMENT RECEIPT"), title);
    generator.feed();
    generator.text(labelled("Customer: ", receipt.customerName), details);
    if (shown(receipt.phone))
        generator.text(labelled("Phone: ", *receipt.phone), details);
    if (shown(receipt.email))
        generator.text(labelled("Email: ", *receipt.email), details);
    generator.feed();
    generator.text(QStringLiteral("YOUR ENROLLMENT CODE:"), centred);
    generator.text(receipt.enrollmentCode, code);
    generator.feed();

    diagnostic(QStringLiteral(">>> Adding QR code to receipt with data: ") +
               payloadForConsole(receipt.qrData, receipt.enrollmentCode));
    // Only the QR code is given up on such an error. The enrollment code is already in the stream
    // as text, so the receipt stays usable.
    try {
        generator.qrCode(receipt.qrData);
    } catch (const std::exception& error) {
        diagnostic(QStringLiteral(">>> ERROR generating QR code: ") + QString::fromUtf8(error.what()));
    }
    generator.feed();

    // Both parts come from the one `now`, so they belong to the same moment. 7 March 2025 at 9:05
    // prints as "Date: 2025-03-07  Time: 09:05".
    const QDate date = now.date();
    const QTime time = now.time();
    generator.text(QStringLiteral("Date: ") + QString::number(date.year()) + QLatin1Char('-') +
                       twoDigits(date.month()) + QLatin1Char('-') + twoDigits(date.day()) +
                       QStringLiteral("  Time: ") + twoDigits(time.hour()) + QLatin1Char(':') +
                       twoDigits(time.minute()),
                   centred);
    generator.feed();
    generator.text(QCoreApplication::translate("EnrollmentReceipt",
                                               "Scan this code with the mobile app to complete enrollment"),
                   centred);
    generator.feed();
    generator.text(QCoreApplication::translate("EnrollmentReceipt", "Thank you for enrolling!"), centred);
    // The cut has to come last: text added after it would land on the next piece of paper.
    generator.cut();

    diagnostic(QStringLiteral(">>> ESC/POS commands generated, total length: ") +
               QString::number(generator.bytes().size()));
    return generator.bytes();
}

QByteArray EnrollmentReceiptForms::pdf(const EnrollmentReceipt& receipt, const QImage& qrImage,
                                       const Clock& clock)
{
    // The column takes the image as PNG bytes, with the pixel size passed separately from the
    // QImage below.
    const QByteArray qrPng = PngImage::encode(qrImage);
    PdfDocument document;
    document.addPage(pageWidth, pageHeight);
    PdfColumn column(document, pageWidth - 2 * pageMargin);
    // The page is one: a text of the customer's takes a few lines at most, so that the code stays on it.
    constexpr int bound = ReceiptText::maxLines;

    column.addText(receipt.businessName, PdfFont::HelveticaBold, 16, PdfAlign::Center, bound);
    column.addGap(10);
    column.addText(QStringLiteral("ENROLLMENT RECEIPT"), PdfFont::HelveticaBold, 12, PdfAlign::Center);
    column.addGap(20);
    column.addText(labelled("Customer: ", receipt.customerName), PdfFont::Helvetica, 10.7, PdfAlign::Left,
                   bound);
    if (shown(receipt.phone))
        column.addText(labelled("Phone: ", *receipt.phone), PdfFont::Helvetica, 10.7, PdfAlign::Left, bound);
    if (shown(receipt.email))
        column.addText(labelled("Email: ", *receipt.email), PdfFont::Helvetica, 10.7, PdfAlign::Left, bound);
    column.addGap(20);
    column.addText(QStringLiteral("YOUR ENROLLMENT CODE:"), PdfFont::Helvetica, 10.7, PdfAlign::Center);
    column.addGap(8);
    column.addText(receipt.enrollmentCode, PdfFont::HelveticaBold, 16, PdfAlign::Center, bound);
    column.addGap(20);
    // The pixel size describes the raster and qrBoxSide its size on paper: 200 pixels over 60 mm
    // give 0.3 mm for each pixel.
    column.addImage(qrPng, qrImage.width(), qrImage.height(), qrBoxSide);
    column.addGap(15);
    column.addText(QStringLiteral("Date: ") + clock().toString(QStringLiteral("yyyy-MM-dd")),
                   PdfFont::Helvetica, 9.3, PdfAlign::Center);
    column.addText(QStringLiteral("Time: ") + clock().toString(QStringLiteral("HH:mm")), PdfFont::Helvetica,
                   9.3, PdfAlign::Center);
    column.addGap(12);
    column.addText(QCoreApplication::translate("EnrollmentReceipt",
                                               "Scan this code with the mobile app to complete enrollment"),
                   PdfFont::Helvetica, 9.3, PdfAlign::Center);
    column.addGap(12);
    column.addText(QCoreApplication::translate("EnrollmentReceipt", "Thank you for enrolling!"),
                   PdfFont::HelveticaBold, 10.7, PdfAlign::Center);

    // Drawn after the last entry was added and before the bytes are taken. The margin serves as
    // both the left and the top offset.
    column.draw(pageMargin, pageMargin);
    return document.bytes();
}
