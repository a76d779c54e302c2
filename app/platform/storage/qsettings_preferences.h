#pragma once

#include "platform/storage/preferences_store.h"

#include <QSettings>

// The preferences store on QSettings: the per-user native store, or an INI file (for tests). Every
// write is persisted at once; a write that cannot be persisted throws StorageError.
class QSettingsPreferences final : public PreferencesStore
{
    Q_DISABLE_COPY_MOVE(QSettingsPreferences)

public:
    QSettingsPreferences();
    explicit QSettingsPreferences(const QString& iniFile);

    std::optional<QString> value(const QString& key) const override;
    void setValue(const QString& key, const QString& value) override;
    void remove(const QString& key) override;

private:
    void _persist();

    QSettings settings;
};
