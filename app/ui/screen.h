#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>
#include <optional>

class Navigator;

// One full-window screen. It owns its state and redraws from it; the navigator frames it with a title
// bar and a back control. A screen ends by closeWith(value); leaving it by the back control ends it
// with no value.
class Screen : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Screen)

public:
    explicit Screen(QString title, QWidget* parent = nullptr);

    const QString& title() const { return screenTitle; }
    // For a screen that retranslates its title on QEvent::LanguageChange.
    void setTitle(const QString& title);

    // The navigator that shows this screen, or nullptr before it is pushed.
    Navigator* navigator() const;

    // Widgets placed at the right end of this screen's title bar (for example a progress indicator).
    virtual QList<QWidget*> titleBarWidgets() { return {}; }
    // A widget placed at the left end of the title bar, before the title (for example a menu button).
    virtual QWidget* titleBarLeading() { return nullptr; }
    // The control the keyboard starts in when the screen opens, and goes back to when the screen is
    // uncovered and the control that had the keyboard is no longer there.
    virtual QWidget* initialFocus() { return nullptr; }

    // Ends the screen with `value`; the opener's push() returns it. Ignored after the first call.
    void closeWith(QVariant value);

    // True until the screen closes or the navigator drops it. Asynchronous flows test it before they
    // redraw, show a message or close.
    bool isOpen() const { return !finished; }

Q_SIGNALS:
    void closed(std::optional<QVariant> result);
    void titleChanged();

private:
    friend class Navigator;
    void _finish(std::optional<QVariant> result);
    void _drop();

    QString screenTitle;
    bool finished = false;
};
