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
    const Json reply = co_await exchange(std::move(request));
    co_return judge(reply, envelope);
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

} // namespace

API::API(QObject* parent)
    : QObject(parent), serviceEndpoints(Endpoints::fromEnvironment()),
      credentials(std::make_unique<CredentialStore>(credentialService))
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
    if (!settingsLoadDone)
        co_await qCoro(this, &API::settingsLoaded);
    if (settingsLoadFailure)
        std::rethrow_exception(settingsLoadFailure);
}

QCoro::Task<> API::_loadSettings()
{
    QPointer self(this);
    std::exception_ptr failure;
    QString loadedSecret;
    QString loadedSchema;
    try {
        const std::optional<QString> stored = co_await credentials->read(secretKey);
        if (!self)
            co_return;
        if (stored) {
            loadedSecret = *stored;
        } else if (const std::optional<QString> legacy = preferences().value(secretKey)) {
            // An earlier installation kept the secret among the preferences: move it.
            if (!legacy->isEmpty())
                co_await credentials->write(secretKey, *legacy);
            if (!self)
                co_return;
            preferences().remove(secretKey);
            loadedSecret = *legacy;
        }
        loadedSchema = preferences().value(schemaKey).value_or(QString());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (!failure) {
        secret = loadedSecret;
        schemaValue = loadedSchema;
        if (secret.isEmpty() || schemaValue.isEmpty())
            unconfiguredFlag = true;
    }
    settingsLoadFailure = failure;
    settingsLoadDone = true;
    Q_EMIT settingsLoaded();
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
    const QString generated = generateMachineIdentifier();
    cachedMachineID = generated;
    preferences().setValue(machineIdKey, generated);
    return generated;
}

QString API::_machineValue()
{
    const QString registered = preferences().value(machineIdKey).value_or(QStringLiteral("false"));
    return registered == u"false" ? _machineIdentifier() : registered;
}

QCoro::Task<QString> API::machineID()
{
    co_await waitForSettings();
    co_return _machineIdentifier();
}

QCoro::Task<QString> API::machineIDReg()
{
    co_await waitForSettings();
    co_return preferences().value(machineIdKey).value_or(QStringLiteral("false"));
}

QCoro::Task<> API::setMachineIDReg(QString identifier)
{
    co_await waitForSettings();
    preferences().setValue(machineIdKey, identifier);
}

QCoro::Task<QString> API::paymentEnabled()
{
    co_await waitForSettings();
    co_return preferences().value(paymentEnabledKey).value_or(QStringLiteral("false"));
}

QCoro::Task<> API::setPaymentEnabled(QString value)
{
    co_await waitForSettings();
    preferences().setValue(paymentEnabledKey, value);
}

QCoro::Task<QString> API::posIntegration()
{
    co_await waitForSettings();
    co_return preferences().value(posIntegrationKey).value_or(QStringLiteral("None"));
}

QCoro::Task<> API::setPosIntegration(QString name)
{
    co_await waitForSettings();
    preferences().setValue(posIntegrationKey, name);
}

QCoro::Task<> API::setSystemDescription(QString description)
{
    co_await waitForSettings();
    preferences().setValue(systemDescriptionKey, description);
}

QCoro::Task<> API::setIntegrationCustomerID(QString value)
{
    co_await waitForSettings();
    preferences().setValue(integrationCustomerIdKey, value);
}

QCoro::Task<> API::setIntegrationBalance(QString value)
{
    co_await waitForSettings();
    preferences().setValue(integrationBalanceKey, value);
}

QCoro::Task<QString> API::selectedPrinterId()
{
    co_await waitForSettings();
    co_return _getString(QStringLiteral("selectedPrinterId"));
}

QCoro::Task<QString> API::selectedPrinterType()
{
    co_await waitForSettings();
    co_return _getString(QStringLiteral("selectedPrinterType"));
}

QCoro::Task<> API::setSelectedPrinter(QString printerId, QString printerType)
{
    co_await waitForSettings();
    _setString(QStringLiteral("selectedPrinterId"), printerId);
    _setString(QStringLiteral("selectedPrinterType"), printerType);
}

QCoro::Task<> API::logout()
{
    co_await waitForSettings();
    QPointer self(this);
    preferences().remove(schemaKey);
    co_await credentials->remove(secretKey);
    preferences().remove(secretKey);
    if (!self)
        co_return;
    schemaValue.clear();
    secret.clear();
    unconfiguredFlag = true;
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
    const std::optional<Json> data = co_await call(_counterRequest("customer", customerId), envelope);
    co_return optionalMember(objectData(data, envelope.operation), "customer", &Json::is_object,
                             envelope.operation);
}

QCoro::Task<std::optional<Json>> API::searchCustomer(QString text)
{
    co_await waitForSettings();
    const Envelope envelope = dataEnvelope("searchcustomer");
    const QString machine = _machineValue();
    ServiceRequest request =
        _request(schemaPath("searchcustomer", schemaValue) + "?search=" + encodeUriComponent(text) + ';' +
                 counterQuery(secret, machine));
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
    const std::optional<Json> data = co_await call(_counterRequest("customerpoints", accountId), envelope);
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
    const std::optional<Json> data = co_await call(_counterRequest("redeemable", accountId), envelope);
    co_return optionalMember(objectData(data, envelope.operation), "rewards", &Json::is_array,
                             envelope.operation);
}

QCoro::Task<Json> API::rewards()
{
    co_await waitForSettings();
    const Envelope envelope = dataEnvelope("reward", "message");
    const std::optional<Json> data = co_await call(_request(schemaPath("reward", schemaValue)), envelope);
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
        co_await call(_counterRequest("interestingpurchases", accountId, limit), envelope);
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
    const std::optional<Json> enrolment =
        optionalMember(objectData(data, envelope.operation), "enroll", &Json::is_object, envelope.operation);
    if (!enrolment)
        throwMalformed(envelope.operation, QStringLiteral("\"data\".\"enroll\" is missing"));
    co_return *enrolment;
}

QCoro::Task<QString> API::appName()
{
    co_await waitForSettings();
    const Envelope envelope = dataEnvelope("appname");
    const std::optional<Json> data = co_await call(_request(schemaPath("appname", schemaValue)), envelope);
    co_return optionalText(objectData(data, envelope.operation), "app_name", envelope.operation)
        .value_or(QString());
}

QCoro::Task<bool> API::registerDesktop(QString description, QString userName, QString password)
{
    co_await waitForSettings();
    QPointer self(this);
    const Envelope envelope = errorEnvelope("registerdesktop", "message");
    const FormFields fields{{QStringLiteral("description"), description},
                            {QStringLiteral("machineid"), _machineValue()},
                            {QStringLiteral("role"), QStringLiteral("dashboard")},
                            {QStringLiteral("dashusername"), userName},
                            {QStringLiteral("dashAuthKey"), password}};
    const std::optional<Json> data = co_await call(_request("registerdesktop", formBody(fields)), envelope);
    const Json& object = objectData(data, envelope.operation);
    const QString newSchema = optionalText(object, "schema", envelope.operation).value_or(QString());
    const QString newSecret = optionalText(object, "secret", envelope.operation).value_or(QString());
    if (!self)
        co_return false;
    if (newSchema.isEmpty() || newSecret.isEmpty()) {
        unconfiguredFlag = true;
        co_return false;
    }
    co_await _storeCredentials(newSchema, newSecret);
    if (!self)
        co_return true;
    schemaValue = newSchema;
    secret = newSecret;
    unconfiguredFlag = false;
    co_return true;
}

// Stores both or neither: a schema written before a failed secret write is put back.
QCoro::Task<> API::_storeCredentials(QString newSchema, QString newSecret)
{
    const std::optional<QString> previousSchema = preferences().value(schemaKey);
    preferences().setValue(schemaKey, newSchema);
    std::exception_ptr failure;
    try {
        co_await credentials->write(secretKey, newSecret);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        restore(schemaKey, previousSchema);
        std::rethrow_exception(failure);
    }
}

QCoro::Task<QStringList> API::integrations()
{
    co_await waitForSettings();
    const Envelope envelope = dataEnvelope("integrations");
    const std::optional<Json> data = co_await call(_request("integrations"), envelope);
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
    co_await waitForSettings();
    const Envelope envelope = dataEnvelope("integrations/system");
    const std::optional<Json> data =
        co_await call(_request("integrations/system:" + encodeVerbatim(systemName)), envelope);
    std::vector<std::pair<QString, QString>> paths;
    for (const auto& [name, value] : objectData(data, envelope.operation).items())
        paths.emplace_back(QString::fromStdString(name), textForm(value).value_or(QStringLiteral("null")));
    co_return paths;
}
