#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStackedWidget>
#include <QVariant>
#include <optional>

class Screen;
class ScreenFrame;

// Ends the flow that awaits a screen which went without closing: the navigator dropped it (replaceAll) or
// it was destroyed with the window. Not a std::exception, so that handlers of failures do not report it.
class ScreenDropped final
{
};

// Full-window navigation: screens stack one over another, each inside a frame with a title bar whose
// back control is shown only when a screen lies beneath. The opener awaits the value the pushed
// screen closes with.
class Navigator final : public QStackedWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Navigator)

public:
    explicit Navigator(QWidget* parent = nullptr);

    // Shows `screen` (the navigator takes ownership) over the current one and completes when it
    // closes: with its value, or with no value when left by the back control. The screen is deleted
    // afterwards. If the screen goes without closing, the task ends with ScreenDropped.
    QCoro::Task<std::optional<QVariant>> push(Screen* screen);

    // Removes every screen and shows `screen` alone, without a back control.
    void replaceAll(Screen* screen);

    Screen* currentScreen() const;
    int depth() const;

    // The navigator that holds `widget`, walking up its parents; nullptr when there is none.
    static Navigator* of(const QWidget* widget);

Q_SIGNALS:
    void screenChanged(Screen* current);

private:
    void _install(Screen* screen);
    void _remove(ScreenFrame* frame);
    void _updateBackControls();
};

// True when a screen's result is exactly the boolean true.
bool isTrue(const std::optional<QVariant>& result);
