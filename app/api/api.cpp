#include "api/api.h"

#include "api/envelope.h"
#include "api/failure.h"
#include "api/request_encoding.h"
#include "api/service_exchange.h"
#include "platform/storage/credential_store.h"
#include "platform/storage/preferences_store.h"

#include <QCoro/QCoroSignal>
#include <QCryptographicHash>
#include <QPointer>
#include <QRandomGenerator>
#include <array>

namespace {

const QString credentialService = QStringLiteral("TallyGrove");
const QString keyPrefix = QStringLiteral("TallyGrove_");
const QString secretKey = QStringLiteral("TallyGrove_Secret");
const QString schemaKey = QStringLiteral("TallyGrove_Schema");
const QString machineIdKey = QStringLiteral("TallyGrove_machineID");
const QString paymentEnabledKey = QStringLiteral("TallyGrove_paymentEnabled");
const QString posIntegrationKey = QStringLiteral("TallyGrove_posIntegration");
const QString systemDescriptionKey = QStringLiteral("TallyGrove_systemDescription");
const QString integrationCustomerIdKey = QStringLiteral("TallyGrove_IntegrationCustomerID");
const QString integrationBalanceKey = QStringLiteral("TallyGrove_IntegrationBalance");
const QString tillLinkPortKey = QStringLiteral("TallyGrove_tillLinkPort");
const QString journalRetentionDaysKey = QStringLiteral("TallyGrove_journalRetentionDays");

constexpr qsizetype machineSeedBytes = 32;
constexpr int interestingPurchasesLimit = 5;

PreferencesStore& preferences()
{
    return PreferencesStore::instance();
}

QString generateMachineIdentifier()
{
    std::array<quint32, machineSeedBytes / sizeof(quint32)> seed{};
    QRandomGenerator::system()->fillRange(seed.data(), seed.size());
    const QByteArray digest =
        QCryptographicHash::hash(QByteArrayView(reinterpret_cast<const char*>(seed.data()), machineSeedBytes),
                                 QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toHex());
}

QByteArray schemaPath(const char* operationWord, const QString& schema)
{
    return QByteArray(operationWord) + "/xSx:" + encodeVerbatim(schema);
}

QByteArray counterQuery(const QString& secret, const QString& machine)
{
    return "role=desktop;secret=" + encodeVerbatim(secret) + ";machine=" + encodeVerbatim(machine);
}

QCoro::Task<std::optional<Json>> call(ServiceRequest request, Envelope envelope)
{
    const ServiceReply reply = co_await exchange(std::move(request));
    co_return judge(reply.body, reply.status, envelope);
}

// A request that changes nothing on the service (see ServiceRequest::readOnly).
ServiceRequest readOnly(ServiceRequest request)
{
    request.readOnly = true;
    return request;
}

Envelope dataEnvelope(const char* operation, const char* errorMember = "errortext")
{
    return Envelope{QString::fromLatin1(operation), Envelope::Test::DataPresent, errorMember};
}

Envelope errorEnvelope(const char* operation, const char* errorMember)
{
    return Envelope{QString::fromLatin1(operation), Envelope::Test::ErrorAbsent, errorMember};
}

// Puts back a preferences value that a failed multi-step write had already replaced.
void restore(const QString& key, const std::optional<QString>& previous) noexcept
{
    try {
        if (previous)
            preferences().setValue(key, *previous);
        else
            preferences().remove(key);
    } catch (...) {
        // The caller reports the failure that made the restore necessary.
    }
}

// Puts back the keychain's secret that a failed multi-step change had already removed.
QCoro::Task<> restoreSecret(QString previous)
{
    try {
        CredentialStore keychain(credentialService);
        co_await keychain.write(secretKey, previous);
    } catch (...) {
        // The caller reports the failure that made the restore necessary.
    }
}

// Stores both or neither: the schema is put back when the secret cannot be stored. Uses no API
// object, so that it completes even when the object that registered is gone.
QCoro::Task<> storeCredentials(QString schema, QString secret)
{
    const std::optional<QString> previousSchema = preferences().value(schemaKey);
    std::exception_ptr failure;
    try {
        preferences().setValue(schemaKey, schema);
        CredentialStore keychain(credentialService);
        co_await keychain.write(secretKey, secret);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        restore(schemaKey, previousSchema);
        std::rethrow_exception(failure);
    }
}

} // namespace

