/*
 * Moves the keyboard to a widget and builds the key lists and tooltip texts that belong to
 * shortcuts.
 */
#include "ui/keys.h"

#include <QStringList>

void giveKeyboard(QWidget* widget, Qt::FocusReason reason)
{
    widget->setFocus(reason);
    // Set on the window, where the style looks it up, not on the widget.
    widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
}

QString withKeys(const QString& text, const QList<QKeySequence>& keys)
{
    QStringList names;
    for (const QKeySequence& key : keys)
        names.append(key.toString(QKeySequence::NativeText));
    return text + QStringLiteral(" (") + names.join(QStringLiteral(", ")) + u')';
}

QList<QKeySequence> findKeys()
{
    return {QKeySequence(Qt::CTRL | Qt::Key_F), QKeySequence(Qt::Key_F3)};
}
