#pragma once

#include "services/enrollment_receipt.h"
#include "services/printer_info.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QString>
#include <optional>

class PrinterService;

// Builds the enrollment receipt (an ESC/POS stream for a receipt printer, a one-page PDF for any
// other) and prints it through the printer service. The owner may be destroyed while a receipt is
// printing: a running print keeps its own copies and does not touch this object once it waits.
class EnrollPrinterService final
{
public:
    explicit EnrollPrinterService(PrinterService& printerService, Clock clock = &QDateTime::currentDateTime);
    Q_DISABLE_COPY_MOVE(EnrollPrinterService)

    // True when the receipt reached the printer. Never fails: every failure ends in false and a
    // console line.
    QCoro::Task<bool> printEnrollment(std::optional<QString> accountId, QString businessName,
                                      QString customerId, QString customerName, std::optional<QString> email,
                                      QString enrollmentCode, std::optional<QString> phone,
                                      PrinterInfo printer, QString schema, QString enrollmentSecret) const;

    // The ESC/POS stream; empty when it cannot be made.
    QCoro::Task<QByteArray> generateEscPosEnrollment(QString businessName, QString customerName,
                                                     std::optional<QString> email, QString enrollmentCode,
                                                     std::optional<QString> phone, QString qrData) const;

    // The PDF document; fails when the QR code or the document cannot be made.
    QCoro::Task<QByteArray> generatePdfEnrollment(QString businessName, QString customerName,
                                                  std::optional<QString> email, QString enrollmentCode,
                                                  std::optional<QString> phone, QString qrData) const;

    // The QR payload: the enrollment link when every piece of it is known, otherwise the code.
    static QString _generateEnrollmentUrl(std::optional<QString> accountId, QString customerId,
                                          QString enrollmentCode, QString schema, QString enrollmentSecret);

    // The 200 x 200 QR raster of `qrData` (UTF-8, byte mode, level L), read back from its PNG form.
    static QCoro::Task<QImage> _generateQrCodeImage(QString qrData);

private:
    PrinterService& printerService;
    const Clock clock;
};
