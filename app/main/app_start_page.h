#pragma once

#include "ui/screen.h"

#include <QCoro/QCoroTask>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>

class API;
class ProgressIndicator;

// The first screen: waits for the stored settings and sends the cashier to registration or, when the
// service accepts the stored credentials, to the main window. Only a refusal of the credentials leads to
// registration; while the service cannot be reached the page says so and tries again by itself.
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
    void _redrawRetry();
    void _afterSettling(QCoro::Task<> (AppStartPage::*step)());
    QCoro::Task<> _checkConfiguration();
    QCoro::Task<> _validateCredentials();
    void _requireRegistration();
    void _waitForService(const QString& failure);
    QCoro::Task<> _navigateToRegisterScreen();
    void _navigateToMainWindow();

    std::shared_ptr<API> api;
    bool loading = true;
    QString status;
    // The display text of the probe's last failure while the service cannot be reached; empty otherwise.
    std::optional<QString> outage;
    bool probing = false;
    // Grows after every failed probe, up to a limit.
    std::chrono::milliseconds retryPause;
    QDeadlineTimer nextTry;
    QTimer retryTimer;
    QTimer countdown;
    QLabel* heading;
    ProgressIndicator* indicator;
    QLabel* statusLabel;
    QLabel* failureLabel;
    QLabel* retryLabel;
    QPushButton* tryAgainButton;
};
