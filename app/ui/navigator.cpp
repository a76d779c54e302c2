#include "ui/navigator.h"

#include "ui/screen.h"
#include "ui/screen_frame.h"

#include <QApplication>
#include <array>
#include <coroutine>
#include <utility>

namespace {

// Awaits the value a screen closes with. The opener resumes from the event loop rather than inside
// closeWith(), so that the closing screen's own flow finishes first. A screen that goes without closing
// (dropped by replaceAll, or destroyed with the window) ends the opener with ScreenDropped at once, so
// that its flow unwinds instead of staying suspended for good.
class ScreenClosing final
{
    Q_DISABLE_COPY(ScreenClosing)

public:
    ScreenClosing(Navigator* navigator, Screen* screen) : navigator(navigator), screen(screen) {}
    // Moved only before it suspends, while no connection refers to it.
    ScreenClosing(ScreenClosing&&) noexcept = default;
    ScreenClosing& operator=(ScreenClosing&&) = delete;

    ~ScreenClosing()
    {
        for (const QMetaObject::Connection& connection : connections)
            QObject::disconnect(connection);
    }

    bool await_ready() const noexcept { return screen.isNull(); }

    void await_suspend(std::coroutine_handle<> waiting)
    {
        opener = waiting;
        connections = {
            QObject::connect(screen, &Screen::closed, navigator,
                             [this](std::optional<QVariant> value) {
                                 result = std::move(value);
                                 closedNormally = true;
                                 QMetaObject::invokeMethod(
                                     navigator, [this] { _resume(); }, Qt::QueuedConnection);
                             }),
            QObject::connect(screen, &QObject::destroyed,
                             [this] {
                                 if (!closedNormally)
                                     _abandon();
                             }),
            // Covers a screen that closed but whose queued resumption dies with the navigator.
            QObject::connect(navigator, &QObject::destroyed, [this] { _abandon(); }),
        };
    }

    std::optional<QVariant> await_resume()
    {
        if (dropped)
            throw ScreenDropped();
        return std::move(result);
    }

private:
    void _abandon()
    {
        dropped = true;
        _resume();
    }

    // The opener may finish and free this awaiter inside resume(): nothing is touched afterwards.
    void _resume()
    {
        if (!std::exchange(resumed, true))
            opener.resume();
    }

    QPointer<Navigator> navigator;
    QPointer<Screen> screen;
    std::coroutine_handle<> opener;
    std::array<QMetaObject::Connection, 3> connections;
    std::optional<QVariant> result;
    bool closedNormally = false;
    bool dropped = false;
    bool resumed = false;
};

ScreenFrame* frameOf(const QWidget* widget)
{
    return qobject_cast<ScreenFrame*>(const_cast<QWidget*>(widget));
}

// Takes the keyboard out of a frame that is leaving the top, so that the stack does not hand it to a
// control of its own choice: the navigator puts it where the screen on top wants it.
void takeKeyboardFrom(QWidget* frame)
{
    QWidget* focused = QApplication::focusWidget();
    if (frame && focused && frame->isAncestorOf(focused))
        focused->clearFocus();
}

} // namespace

Navigator::Navigator(QWidget* parent) : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("navigator"));
}

QCoro::Task<std::optional<QVariant>> Navigator::push(Screen* screen)
{
    _install(screen);
    co_return co_await ScreenClosing(this, screen);
}

void Navigator::replaceAll(Screen* screen)
{
    while (count() > 0) {
        ScreenFrame* frame = frameOf(widget(count() - 1));
        takeKeyboardFrom(frame);
        removeWidget(frame);
        frame->screen()->_drop();
        frame->deleteLater();
    }
    _install(screen);
}

Screen* Navigator::currentScreen() const
{
    const ScreenFrame* frame = frameOf(currentWidget());
    return frame ? frame->screen() : nullptr;
}

int Navigator::depth() const
{
    return count();
}

Navigator* Navigator::of(const QWidget* widget)
{
    for (QWidget* ancestor = widget ? widget->parentWidget() : nullptr; ancestor;
         ancestor = ancestor->parentWidget()) {
        if (auto* navigator = qobject_cast<Navigator*>(ancestor))
            return navigator;
    }
    return nullptr;
}

void Navigator::_install(Screen* screen)
{
    if (ScreenFrame* covered = frameOf(currentWidget())) {
        covered->rememberFocus();
        takeKeyboardFrom(covered);
    }
    auto* frame = new ScreenFrame(screen, this);
    connect(frame, &ScreenFrame::backRequested, screen, [screen] { screen->_finish(std::nullopt); });
    connect(screen, &Screen::closed, this, [this, frame] { _remove(frame); });
    addWidget(frame);
    setCurrentWidget(frame);
    _updateBackControls();
    frame->focusScreen();
    Q_EMIT screenChanged(screen);
}

void Navigator::_remove(ScreenFrame* frame)
{
    if (indexOf(frame) < 0)
        return;
    const bool wasCurrent = currentWidget() == frame;
    if (wasCurrent)
        takeKeyboardFrom(frame);
    removeWidget(frame);
    frame->deleteLater();
    _updateBackControls();
    if (ScreenFrame* uncovered = frameOf(currentWidget()); wasCurrent && uncovered)
        uncovered->restoreFocus();
    Q_EMIT screenChanged(currentScreen());
}

void Navigator::_updateBackControls()
{
    for (int index = 0; index < count(); ++index)
        frameOf(widget(index))->setBackVisible(index > 0);
}

bool isTrue(const std::optional<QVariant>& result)
{
    return result && result->typeId() == QMetaType::Bool && result->toBool();
}
