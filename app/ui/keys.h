#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QShortcut>
#include <QString>
#include <QWidget>
#include <utility>

// Runs `action` when one of `keys` is pressed while `owner` is shown in the active window. A screen
// covered by another is hidden, so only the screen on top answers.
template <typename Action>
QShortcut* onKeys(QWidget* owner, const QList<QKeySequence>& keys, Action action)
{
    auto* shortcut = new QShortcut(owner);
    shortcut->setKeys(keys);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, owner, std::move(action));
    return shortcut;
}

// Puts the keyboard on `widget` and has the style draw it there as it does after the Tab key, so that
// the cashier always sees where typing goes.
void giveKeyboard(QWidget* widget, Qt::FocusReason reason);

// A tooltip that names its keys: "Refresh from POS (F5)".
QString withKeys(const QString& text, const QList<QKeySequence>& keys);

// The keys that put the cursor into a screen's search field: Ctrl+F and F3.
QList<QKeySequence> findKeys();
