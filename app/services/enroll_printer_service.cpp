/*
 * Turns the details of one enrollment into a QR payload, the payload and texts into an ESC/POS
 * stream or a PDF, and passes the bytes to the printer service. printEnrollment runs the whole
 * chain: it makes the payload, picks the form from the printer's two flags, waits for the thread
 * pool to build it, then waits for the print result. The generators can also be called alone, with
 * a payload made beforehand. The object holds just the service reference and the clock, and the
 * work sent to the pool captures copies of the clock and texts instead of the object.
 */
#include "services/enroll_printer_service.h"

#include "api/endpoints.h"
#include "platform/printing/off_thread.h"
#include "platform/printing/png_image.h"
#include "services/diagnostics.h"
#include "services/printer_service.h"

#include <QUrl>

namespace {

// Pixels per side of the raster used for the PDF and for _generateQrCodeImage. The ESC/POS form
// does not use it, because there the generator receives the payload itself.
constexpr int qrRasterSide = 200;

// Read back from its PNG form, so that the receipt shows exactly what a printer is sent.
QImage qrCodeImage(const QString& qrData)
{
    return PngImage::decode(PngImage::encode(EnrollmentReceiptForms::qrCodeImage(qrData, qrRasterSide)));
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

bool present(const QString& text)
{
    return !text.isEmpty();
}

// A value of the enrollment link. Characters outside A-Z a-z 0-9 - . _ ~ would end the value or the
// link early ("#", ";", "/", a space ...): they go as %XX of their UTF-8 bytes.
QString linkValue(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

// The service is kept by reference, so it has to outlive this object and also a print that is
// still running after this object is gone.
EnrollPrinterService::EnrollPrinterService(PrinterService& printerService, Clock clock)
    : printerService(printerService), clock(std::move(clock))
{}

// With schema "app", secret "a/b", account "7" and customer "C 1", the base URL is followed by
// "app/#s=a%2Fb;id=7;no=C%201".
QString EnrollPrinterService::_generateEnrollmentUrl(std::optional<QString> accountId, QString customerId,
                                                     QString enrollmentCode, QString schema,
                                                     QString enrollmentSecret)
{
    // One missing piece is enough to fall back to the bare code. The optional is tested before it
    // is dereferenced, so that order has to stay.
    if (!present(schema) || !present(enrollmentSecret) || !accountId || !present(*accountId) ||
        !present(customerId))
        return enrollmentCode;
    // EnrollmentReceiptForms::payloadForConsole finds the secret between "/#s=" and ";id=".
    // Changing these marks or their order here without changing it there would let the secret
    // reach the console.
    return Endpoints::fromEnvironment().enrollmentBaseUrl.toString() + linkValue(schema) +
           QStringLiteral("/#s=") + linkValue(enrollmentSecret) + QStringLiteral(";id=") +
           linkValue(*accountId) + QStringLiteral(";no=") + linkValue(customerId);
}

// The QR code, its raster and the document take the UI thread a frame or more: they are built on the
// thread pool, from copies, while the window goes on drawing.

QCoro::Task<QImage> EnrollPrinterService::_generateQrCodeImage(QString qrData)
{
    auto build = [qrData] { return qrCodeImage(qrData); };
    co_return co_await runOffThread(std::move(build));
}

QCoro::Task<QByteArray>
EnrollPrinterService::generateEscPosEnrollment(QString businessName, QString customerName,
                                               std::optional<QString> email, QString enrollmentCode,
                                               std::optional<QString> phone, QString qrData) const
{
    const EnrollmentReceipt receipt{businessName, customerName, email, enrollmentCode, phone, qrData};
    // The clock is copied into the closure under its own name. Using the member directly would
    // capture this, which may be destroyed before the pool runs the job.
    auto build = [receipt, now = clock] {
        try {
            return EnrollmentReceiptForms::escPos(receipt, now());
        } catch (...) {
            // The failure ends here as an empty array, which the raw print path treats as a
            // receipt that could not be made and answers with false.
            diagnostic(QStringLiteral(">>> ERROR generating ESC/POS commands: ") + currentErrorText());
            return QByteArray();
        }
    };
    co_return co_await runOffThread(std::move(build));
}

QCoro::Task<QByteArray>
EnrollPrinterService::generatePdfEnrollment(QString businessName, QString customerName,
                                            std::optional<QString> email, QString enrollmentCode,
                                            std::optional<QString> phone, QString qrData) const
{
    const EnrollmentReceipt receipt{businessName, customerName, email, enrollmentCode, phone, qrData};
    // Unlike the ESC/POS job this one has no catch, so a failure goes to whoever awaits the PDF.
    // The clock is passed on uncalled because the PDF form reads it itself.
    auto build = [receipt, now = clock] {
        return EnrollmentReceiptForms::pdf(receipt, qrCodeImage(receipt.qrData), now);
    };
    co_return co_await runOffThread(std::move(build));
}

QCoro::Task<bool> EnrollPrinterService::printEnrollment(std::optional<QString> accountId,
                                                        QString businessName, QString customerId,
                                                        QString customerName, std::optional<QString> email,
                                                        QString enrollmentCode, std::optional<QString> phone,
                                                        PrinterInfo printer, QString schema,
                                                        QString enrollmentSecret) const
{
    diagnostic(QStringLiteral(">>> EnrollPrinterService.printEnrollment called"));
    diagnostic(QStringLiteral(">>> Printer: ") + printer.name() + QStringLiteral(", ID: ") + printer.id() +
               QStringLiteral(", Type: ") + printer.type() + QStringLiteral(", POS: ") +
               yesNo(printer.isPOS()));
    // Taken before the first wait, so that the code after each co_await reaches the service
    // without going through this.
    PrinterService& dispatch = printerService;
    const QString qrData =
        _generateEnrollmentUrl(accountId, customerId, enrollmentCode, schema, enrollmentSecret);
    try {
        // Both forms are built without suspending, so this object is still there while they are. A
        // receipt printer with a driver prints documents like any other printer: it gets the PDF form.
        if (printer.isPOS() && !printer.hasDriver()) {
            diagnostic(QStringLiteral(">>> Generating ESC/POS data for receipt printer"));
            const QByteArray stream = co_await generateEscPosEnrollment(businessName, customerName, email,
                                                                        enrollmentCode, phone, qrData);
            diagnostic(QStringLiteral(">>> ESC/POS data generated, size: ") + QString::number(stream.size()) +
                       QStringLiteral(" bytes"));
            diagnostic(QStringLiteral(">>> Sending to printer service with isPOSData=true"));
            // The final true selects the raw route. An empty stream is sent on as well, and that
            // route answers false for it.
            const bool printed = co_await dispatch.printToDevice(printer.id(), printer.type(), stream, true);
            diagnostic(QStringLiteral(">>> Print result: ") + yesNo(printed));
            co_return printed;
        }
        diagnostic(printer.isPOS()
                       ? QStringLiteral(">>> Generating PDF data for receipt printer with a driver")
                       : QStringLiteral(">>> Generating PDF data for regular printer"));
        const QByteArray document =
            co_await generatePdfEnrollment(businessName, customerName, email, enrollmentCode, phone, qrData);
        diagnostic(QStringLiteral(">>> PDF data generated, size: ") + QString::number(document.size()) +
                   QStringLiteral(" bytes"));
        diagnostic(QStringLiteral(">>> Sending to printer service with isPOSData=false"));
        // The result can also come from a print dialog, which the service opens when the system
        // lists no printers for a printer id of its own.
        const bool printed = co_await dispatch.printToDevice(printer.id(), printer.type(), document);
        diagnostic(QStringLiteral(">>> Print result: ") + yesNo(printed));
        co_return printed;
    } catch (...) {
        diagnostic(QStringLiteral(">>> ERROR in EnrollPrinterService.printEnrollment: ") +
                   currentErrorText());
        co_return false;
    }
}