API::API(QObject* parent) : QObject(parent), serviceEndpoints(Endpoints::fromEnvironment())
{
    _loadSettings();
}

API::~API() = default;

std::shared_ptr<API> API::create()
{
    return std::make_shared<API>();
}

// Resumes only while this object exists: the wait is tied to this object's own signal. Operations
// therefore use `this` after waiting here without checking it again.
QCoro::Task<> API::waitForSettings()
{
    if (settingsLoadFailure && !loadingSettings)
        _loadSettings();
    if (loadingSettings)
        co_await qCoro(this, &API::settingsLoaded);
    if (settingsLoadFailure)
        std::rethrow_exception(settingsLoadFailure);
}

// Reads through objects of its own, so that a move of a legacy secret runs to its end even when this
// object goes away meanwhile.
QCoro::Task<> API::_loadSettings()
{
    QPointer self(this);
    loadingSettings = true;
    const quint64 changesBefore = credentialChanges;
    std::exception_ptr failure;
    QString loadedSecret;
    QString loadedSchema;
    try {
        CredentialStore keychain(credentialService);
        std::optional<QString> stored = co_await keychain.read(secretKey);
        const std::optional<QString> legacy = preferences().value(secretKey);
        if (!stored && legacy) {
            // An earlier installation kept the secret among the preferences: move it.
            if (!legacy->isEmpty())
                co_await keychain.write(secretKey, *legacy);
            stored = legacy;
        }
        // With the secret in the keychain no copy stays in the clear, also none that an interrupted
        // move left behind.
        if (legacy)
            preferences().remove(secretKey);
        loadedSecret = stored.value_or(QString());
        loadedSchema = preferences().value(schemaKey).value_or(QString());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    loadingSettings = false;
    settingsLoadFailure = nullptr;
    if (credentialChanges != changesBefore) {
        // A registration or log-out of this object has set newer values meanwhile.
    } else if (failure) {
        settingsLoadFailure = failure;
    } else {
        secret = loadedSecret;
        schemaValue = loadedSchema;
        if (secret.isEmpty() || schemaValue.isEmpty())
            unconfiguredFlag = true;
    }
    Q_EMIT settingsLoaded();
}

// This object's schema and secret are now the stored ones, whatever a load still running reads.
void API::_credentialsReplaced()
{
    ++credentialChanges;
    settingsLoadFailure = nullptr;
}

QString API::_getString(const QString& name) const
{
    return preferences().value(keyPrefix + name).value_or(QString());
}

void API::_setString(const QString& name, const QString& value)
{
    preferences().setValue(keyPrefix + name, value);
}

// Synchronous from the read to the write, so that concurrent callers in this process cannot both
// generate an identifier.
QString API::_machineIdentifier()
{
    if (cachedMachineID && !cachedMachineID->isEmpty())
        return *cachedMachineID;
    const std::optional<QString> stored = preferences().value(machineIdKey);
    if (stored && !stored->isEmpty()) {
        cachedMachineID = stored;
        return *stored;
    }
    return _storeMachineIdentifier();
}

// Stores the identifier this object holds, or a new one when it holds none.
QString API::_storeMachineIdentifier()
{
    const QString identifier =
        cachedMachineID && !cachedMachineID->isEmpty() ? *cachedMachineID : generateMachineIdentifier();
    preferences().setValue(machineIdKey, identifier);
    cachedMachineID = identifier;
    return identifier;
}

QString API::_machineValue()
{
    const QString registered = preferences().value(machineIdKey).value_or(QStringLiteral("false"));
    return registered == u"false" ? _machineIdentifier() : registered;
}

// Every later request sends the stored identifier as it reads it, so the one sent at registration
// must be stored first: an absent or empty one is replaced before the request.
QString API::_registrationMachineValue()
{
    const std::optional<QString> stored = preferences().value(machineIdKey);
    if (stored && !stored->isEmpty())
        return *stored;
    return _storeMachineIdentifier();
}

QCoro::Task<QString> API::machineID()
{
    co_return _machineIdentifier();
}

QCoro::Task<QString> API::machineIDReg()
{
    co_return preferences().value(machineIdKey).value_or(QStringLiteral("false"));
}

QCoro::Task<> API::setMachineIDReg(QString identifier)
{
    preferences().setValue(machineIdKey, identifier);
    co_return;
}

QCoro::Task<QString> API::paymentEnabled()
{
    co_return preferences().value(paymentEnabledKey).value_or(QStringLiteral("false"));
}

QCoro::Task<> API::setPaymentEnabled(QString value)
{
    preferences().setValue(paymentEnabledKey, value);
    co_return;
}

QCoro::Task<QString> API::posIntegration()
{
    co_return preferences().value(posIntegrationKey).value_or(QStringLiteral("None"));
}

QCoro::Task<> API::setPosIntegration(QString name)
{
    preferences().setValue(posIntegrationKey, name);
    co_return;
}

QCoro::Task<> API::setSystemDescription(QString description)
{
    preferences().setValue(systemDescriptionKey, description);
    co_return;
}

QCoro::Task<QString> API::integrationCustomerID()
{
    co_await waitForSettings();
    co_return preferences().value(integrationCustomerIdKey).value_or(QString());
}

QCoro::Task<> API::setIntegrationCustomerID(QString value)
{
    preferences().setValue(integrationCustomerIdKey, value);
    co_return;
}

QCoro::Task<QString> API::integrationBalance()
{
    co_await waitForSettings();
    co_return preferences().value(integrationBalanceKey).value_or(QString());
}

QCoro::Task<> API::setIntegrationBalance(QString value)
{
    preferences().setValue(integrationBalanceKey, value);
    co_return;
}

QCoro::Task<QString> API::tillLinkPort()
{
    co_await waitForSettings();
    co_return preferences().value(tillLinkPortKey).value_or(QString());
}

QCoro::Task<> API::setTillLinkPort(QString port)
{
    co_await waitForSettings();
    preferences().setValue(tillLinkPortKey, port);
}

QCoro::Task<QString> API::journalRetentionDays()
{
    co_return preferences().value(journalRetentionDaysKey).value_or(QStringLiteral("90"));
}

QCoro::Task<> API::setJournalRetentionDays(QString days)
{
    preferences().setValue(journalRetentionDaysKey, days);
    co_return;
}

QCoro::Task<QString> API::selectedPrinterId()
{
    co_return _getString(QStringLiteral("selectedPrinterId"));
}

QCoro::Task<QString> API::selectedPrinterType()
{
    co_return _getString(QStringLiteral("selectedPrinterType"));
}

QCoro::Task<> API::setSelectedPrinter(QString printerId, QString printerType)
{
    _setString(QStringLiteral("selectedPrinterId"), printerId);
    _setString(QStringLiteral("selectedPrinterType"), printerType);
    co_return;
}

// All or nothing: the secret leaves the keychain first, and when a later step fails, what was
// removed is put back before the failure is raised.
QCoro::Task<> API::logout()
{
    QPointer self(this);
    const std::optional<QString> previousSchema = preferences().value(schemaKey);
    const std::optional<QString> legacySecret = preferences().value(secretKey);
    CredentialStore keychain(credentialService);
    const std::optional<QString> previousSecret = co_await keychain.read(secretKey);
    co_await keychain.remove(secretKey);
    std::exception_ptr failure;
    try {
        preferences().remove(schemaKey);
        if (legacySecret)
            preferences().remove(secretKey);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        restore(schemaKey, previousSchema);
        restore(secretKey, legacySecret);
        if (previousSecret)
            co_await restoreSecret(*previousSecret);
        std::rethrow_exception(failure);
    }
    if (!self)
        co_return;
    schemaValue.clear();
    secret.clear();
    unconfiguredFlag = true;
    _credentialsReplaced();
}

void API::prepareConnections(int count) const
{
    ::prepareConnections(serviceEndpoints, count);
}

ServiceRequest API::_request(QByteArray operationPath, std::optional<QByteArray> form) const
{
    return ServiceRequest{serviceEndpoints, std::move(operationPath), std::move(form)};
}

ServiceRequest API::_counterRequest(const char* operationWord, const QString& identifier,
                                    const QByteArray& extraSegment)
{
    const QString machine = _machineValue();
    return _request(schemaPath(operationWord, schemaValue) + "/id:" + encodeUriComponent(identifier) +
                    extraSegment + '?' + counterQuery(secret, machine));
}

QCoro::Task<std::optional<Json>> API::customer(QString customerId)
{
    co_await waitForSettings();
    const Envelope envelope = dataEnvelope("customer");
    const std::optional<Json> data =
        co_await call(readOnly(_counterRequest("customer", customerId)), envelope);
    co_return optionalMember(objectData(data, envelope.operation), "customer", &Json::is_object,
                             envelope.operation);
}

QCoro::Task<std::optional<Json>> API::searchCustomer(QString text)
{
    co_await waitForSettings();
    const Envelope envelope = dataEnvelope("searchcustomer");
    const QString machine = _machineValue();
    ServiceRequest request =
        readOnly(_request(schemaPath("searchcustomer", schemaValue) + "?search=" + encodeUriComponent(text) +
                          ';' + counterQuery(secret, machine)));
    const std::optional<Json> data = co_await call(std::move(request), envelope);
    co_return optionalMember(objectData(data, envelope.operation), "accounts", &Json::is_array,
                             envelope.operation);
}

QCoro::Task<qint64> API::points(QString accountId)
{
    co_await waitForSettings();
    if (accountId.isEmpty())
        co_return 0;
    const Envelope envelope = dataEnvelope("customerpoints");
    const std::optional<Json> data =
        co_await call(readOnly(_counterRequest("customerpoints", accountId)), envelope);
    const Json& object = objectData(data, envelope.operation);
    const auto member = object.find("points");
    if (member == object.end() || member->is_null())
        co_return 0;
    const std::optional<qint64> value = wholeNumber(*member);
    if (!value)
        throwMalformed(envelope.operation, QStringLiteral("\"data\".\"points\" is not a whole number"));
    co_return *value;
}

QCoro::Task<std::optional<Json>> API::redeemable(QString accountId)
{
    co_await waitForSettings();
    const Envelope envelope = dataEnvelope("redeemable");
    const std::optional<Json> data =
        co_await call(readOnly(_counterRequest("redeemable", accountId)), envelope);
    co_return optionalMember(objectData(data, envelope.operation), "rewards", &Json::is_array,
                             envelope.operation);
}

QCoro::Task<Json> API::rewards()
{
    co_await waitForSettings();
    const Envelope envelope = dataEnvelope("reward", "message");
    const std::optional<Json> data =
        co_await call(readOnly(_request(schemaPath("reward", schemaValue))), envelope);
    if (!data->is_array())
        throwMalformed(envelope.operation, QStringLiteral("\"data\" is not a list"));
    co_return *data;
}

QCoro::Task<std::optional<Json>> API::interestingPurchases(QString accountId)
{
    co_await waitForSettings();
    const Envelope envelope = dataEnvelope("interestingpurchases");
    const QByteArray limit = "/limit:" + encodeVerbatim(QString::number(interestingPurchasesLimit));
    const std::optional<Json> data =
        co_await call(readOnly(_counterRequest("interestingpurchases", accountId, limit)), envelope);
    co_return optionalMember(objectData(data, envelope.operation), "purchases", &Json::is_array,
                             envelope.operation);
}

QCoro::Task<> API::adjustPoints(QString accountId, qint64 points, QString reason)
{
    co_await waitForSettings();
    const FormFields fields{{QStringLiteral("points"), QString::number(points)},
                            {QStringLiteral("reason"), reason},
                            {QStringLiteral("role"), QStringLiteral("desktop")},
                            {QStringLiteral("secret"), secret},
                            {QStringLiteral("accountid"), accountId},
                            {QStringLiteral("machine"), _machineValue()}};
    co_await call(_request(schemaPath("adjustpoints", schemaValue), formBody(fields)),
                  errorEnvelope("adjustpoints", "errortext"));
}

QCoro::Task<> API::markRedeemed(QString messageId)
{
    co_await waitForSettings();
    co_await call(_counterRequest("markredeemed", messageId), dataEnvelope("markredeemed"));
}

QCoro::Task<Json> API::enroll(QString customerId)
{
    co_await waitForSettings();
    const Envelope envelope = dataEnvelope("enroll");
    const std::optional<Json> data = co_await call(_counterRequest("enroll", customerId), envelope);
    const std::optional<Json> enrollment =
        optionalMember(objectData(data, envelope.operation), "enroll", &Json::is_object, envelope.operation);
    if (!enrollment)
        throwMalformed(envelope.operation, QStringLiteral("\"data\".\"enroll\" is missing"));
    co_return *enrollment;
}

QCoro::Task<QString> API::appName()
{
    co_await waitForSettings();
    const Envelope envelope = dataEnvelope("appname");
    const std::optional<Json> data =
        co_await call(readOnly(_request(schemaPath("appname", schemaValue))), envelope);
    co_return optionalText(objectData(data, envelope.operation), "app_name", envelope.operation)
        .value_or(QString());
}

// Needs none of the stored settings, so that a workstation whose settings could not be loaded can
// still be paired.
QCoro::Task<bool> API::registerDesktop(QString description, QString userName, QString password)
{
    QPointer self(this);
    const Envelope envelope = errorEnvelope("registerdesktop", "message");
    const FormFields fields{{QStringLiteral("description"), description},
                            {QStringLiteral("machineid"), _registrationMachineValue()},
                            {QStringLiteral("role"), QStringLiteral("dashboard")},
                            {QStringLiteral("dashusername"), userName},
                            {QStringLiteral("dashAuthKey"), password}};
    const std::optional<Json> data = co_await call(_request("registerdesktop", formBody(fields)), envelope);
    const Json& object = objectData(data, envelope.operation);
    const QString newSchema = optionalText(object, "schema", envelope.operation).value_or(QString());
    const QString newSecret = optionalText(object, "secret", envelope.operation).value_or(QString());
    if (newSchema.isEmpty() || newSecret.isEmpty()) {
        if (self)
            unconfiguredFlag = true;
        co_return false;
    }
    co_await storeCredentials(newSchema, newSecret);
    if (!self)
        co_return true;
    schemaValue = newSchema;
    secret = newSecret;
    unconfiguredFlag = false;
    _credentialsReplaced();
    co_return true;
}

QCoro::Task<QStringList> API::integrations()
{
    const Envelope envelope = dataEnvelope("integrations");
    const std::optional<Json> data = co_await call(readOnly(_request("integrations")), envelope);
    QStringList systems;
    if (!data->is_object())
        co_return systems;
    const auto listed = data->find("systems");
    if (listed == data->end() || !listed->is_array())
        co_return systems;
    for (const Json& system : *listed) {
        if (!system.is_string())
            throwMalformed(envelope.operation,
                           QStringLiteral("\"data\".\"systems\" holds a value that is not a text"));
        systems.append(*textForm(system));
    }
    co_return systems;
}

QCoro::Task<std::vector<std::pair<QString, QString>>> API::integrationPaths(QString systemName)
{
    const Envelope envelope = dataEnvelope("integrations/system");
    const std::optional<Json> data =
        co_await call(readOnly(_request("integrations/system:" + encodeVerbatim(systemName))), envelope);
    std::vector<std::pair<QString, QString>> paths;
    for (const auto& [name, value] : objectData(data, envelope.operation).items())
        paths.emplace_back(QString::fromStdString(name), textForm(value).value_or(QStringLiteral("null")));
    co_return paths;
}
