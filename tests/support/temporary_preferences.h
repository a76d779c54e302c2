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

    // While blocked, no file of this process may grow, as on a full disk (as root, permissions would
    // not stop a write): the INI file stays as it is and readable, and every write to it fails.
    void blockWrites(bool blocked);

private:
    QTemporaryDir directory;
    bool writesBlocked = false;
    quint64 fileSizeLimit = 0; // the process's own limit, put back on unblocking
};
