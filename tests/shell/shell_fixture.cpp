/*
 * Gives the shell tests in-memory preferences, one keyring entry and lookups of widgets by object
 * name. A write goes both into a map, which answers reads, and onto a list, which keeps the order
 * and repeated writes. PreferencesStore owns the installed object, so a reference from install()
 * must not be used after uninstall().
 */
#include "shell_fixture.h"

#include "failure/failure.h"
#include "platform/storage/credential_store.h"
#include "support/task_runner.h"
#include "ui/navigator.h"
#include "ui/screen.h"

#include <QAbstractButton>

namespace {

RecordingPreferences* installed = nullptr;

const QString secretEntry = QStringLiteral("TallyGrove_Secret");

CredentialStore keyring()
{
    return CredentialStore(QStringLiteral("TallyGrove"));
}

} // namespace

RecordingPreferences& RecordingPreferences::install()
{
    auto store = std::make_unique<RecordingPreferences>();
    // Taken before the move, which leaves `store` null.
    installed = store.get();
    PreferencesStore::install(std::move(store));
    return *installed;
}

void RecordingPreferences::uninstall()
{
    PreferencesStore::install(nullptr);
    installed = nullptr;
}

std::optional<QString> RecordingPreferences::value(const QString& key) const
{
    const auto found = stored.constFind(key);
    if (found == stored.constEnd())
        return std::nullopt;
    return *found;
}

void RecordingPreferences::setValue(const QString& key, const QString& value)
{
    // Checked before either container changes, so a failed write leaves the old value in place and
    // no entry in the list.
    if (key == failingKey)
        throw StorageError(failureText);
    stored.insert(key, value);
    written.append({key, value});
}

void RecordingPreferences::remove(const QString& key)
{
    // Removals are not recorded among the writes.
    stored.remove(key);
}

void RecordingPreferences::failWrites(const QString& key, const QString& text)
{
    failingKey = key;
    failureText = text;
}

QStringList RecordingPreferences::writtenKeys() const
{
    QStringList keys;
    for (const auto& [key, value] : written)
        keys.append(key);
    return keys;
}

void storeSecret(const QString& secret)
{
    CredentialStore store = keyring();
    runTask(store.write(secretEntry, secret));
}

void removeSecret()
{
    CredentialStore store = keyring();
    runTask(store.remove(secretEntry));
}

QLabel* messageBarOf(const QWidget* anything)
{
    // The search starts at the top-level window, so any widget inside it will do.
    return anything->window()->findChild<QLabel*>(QStringLiteral("messageBar"));
}

QAbstractButton* backButtonOf(const Navigator& navigator)
{
    return navigator.currentWidget()->findChild<QAbstractButton*>(QStringLiteral("backButton"));
}
