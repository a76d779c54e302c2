#include "support/temporary_preferences.h"

#include "platform/storage/qsettings_preferences.h"

#include <stdexcept>

TemporaryPreferences::TemporaryPreferences()
{
    if (!directory.isValid())
        throw std::runtime_error("cannot create a temporary directory for the preferences");
    PreferencesStore::install(std::make_unique<QSettingsPreferences>(path()));
}

TemporaryPreferences::~TemporaryPreferences()
{
    PreferencesStore::install(nullptr);
}

QString TemporaryPreferences::path() const
{
    return directory.filePath(QStringLiteral("preferences.ini"));
}
