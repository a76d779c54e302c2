/*
 * Sets up the preferences, the keyring secret and the service address that a client reads, and
 * removes the secret again at the end. One helper opens the credential store for both, so writing
 * and removal reach the same entry.
 */
#include "paired_workstation.h"

#include "platform/storage/credential_store.h"
#include "platform/storage/preferences_store.h"
#include "support/task_runner.h"

namespace {

// Where the service client keeps the shared secret.
CredentialStore secretStore()
{
    return CredentialStore(QStringLiteral("TallyGrove"));
}

const QString secretEntry = QStringLiteral("TallyGrove_Secret");

} // namespace

PairedWorkstation::PairedWorkstation()
{
    PreferencesStore& store = PreferencesStore::instance();
    store.setValue(QStringLiteral("TallyGrove_Schema"), QString::fromLatin1(schema));
    store.setValue(QStringLiteral("TallyGrove_machineID"), QString::fromLatin1(machineId));
    CredentialStore credentials = secretStore();
    runTask(credentials.write(secretEntry, QString::fromLatin1(secret)));
    pointClientAt(server);
}

PairedWorkstation::~PairedWorkstation()
{
    // An exception escaping a destructor would end the test program, so a failed removal is only
    // logged.
    try {
        CredentialStore credentials = secretStore();
        runTask(credentials.remove(secretEntry));
    } catch (const std::exception& error) {
        qWarning("could not remove the test secret: %s", error.what());
    }
}

QByteArray PairedWorkstation::counterQuery()
{
    return QByteArray("role=desktop;secret=") + secret + ";machine=" + machineId;
}
