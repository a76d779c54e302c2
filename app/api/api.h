#pragma once

#include "api/endpoints.h"
#include "api/json.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct ServiceRequest;

// The client of the rewards service and the owner of the workstation's local settings. Several
// objects exist at once; they share the process-wide preferences store. The operations that send the
// stored schema or secret first wait for this object's settings load; the others need only the
// preferences store, or nothing stored at all, and do not depend on that load. Coroutine arguments
// are taken by value: callers may not outlive them. Keep API objects in a std::shared_ptr while an
// operation runs.
class API final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(API)

public:
    explicit API(QObject* parent = nullptr);
    ~API() override;

    static std::shared_ptr<API> create();

    // Completes once the stored schema and secret are loaded: waits for the load started at
    // construction, or, when the last load failed, loads them again, and rethrows that load's failure.
    QCoro::Task<> waitForSettings();

    // Valid after waitForSettings().
    bool unconfigured() const { return unconfiguredFlag; }
    const QString& schema() const { return schemaValue; }

    // Local settings.
    QCoro::Task<QString> machineID();
    QCoro::Task<QString> machineIDReg();
    QCoro::Task<> setMachineIDReg(QString identifier);
    QCoro::Task<QString> paymentEnabled();
    QCoro::Task<> setPaymentEnabled(QString value);
    QCoro::Task<QString> posIntegration();
    QCoro::Task<> setPosIntegration(QString name);
    QCoro::Task<> setSystemDescription(QString description);
    QCoro::Task<QString> integrationCustomerID();
    QCoro::Task<> setIntegrationCustomerID(QString value);
    QCoro::Task<QString> integrationBalance();
    QCoro::Task<> setIntegrationBalance(QString value);
    // The port of the till link, as text; empty when never set.
    QCoro::Task<QString> tillLinkPort();
    QCoro::Task<> setTillLinkPort(QString port);
    // How many days the activity journal keeps its entries, as text; "90" when never set.
    QCoro::Task<QString> journalRetentionDays();
    QCoro::Task<> setJournalRetentionDays(QString days);
    QCoro::Task<QString> selectedPrinterId();
    QCoro::Task<QString> selectedPrinterType();
    QCoro::Task<> setSelectedPrinter(QString printerId, QString printerType);
    QCoro::Task<> logout();
    // The interface language chosen for this workstation: a language code, "pseudo", or empty to follow
    // the system. Needs only the preferences store, and is read before any screen is built.
    static QString language();
    static void setLanguage(const QString& language);

    // Customer and reward operations.
    QCoro::Task<std::optional<Json>> customer(QString customerId);
    QCoro::Task<std::optional<Json>> searchCustomer(QString text);
    QCoro::Task<qint64> points(QString accountId);
    QCoro::Task<std::optional<Json>> redeemable(QString accountId);
    QCoro::Task<Json> rewards();
    QCoro::Task<std::optional<Json>> interestingPurchases(QString accountId);
    QCoro::Task<> adjustPoints(QString accountId, qint64 points, QString reason);
    QCoro::Task<> markRedeemed(QString messageId);
    QCoro::Task<Json> enroll(QString customerId);
    QCoro::Task<QString> appName();

    // Registration and the integration catalogue. ("register" is a C++ keyword.)
    QCoro::Task<bool> registerDesktop(QString description, QString userName, QString password);
    QCoro::Task<QStringList> integrations();
    QCoro::Task<std::vector<std::pair<QString, QString>>> integrationPaths(QString systemName);

    const Endpoints& endpoints() const { return serviceEndpoints; }

    // Opens connections to the service ahead of `count` requests that are about to go out together,
    // so that they need not wait for handshakes one after another.
    void prepareConnections(int count) const;

Q_SIGNALS:
    void settingsLoaded();

private:
    QCoro::Task<> _loadSettings();
    void _credentialsReplaced();
    QString _getString(const QString& name) const;
    void _setString(const QString& name, const QString& value);
    QString _machineIdentifier();
    QString _storeMachineIdentifier();
    QString _machineValue();
    QString _registrationMachineValue();
    ServiceRequest _request(QByteArray operationPath, std::optional<QByteArray> form = std::nullopt) const;
    ServiceRequest _counterRequest(const char* operationWord, const QString& identifier,
                                   const QByteArray& extraSegment = {});

    Endpoints serviceEndpoints;
    QString secret;
    std::optional<QString> cachedMachineID;
    bool unconfiguredFlag = false;
    QString schemaValue;
    bool loadingSettings = false;
    std::exception_ptr settingsLoadFailure;
    // Counts the registrations and log-outs of this object: a load that began before one of them
    // read values that are no longer the stored ones.
    quint64 credentialChanges = 0;
};
