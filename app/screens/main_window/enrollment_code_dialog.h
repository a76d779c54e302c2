#pragma once

#include <QDialog>
#include <QString>

// The enrollment code for the customer to take from the screen when the receipt did not print: the
// code in large type and the receipt's QR code, made from the same payload, for the mobile app to
// scan. It closes with its button or Escape, and deletes itself then.
class EnrollmentCodeDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EnrollmentCodeDialog)

public:
    EnrollmentCodeDialog(const QString& enrollmentCode, const QString& qrData, QWidget* parent);
};
