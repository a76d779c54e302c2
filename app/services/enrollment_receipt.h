#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <functional>
#include <optional>

// The texts of one enrollment receipt. `qrData` is the payload of its QR code.
struct EnrollmentReceipt
{
    QString businessName;
    QString customerName;
    std::optional<QString> email;
    QString enrollmentCode;
    std::optional<QString> phone;
    QString qrData;
};

// The local clock; tests put a fixed time in its place.
using Clock = std::function<QDateTime()>;

namespace EnrollmentReceiptForms {

// The ESC/POS form for 80 mm receipt printers, printed at `now`. Reports on the console as it goes. Each
// line prints as ReceiptText decides: one with a letter the printer's table lacks ("Őry", a name in
// Greek, Arabic, Chinese ...) as an image of the line, of a few lines at most; the QR code alone is left
// out when its payload cannot be encoded. Fails with EscPosError when the profile cannot be used.
QByteArray escPos(const EnrollmentReceipt& receipt, const QDateTime& now);

// The one-page PDF form, with `qrImage` as its QR code; `clock` is read once for the date line and
// once for the time line. The customer's texts take ReceiptText::maxLines lines at most, so that the
// code stays on the page. Fails with PdfError or PngError when the document cannot be made.
QByteArray pdf(const EnrollmentReceipt& receipt, const QImage& qrImage, const Clock& clock);

// The QR code of `qrData` (its UTF-8 bytes, level L) as a `side` x `side` image without a quiet zone:
// the receipt's code, and the one shown on screen. Fails with QrRasterError when it is too long.
QImage qrCodeImage(const QString& qrData, int side);

// The QR payload as it may appear on the console: the enrollment secret and code left out.
QString payloadForConsole(const QString& qrData, const QString& enrollmentCode);

} // namespace EnrollmentReceiptForms
