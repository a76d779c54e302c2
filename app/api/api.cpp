#include "api/api.h"

#include "api/api_storage.h"
#include "platform/storage/credential_store.h"

#include <QCoro/QCoroSignal>
#include <QPointer>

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
