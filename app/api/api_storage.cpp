/*
 * Undoes or completes writes that span the preferences and the keychain. The restoring functions
 * swallow their own errors, so the failure that led to them is the one that gets reported.
 */
#include "api/api_storage.h"

#include "platform/storage/credential_store.h"

#include <exception>

void restore(const QString& key, const std::optional<QString>& previous) noexcept
{
    try {
        // A key that was absent is removed, not set to empty, so that getters fall back to their
        // defaults again.
        if (previous)
            preferences().setValue(key, *previous);
        else
            preferences().remove(key);
    } catch (...) {
        // The caller reports the failure that made the restore necessary.
    }
}

QCoro::Task<> restoreSecret(QString previous)
{
    try {
        CredentialStore keychain(credentialService);
        co_await keychain.write(secretKey, previous);
    } catch (...) {
        // The caller reports the failure that made the restore necessary.
    }
}

QCoro::Task<> storeCredentials(QString schema, QString secret)
{
    const std::optional<QString> previousSchema = preferences().value(schemaKey);
    std::exception_ptr failure;
    try {
        // The schema goes first: if the keychain write then fails, only a preferences value has to
        // be undone.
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
