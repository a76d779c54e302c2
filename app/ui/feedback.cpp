/*
 * Gives the screens two ways to tell the user something: a passing message that needs no answer
 * and an error box to be acknowledged.
 */
#include "ui/feedback.h"

#include "ui/message_bar.h"

#include <QMessageBox>
#include <QPushButton>

void showMessageBar(QWidget* anchor, const QString& text, std::chrono::milliseconds duration)
{
    if (!anchor)
        return;
    MessageBar::of(anchor->window())->showText(text, duration);
}

QMessageBox* showErrorBox(QWidget* parent, const QString& message)
{
    auto* box =
        new QMessageBox(QMessageBox::NoIcon, QObject::tr("Error"), message, QMessageBox::NoButton, parent);
    box->setObjectName(QStringLiteral("errorBox"));
    box->setAccessibleName(QObject::tr("Error"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* ok = box->addButton(QObject::tr("OK"), QMessageBox::AcceptRole);
    ok->setObjectName(QStringLiteral("errorBoxOkButton"));
    ok->setAccessibleName(QObject::tr("OK"));
    box->setDefaultButton(ok);
    // Unlike exec(), open() starts no nested event loop. The caller must not keep the returned
    // pointer past closing.
    box->open();
    return box;
}
