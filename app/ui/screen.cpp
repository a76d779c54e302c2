/*
 * A screen ends through one flag: closeWith() sets it and reports a result by closed(), while
 * _drop() sets it without a signal.
 */
#include "ui/screen.h"

#include "ui/navigator.h"

#include <utility>

Screen::Screen(QString title, QWidget* parent) : QWidget(parent), screenTitle(std::move(title)) {}

void Screen::setTitle(const QString& title)
{
    if (title == screenTitle)
        return;
    screenTitle = title;
    Q_EMIT titleChanged();
}

Navigator* Screen::navigator() const
{
    return Navigator::of(this);
}

void Screen::closeWith(QVariant value)
{
    _finish(std::move(value));
}

void Screen::_finish(std::optional<QVariant> result)
{
    if (finished)
        return;
    // Set before the signal, so that a receiver that calls closeWith() again or tests isOpen()
    // finds the screen already ended.
    finished = true;
    Q_EMIT closed(std::move(result));
}

void Screen::_drop()
{
    finished = true;
}
