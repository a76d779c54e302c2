#pragma once

#include "support/temporary_preferences.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// The local rewards service in a process of its own, on a fresh database in a temporary directory, and
// a workstation registered with it: every API object made from now on talks to it with the stored
// registration.
class RewardsSandbox final
{
    Q_DISABLE_COPY_MOVE(RewardsSandbox)

public:
    // Starts the service and registers the workstation; throws std::runtime_error when either fails.
    RewardsSandbox();
    ~RewardsSandbox();

    const QString& dashboardEmail() const { return email; }
    const QString& dashboardPassword() const { return password; }

    // Registers the workstation again (after a logout removed the registration).
    void registerWorkstation();

private:
    void _start();

    QTemporaryDir directory;
    QProcess service;
    TemporaryPreferences preferences;
    QString email;
    QString password;
};
