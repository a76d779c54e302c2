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

class CredentialStore;
struct ServiceRequest;

// The client of the rewards service and the owner of the workstation's local settings. Several
// objects exist at once; they share the process-wide preferences store. Every operation first waits
// for this object's settings load. Coroutine arguments are taken by value: callers may not outlive
// them. Keep API objects in a std::shared_ptr while an operation runs.
class API final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(API)

public:
    explicit API(QObject* parent = nullptr);
    ~API() override;

    static std::shared_ptr<API> create();

    // Completes once the settings load started at construction has ended; rethrows its failure.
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
    QCoro::Task<> setIntegrationCustomerID(QString value);
    QCoro::Task<> setIntegrationBalance(QString value);
    QCoro::Task<QString> selectedPrinterId();
    QCoro::Task<QString> selectedPrinterType();
    QCoro::Task<> setSelectedPrinter(QString printerId, QString printerType);
    QCoro::Task<> logout();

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

Q_SIGNALS:
    void settingsLoaded();

private:
    QCoro::Task<> _loadSettings();
    QString _getString(const QString& name) const;
    void _setString(const QString& name, const QString& value);
    QString _machineIdentifier();
    QString _machineValue();
    QCoro::Task<> _storeCredentials(QString newSchema, QString newSecret);
    ServiceRequest _request(QByteArray operationPath, std::optional<QByteArray> form = std::nullopt) const;
    ServiceRequest _counterRequest(const char* operationWord, const QString& identifier,
                                   const QByteArray& extraSegment = {});

    Endpoints serviceEndpoints;
    std::unique_ptr<CredentialStore> credentials;
    QString secret;
    std::optional<QString> cachedMachineID;
    bool unconfiguredFlag = false;
    QString schemaValue;
    bool settingsLoadDone = false;
    std::exception_ptr settingsLoadFailure;
};
