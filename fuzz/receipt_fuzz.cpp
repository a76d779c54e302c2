// The enrollment receipt in both forms, built from arbitrary texts: the input holds the business name,
// the customer's name, e-mail, enrollment code and phone, and the QR payload, separated by NUL bytes (a
// missing e-mail or phone field is absent). The ESC/POS form is made or refused with EscPosError; the PDF
// form is made, or refused because the payload does not fit a QR code or the document cannot be made.

#include "fuzz/fuzz_support.h"
#include "platform/printing/escpos_generator.h"
#include "platform/printing/pdf_document.h"
#include "platform/printing/png_image.h"
#include "platform/printing/qr_raster.h"
#include "services/enrollment_receipt.h"

#include <QGuiApplication>

namespace {

std::optional<QString> optionalText(const std::optional<QByteArray>& field)
{
    return field ? std::optional<QString>(QString::fromUtf8(*field)) : std::nullopt;
}

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The console lines of the receipt path would drown the fuzzer's own.
    qInstallMessageHandler(quiet);
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzFields fields(data, size, '\0');
    const EnrollmentReceipt receipt{
        .businessName = QString::fromUtf8(fields.nextOrEmpty()),
        .customerName = QString::fromUtf8(fields.nextOrEmpty()),
        .email = optionalText(fields.next()),
        .enrollmentCode = QString::fromUtf8(fields.nextOrEmpty()),
        .phone = optionalText(fields.next()),
        .qrData = QString::fromUtf8(fields.nextOrEmpty()),
    };
    const QDateTime printedAt(QDate(2025, 3, 7), QTime(9, 5), Qt::UTC);

    try {
        const QByteArray stream = EnrollmentReceiptForms::escPos(receipt, printedAt);
        require(!stream.isEmpty(), QStringLiteral("an empty ESC/POS stream without a failure"));
    } catch (const EscPosError&) {
    }

    QImage qrImage;
    try {
        qrImage = PngImage::decode(PngImage::encode(QrRaster::render(receipt.qrData.toUtf8(), 200)));
    } catch (const QrRasterError&) {
        return 0;
    }
    try {
        const QByteArray document = EnrollmentReceiptForms::pdf(receipt, qrImage, [&] { return printedAt; });
        require(document.startsWith("%PDF-"), QStringLiteral("a PDF receipt that is not a PDF document"));
    } catch (const PdfError&) {
    }
    return 0;
}
