#pragma once

#include "platform/storage/preferences_store.h"

#include <QSettings>
#include <memory>

// The preferences store on QSettings: the per-user native store, or an INI file (for tests). Every
// write is persisted at once; a write that cannot be persisted is undone in memory and throws
// StorageError. Each write reports only its own outcome.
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
    std::unique_ptr<QSettings> _open() const;
    void _renewAfterFailure();
    void _persist(const QString& key, const std::optional<QString>& previous);

    QString iniFile; // empty for the native per-user store
    std::unique_ptr<QSettings> settings;
};
