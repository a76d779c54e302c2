#pragma once

#include "ui/navigator.h"
#include "ui/screen.h"

#include <QVariant>
#include <memory>
#include <optional>

// What a screen pushed with openScreen closed with, once it has closed; or that it went without closing.
struct ScreenOutcome
{
    bool closed = false;
    bool dropped = false;
    std::optional<QVariant> result;
};

// Pushes `screen` on `navigator` the way an opener does and keeps what it closes with.
std::shared_ptr<ScreenOutcome> openScreen(Navigator& navigator, Screen* screen);

// A shown navigator to open screens in the way the application opens them.
class ScreenHost final
{
    Q_DISABLE_COPY_MOVE(ScreenHost)

public:
    explicit ScreenHost(QSize size = QSize(480, 640));

    // Pushes `screen` over whatever is shown; the host's navigator owns it.
    void open(Screen* screen);
    // Shows a plain screen alone, so that the next one opened has a back control.
    void openBase(const QString& title = QStringLiteral("Base"));

    bool closed() const { return outcome->closed; }
    const std::optional<QVariant>& result() const { return outcome->result; }

    // The back control in the title bar of the screen on top.
    QWidget* backButton() const;

    // The control named `name` on the screen on top; the suite stops at once when there is none.
    template <typename T>
    T* control(const char* name) const
    {
        T* widget = navigator.currentScreen()->findChild<T*>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no control named %s", name);
        return widget;
    }

    Navigator navigator;

private:
    std::shared_ptr<ScreenOutcome> outcome = std::make_shared<ScreenOutcome>();
};
