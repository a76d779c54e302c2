#include "platform/storage/qsettings_preferences.h"

#include "api/failure.h"

QSettingsPreferences::QSettingsPreferences()
    : settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("TallyGrove"),
               QStringLiteral("TallyGroveCounter"))
{}

QSettingsPreferences::QSettingsPreferences(const QString& iniFile) : settings(iniFile, QSettings::IniFormat)
{}

std::optional<QString> QSettingsPreferences::value(const QString& key) const
{
    if (!settings.contains(key))
        return std::nullopt;
    return settings.value(key).toString();
}

void QSettingsPreferences::setValue(const QString& key, const QString& value)
{
    settings.setValue(key, value);
    _persist();
}

void QSettingsPreferences::remove(const QString& key)
{
    settings.remove(key);
    _persist();
}

void QSettingsPreferences::_persist()
{
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw StorageError(QStringLiteral("Could not save the settings in %1").arg(settings.fileName()));
}
