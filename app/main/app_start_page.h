#pragma once

#include "ui/screen.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <memory>

class API;
class ProgressIndicator;

// The first screen: waits for the stored settings and sends the cashier to registration or, when the
// service accepts the stored credentials, to the main window. It has no controls of its own.
class AppStartPage final : public Screen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppStartPage)

public:
    explicit AppStartPage(QWidget* parent = nullptr);

    bool isLoading() const { return loading; }
    const QString& statusText() const { return status; }

private:
    void _redraw();
    QCoro::Task<> _checkConfiguration();
    QCoro::Task<> _navigateToRegisterScreen();
    void _navigateToMainWindow();

    std::shared_ptr<API> api;
    bool loading = true;
    QString status;
    QLabel* heading;
    ProgressIndicator* indicator;
    QLabel* statusLabel;
};
