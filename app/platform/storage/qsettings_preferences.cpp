#include "platform/storage/qsettings_preferences.h"

#include "failure/failure.h"

#include <QCoreApplication>

QSettingsPreferences::QSettingsPreferences() : settings(_open()) {}

QSettingsPreferences::QSettingsPreferences(const QString& iniFile) : iniFile(iniFile), settings(_open()) {}

std::unique_ptr<QSettings> QSettingsPreferences::_open() const
{
    if (iniFile.isEmpty())
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                           QStringLiteral("TallyGrove"), QStringLiteral("TallyGroveCounter"));
    return std::make_unique<QSettings>(iniFile, QSettings::IniFormat);
}

std::optional<QString> QSettingsPreferences::value(const QString& key) const
{
    if (!settings->contains(key))
        return std::nullopt;
    return settings->value(key).toString();
}

void QSettingsPreferences::setValue(const QString& key, const QString& value)
{
    _renewAfterFailure();
    const std::optional<QString> previous = this->value(key);
    settings->setValue(key, value);
    _persist(key, previous);
}

void QSettingsPreferences::remove(const QString& key)
{
    _renewAfterFailure();
    const std::optional<QString> previous = value(key);
    settings->remove(key);
    _persist(key, previous);
}

// QSettings keeps reporting its first error for good. A new object, which shares the same in-memory
// copy, lets the next write report its own outcome. It is made only then, because making one
// persists what is pending, which may fail again while the disk is still unwritable.
void QSettingsPreferences::_renewAfterFailure()
{
    if (settings->status() != QSettings::NoError)
        settings = _open();
}

void QSettingsPreferences::_persist(const QString& key, const std::optional<QString>& previous)
{
    settings->sync();
    if (settings->status() == QSettings::NoError)
        return;
    if (previous)
        settings->setValue(key, *previous);
    else
        settings->remove(key);
    throw StorageError(QCoreApplication::translate("PreferencesStore", "Could not save the settings in %1")
                           .arg(settings->fileName()));
}
