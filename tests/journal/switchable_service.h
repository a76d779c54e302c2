#pragma once

#include "sandbox/database_reader.h"
#include "sandbox/sandbox_process.h"
#include "support/temporary_preferences.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <chrono>
#include <memory>

// The local rewards service on a fresh database, which a test stops and starts again where it was (same
// data, same port), with faults switched on per operation through its fault file (sandbox/fault_plan.h),
// and this workstation registered with it: every API object made from now on talks to it.
class SwitchableService final
{
    Q_DISABLE_COPY_MOVE(SwitchableService)

public:
    // Starts the service and registers the workstation; throws std::runtime_error when either fails.
    SwitchableService();
    ~SwitchableService();

    void stop();
    void start();

    // Switches `mode` on for the operation `word` ("adjustpoints", ...), and every other off.
    void switchOn(const QString& word, const QString& mode, std::chrono::milliseconds delay);
    void switchOff();
    // How many requests for the operation `word` have met a fault since the service was made.
    int faultedRequests(const QString& word) const;

    // A value from the service's database, read while it runs or while it is stopped.
    QVariant query(const QString& sql, const QVariantList& values = {}) const;

private:
    void _writeFaults(const QByteArray& content);

    QTemporaryDir directory;
    TemporaryPreferences preferences;
    std::unique_ptr<SandboxProcess> service;
    std::unique_ptr<DatabaseReader> reader;
    quint16 port = 0;
};
