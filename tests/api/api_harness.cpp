/*
 * Prepares the stored state that an API object loads, and turns caught exceptions into text that
 * tests can compare. The secret goes through the keyring and the other settings through the shared
 * preferences store, with keyring work run through runTask() inside each helper. Call pair()
 * before makeApi(), so that the settings load finds the stored values.
 */
#include "api_harness.h"

#include "failure/failure.h"
#include "platform/storage/credential_store.h"
#include "platform/storage/preferences_store.h"
#include "support/task_runner.h"

namespace {

const QString keyringService = QStringLiteral("TallyGrove");
const QString secretEntry = QStringLiteral("TallyGrove_Secret");

// The first matching cast wins, so a class derived from a listed one gets the listed name. A
// failed pointer cast yields null instead of throwing.
QString failureKind(const std::exception& failure)
{
    if (dynamic_cast<const ServiceError*>(&failure))
        return QStringLiteral("ServiceError");
    if (dynamic_cast<const UnknownOutcomeError*>(&failure))
        return QStringLiteral("UnknownOutcomeError");
    if (dynamic_cast<const TransportError*>(&failure))
        return QStringLiteral("TransportError");
    if (dynamic_cast<const DecodingError*>(&failure))
        return QStringLiteral("DecodingError");
    if (dynamic_cast<const MalformedReply*>(&failure))
        return QStringLiteral("MalformedReply");
    if (dynamic_cast<const StorageError*>(&failure))
        return QStringLiteral("StorageError");
    return QStringLiteral("other");
}

} // namespace

ApiHarness::ApiHarness(std::chrono::milliseconds requestTimeout)
{
    pointClientAt(server, requestTimeout);
    // The keyring outlives the process, so a run that never reached the destructor can leave a
    // secret behind.
    clearSecret();
}

ApiHarness::~ApiHarness()
{
    clearSecret();
}

void ApiHarness::pair(const QString& schema, const QString& secret, const QString& machineId)
{
    setPreference(QStringLiteral("TallyGrove_Schema"), schema);
    setPreference(QStringLiteral("TallyGrove_machineID"), machineId);
    storeSecret(secret);
}

std::shared_ptr<API> ApiHarness::makeApi() const
{
    auto api = API::create();
    runTask(api->waitForSettings());
    return api;
}

std::optional<QString> ApiHarness::storedSecret()
{
    return runTask(CredentialStore(keyringService).read(secretEntry));
}

void ApiHarness::storeSecret(const QString& secret)
{
    runTask(CredentialStore(keyringService).write(secretEntry, secret));
}

void ApiHarness::clearSecret()
{
    runTask(CredentialStore(keyringService).remove(secretEntry));
}

std::optional<QString> ApiHarness::preference(const QString& key)
{
    return PreferencesStore::instance().value(key);
}

void ApiHarness::setPreference(const QString& key, const QString& value)
{
    PreferencesStore::instance().setValue(key, value);
}

QString describeFailure(const std::exception& failure)
{
    // A ServiceError whose display text is "Down" gives "ServiceError: Down".
    return failureKind(failure) + QStringLiteral(": ") + displayText(failure);
}
