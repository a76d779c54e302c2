#pragma once

#include "screens/configure/configure_screen.h"
#include "support/screen_host.h"
#include "ui/navigator.h"

#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

class API;
class QComboBox;

// The configuration screen opened the way the main window opens it: pushed over another screen in a
// shown window, with its opener waiting for the value it closes with.
class OpenedScreen final
{
    Q_DISABLE_COPY_MOVE(OpenedScreen)

public:
    explicit OpenedScreen(std::shared_ptr<API> api);

    // Null once the navigator has deleted the closed screen.
    ConfigureScreen* screen() const { return configure.data(); }

    template <typename Widget>
    Widget* find(const char* name) const
    {
        return configure ? configure->findChild<Widget*>(QString::fromLatin1(name)) : nullptr;
    }

    // The form is shown, not the progress indicator.
    bool formShown() const;
    bool progressShown() const;
    // The text of the message bar while it is shown; empty otherwise.
    QString message() const;

    bool closed() const { return outcome->closed; }
    const std::optional<QVariant>& result() const { return outcome->result; }

    // Chooses entry `index` of `list` as a user does: opens the list and confirms the entry.
    static void choose(QComboBox* list, int index);
    static QStringList entries(const QComboBox* list);

    void pressBack() const;

    Navigator navigator;

private:
    QPointer<ConfigureScreen> configure;
    std::shared_ptr<ScreenOutcome> outcome;
};
