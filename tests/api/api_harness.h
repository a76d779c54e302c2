#pragma once

#include "api/api.h"
#include "support/scripted_server.h"
#include "support/temporary_preferences.h"

#include <QString>
#include <memory>
#include <optional>

// A workstation for the client's tests: preferences in a temporary INI file, the shared secret in the
// real keyring (cleared before and after), and a scripted server that every API object made by
// makeApi() talks to.
class ApiHarness final
{
    Q_DISABLE_COPY_MOVE(ApiHarness)

public:
    explicit ApiHarness(std::chrono::milliseconds requestTimeout = std::chrono::seconds(10));
    ~ApiHarness();

    // Stores a paired workstation: the schema and machine identifier as preferences, the secret in
    // the keyring.
    void pair(const QString& schema, const QString& secret, const QString& machineId);

    // A new API object whose settings load has completed.
    std::shared_ptr<API> makeApi() const;

    static std::optional<QString> storedSecret();
    static void storeSecret(const QString& secret);
    static void clearSecret();

    static std::optional<QString> preference(const QString& key);
    static void setPreference(const QString& key, const QString& value);

    // While blocked, every write of the preferences fails as a full or broken disk would make it.
    void blockPreferenceWrites(bool blocked) { preferences.blockWrites(blocked); }
    QString preferencesFile() const { return preferences.path(); }

    ScriptedServer server;

private:
    TemporaryPreferences preferences;
};

// The kind of a failure ("ServiceError", "TransportError", "UnknownOutcomeError", "DecodingError",
// "MalformedReply", "StorageError") followed by ": " and its display text.
QString describeFailure(const std::exception& failure);
