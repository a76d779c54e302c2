#pragma once

#include "ui/navigator.h"

#include <QVariant>
#include <memory>
#include <optional>

class Screen;

// Shows screens in a navigator the way the application opens them, and keeps the value each one
// closes with.
class ScreenHost final
{
    Q_DISABLE_COPY_MOVE(ScreenHost)

public:
    struct Closing
    {
        bool done = false;
        std::optional<QVariant> result;
    };

    ScreenHost();

    // Pushes `screen` over whatever is shown; the host's navigator owns it.
    void open(Screen* screen);
    // Opens a plain screen underneath, so that the next one has a back control.
    void openBase();

    bool closed() const { return closing->done; }
    const std::optional<QVariant>& result() const { return closing->result; }

    Navigator navigator;

private:
    std::shared_ptr<Closing> closing = std::make_shared<Closing>();
};
