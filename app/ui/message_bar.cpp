/*
 * Lays one text over the bottom of a window and hides it when a timer runs out. The bar is a
 * direct child of the window, which is how of() finds it again, and it filters the window's events
 * to follow its size.
 */
#include "ui/message_bar.h"

#include <QEvent>

namespace {
constexpr int windowMargin = 16;
}

MessageBar::MessageBar(QWidget* window) : QLabel(window)
{
    setObjectName(QStringLiteral("messageBar"));
    setAccessibleName(tr("Message"));
    setWordWrap(true);
    setMargin(14);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setStyleSheet(
        QStringLiteral("QLabel#messageBar { background: #323232; color: white; border-radius: 4px; }"));
    hideTimer.setSingleShot(true);
    hideTimer.setTimerType(Qt::PreciseTimer);
    connect(&hideTimer, &QTimer::timeout, this, &QWidget::hide);
    window->installEventFilter(this);
    hide();
}

void MessageBar::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        setAccessibleName(tr("Message"));
}

MessageBar* MessageBar::of(QWidget* window)
{
    if (auto* bar = window->findChild<MessageBar*>(QString(), Qt::FindDirectChildrenOnly))
        return bar;
    return new MessageBar(window);
}

void MessageBar::showText(const QString& text, std::chrono::milliseconds duration)
{
    setText(text);
    // Placed after the text is set, because the height depends on how the text wraps.
    _place();
    raise();
    show();
    // Starting a running timer again gives the newer message its full duration.
    hideTimer.start(duration);
}

bool MessageBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize && isVisible())
        _place();
    return QLabel::eventFilter(watched, event);
}

void MessageBar::_place()
{
    const QWidget* window = parentWidget();
    // A window 400 wide gives a bar 368 wide.
    const int width = qMax(0, window->width() - 2 * windowMargin);
    const int height = heightForWidth(width);
    setGeometry(windowMargin, window->height() - height - windowMargin, width, height);
}
