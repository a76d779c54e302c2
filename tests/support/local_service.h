#pragma once

#include "sandbox/database_reader.h"
#include "sandbox/sandbox_process.h"
#include "support/account_holder.h"
#include "support/temporary_preferences.h"

#include <QSslConfiguration>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <chrono>
#include <memory>

// The local rewards service on a fresh database, with the process-wide preferences store on a file of
// its own and (unless asked not to) this workstation registered with it: every API object made from
// now on talks to it. A test switches faults on and off per operation by rewriting the service's fault
// file (sandbox/fault_plan.h), stops the service and starts it again where it was (same data, same
// port), reads its database, and writes to it what a test needs that no request makes.
class LocalService final
{
    Q_DISABLE_COPY_MOVE(LocalService)

public:
    enum class Pairing
    {
        Registered,
        Unregistered,
    };

    // How long the client waits for one request: the usual limit, or a short one, for suites whose
    // "slow" faults must outlast it without making them slow.
    enum class RequestLimit
    {
        Usual,
        Short,
    };

    // The short time limit, and how late a "slow" fault answers by default: well past it.
    static constexpr std::chrono::milliseconds shortRequestLimit{2500};
    static constexpr std::chrono::milliseconds slowReply{6000};

    // Starts the service and registers the workstation; throws std::runtime_error when either fails.
    explicit LocalService(Pairing pairing = Pairing::Registered, RequestLimit limit = RequestLimit::Usual);
    ~LocalService();

    void stop();
    void start();
    // Points every API object made from now on at the service again (after a relay in front of it, say).
    void pointClientHere() const;

    // Switches `mode` on for the service's operation `word` ("adjustpoints", ...), and every other off.
    // A "slow" reply comes after `delay`.
    void switchOn(const QString& word, const QString& mode, std::chrono::milliseconds delay = slowReply);
    void switchOff();
    // How many requests for the operation `word` have met a fault since the service was made.
    int faultedRequests(const QString& word) const;

    // A value from the service's database, read while it runs or while it is stopped; an invalid value
    // when there is no row.
    QVariant query(const QString& sql, const QVariantList& values = {}) const;
    // The customer's balance and account identifier as the service holds them.
    qint64 balance(const QString& customerId) const;
    QString accountId(const QString& customerId) const;
    // The customer's account and name as the service holds them; throws std::runtime_error when it
    // holds no account for the customer.
    AccountHolder holder(const QString& customerId) const;
    // How many entries of the service's ledger carry `reason`.
    qint64 ledgerCount(const QString& reason) const;
    // Adds a reward that the customer can redeem now and returns its message identifier.
    QString grantReward(const QString& customerId, const QString& title, int points);
    // Adds a customer of the demo merchant without a rewards account.
    void addCustomer(const QString& customerId, const QString& firstname, const QString& lastname);

    // The INI file of the process-wide preferences store.
    QString preferencesFile() const { return preferences.path(); }
    const QString& dashboardEmail() const { return email; }
    const QString& dashboardPassword() const { return password; }

    // For a relay in front of the service (support/gated_relay.h): where it listens, the service's own
    // certificate and key to show the client, and a configuration that trusts the service.
    quint16 port() const { return servicePort; }
    QSslConfiguration serverTls() const;
    QSslConfiguration clientTls() const { return service->clientTls(); }

private:
    void _writeFaults(const QByteArray& content);
    void _write(const QString& sql, const QVariantList& values);

    QTemporaryDir directory;
    TemporaryPreferences preferences;
    const RequestLimit limit;
    std::unique_ptr<SandboxProcess> service;
    std::unique_ptr<DatabaseReader> reader;
    quint16 servicePort = 0;
    QString email;
    QString password;
    QString writer; // the name of the connection that writes to the service's database
    int grants = 0;
};
