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

// The ESC/POS form for 80 mm receipt printers, printed at `now`. Reports on the console as it goes. A
// line that the printer's table cannot hold (a name in Greek, Arabic, Chinese ...) is printed as an
// image of the line; the QR code alone is left out when its payload cannot be encoded.
QByteArray escPos(const EnrollmentReceipt& receipt, const QDateTime& now);

// The one-page PDF form, with `qrImage` as its QR code; `clock` is read once for the date line and
// once for the time line.
QByteArray pdf(const EnrollmentReceipt& receipt, const QImage& qrImage, const Clock& clock);

// The QR code of `qrData` (its UTF-8 bytes, level L) as a `side` x `side` image without a quiet zone:
// the receipt's code, and the one shown on screen.
QImage qrCodeImage(const QString& qrData, int side);

// The QR payload as it may appear on the console: the enrollment secret and code left out.
QString payloadForConsole(const QString& qrData, const QString& enrollmentCode);

} // namespace EnrollmentReceiptForms
