/*
 * Hands a new QSettings-backed store to PreferencesStore at start-up and keeps a standard
 * exception from that step away from the caller.
 */
#include "platform_services.h"

#include "failure/failure.h"
#include "platform/storage/qsettings_preferences.h"

#include <QTextStream>
#include <memory>

void installPlatformServices()
{
    try {
        PreferencesStore::install(std::make_unique<QSettingsPreferences>());
    } catch (const std::exception& error) {
        QTextStream(stderr) << "Could not register the preferences store: " << displayText(error) << '\n';
    }
}
