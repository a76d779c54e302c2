#pragma once

#include <QString>
#include <QTemporaryDir>

// Installs a QSettingsPreferences on an INI file in a new temporary directory as the process-wide
// preferences store, for the lifetime of this object; afterwards no store is installed.
class TemporaryPreferences final
{
    Q_DISABLE_COPY_MOVE(TemporaryPreferences)

public:
    TemporaryPreferences();
    ~TemporaryPreferences();

    // The INI file; open it with QSettings(path(), QSettings::IniFormat) to look at what was written.
    QString path() const;

private:
    QTemporaryDir directory;
};
