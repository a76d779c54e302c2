/*
 * Builds a dialog that offers one enrollment both as large text and as a QR picture. Everything is
 * made once in the constructor from the two strings passed in, with one helper for the text labels
 * and one for the symbol. Nothing is worded again later, so the dialog keeps the language in which
 * it was opened.
 */
#include "screens/main_window/enrollment_code_dialog.h"

#include "services/enrollment_receipt.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int qrSide = 320;
// White around the symbol: a reader finds a code only with light space on every side.
constexpr int quietZone = 24;
constexpr int codePixelSize = 44;

QLabel* label(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* shown = new QLabel(text, parent);
    shown->setObjectName(objectName);
    shown->setAccessibleName(text);
    // Plain text, so that a character such as < in a code is shown and not read as markup.
    shown->setTextFormat(Qt::PlainText);
    shown->setAlignment(Qt::AlignCenter);
    shown->setWordWrap(true);
    return shown;
}

QLabel* qrCode(const QString& qrData, QWidget* parent)
{
    auto* symbol = new QLabel(parent);
    symbol->setObjectName(QStringLiteral("enrollmentQrCode"));
    symbol->setAccessibleName(QObject::tr("QR code of the enrollment"));
    symbol->setPixmap(QPixmap::fromImage(EnrollmentReceiptForms::qrCodeImage(qrData, qrSide)));
    symbol->setAlignment(Qt::AlignCenter);
    symbol->setMargin(quietZone);
    // Lets the label fill its own background, so that the white set below also covers the margin,
    // whatever the theme.
    symbol->setAutoFillBackground(true);
    QPalette colours = symbol->palette();
    colours.setColor(QPalette::Window, Qt::white);
    symbol->setPalette(colours);
    // 320 + 2 * 24 = 368 pixels a side: room for the picture and its margin, which the layout can
    // then neither squeeze nor stretch.
    symbol->setFixedSize(qrSide + 2 * quietZone, qrSide + 2 * quietZone);
    return symbol;
}

} // namespace

EnrollmentCodeDialog::EnrollmentCodeDialog(const QString& enrollmentCode, const QString& qrData,
                                           QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("enrollmentCodeDialog"));
    setWindowTitle(tr("Enrollment Code"));
    setAccessibleName(tr("Enrollment Code"));
    // The dialog must be created with new, and a pointer kept to it dangles once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(16);
    layout->addWidget(label(tr("YOUR ENROLLMENT CODE:"), QStringLiteral("enrollmentCodeHeading"), this));
    QLabel* code = label(enrollmentCode, QStringLiteral("enrollmentCodeText"), this);
    code->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont large = code->font();
    large.setPixelSize(codePixelSize);
    large.setBold(true);
    code->setFont(large);
    layout->addWidget(code);
    layout->addWidget(qrCode(qrData, this), 0, Qt::AlignHCenter);
    layout->addWidget(label(tr("Scan this code with the mobile app to complete enrollment"),
                            QStringLiteral("enrollmentCodeHint"), this));

    auto* close = new QPushButton(tr("CLOSE"), this);
    close->setObjectName(QStringLiteral("enrollmentCodeCloseButton"));
    close->setAccessibleName(tr("CLOSE"));
    // Enter presses this button even while the focus is on the code.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
}
