#pragma once

#include "sandbox/database_reader.h"
#include "sandbox/sandbox_process.h"
#include "support/temporary_preferences.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <chrono>
#include <memory>

// The local rewards service on a fresh database, started with a fault file that a test rewrites to
// switch faults on and off per operation (sandbox/fault_plan.h), and (unless asked not to) this
// workstation registered with it: every API object made from now on talks to it, with a short request
// time limit.
class FaultyService final
{
    Q_DISABLE_COPY_MOVE(FaultyService)

public:
    // The client's time limit for one request, and how late a "slow" fault answers: well past it.
    static constexpr std::chrono::milliseconds requestLimit{2500};
    static constexpr std::chrono::milliseconds slowReply{6000};

    enum class Pairing
    {
        Registered,
        Unregistered,
    };

    // Starts the service and registers the workstation; throws std::runtime_error when either fails.
    explicit FaultyService(Pairing pairing = Pairing::Registered);
    ~FaultyService();

    // Switches `mode` on for the service's operation `word` ("adjustpoints", ...), and every other off.
    // A "slow" reply comes after `delay`, by default well past the time limit.
    void switchOn(const QString& word, const QString& mode, std::chrono::milliseconds delay = slowReply);
    void switchOff();
    // How many requests for the operation `word` have met a fault since the service started.
    int faultedRequests(const QString& word) const;

    // A value from the service's database; an invalid value when there is no row.
    QVariant query(const QString& sql, const QVariantList& values = {}) const;
    // The customer's balance and account identifier as the service holds them.
    qint64 balance(const QString& customerId) const;
    QString accountId(const QString& customerId) const;
    // Adds a reward that the customer can redeem now and returns its message identifier.
    QString grantReward(const QString& customerId, const QString& title, int points);
    // Adds a customer of the demo merchant without a rewards account.
    void addCustomer(const QString& customerId, const QString& firstname, const QString& lastname);

    // The INI file of the process-wide preferences store.
    QString preferencesFile() const { return preferences.path(); }
    const QString& dashboardEmail() const { return email; }
    const QString& dashboardPassword() const { return password; }

private:
    void _write(const QString& sql, const QVariantList& values);

    QTemporaryDir directory;
    TemporaryPreferences preferences;
    std::unique_ptr<SandboxProcess> service;
    std::unique_ptr<DatabaseReader> reader;
    QString email;
    QString password;
    QString writer;
    int grants = 0;
};
