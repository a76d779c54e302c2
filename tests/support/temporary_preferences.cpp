/*
 * Gives the process a preferences store on a temporary INI file, and can make file writes fail by
 * setting the process's file size limit to zero. The constructor installs the store; the
 * destructor removes it and lifts the limit.
 */
#include "support/temporary_preferences.h"

#include "platform/storage/qsettings_preferences.h"

#include <csignal>
#include <stdexcept>
#include <sys/resource.h>

TemporaryPreferences::TemporaryPreferences()
{
    if (!directory.isValid())
        throw std::runtime_error("cannot create a temporary directory for the preferences");
    PreferencesStore::install(std::make_unique<QSettingsPreferences>(path()));
}

TemporaryPreferences::~TemporaryPreferences()
{
    PreferencesStore::install(nullptr);
    blockWrites(false);
}

QString TemporaryPreferences::path() const
{
    return directory.filePath(QStringLiteral("preferences.ini"));
}

void TemporaryPreferences::blockWrites(bool blocked)
{
    // Without this, blocking twice would save the limit 0 as the one to put back.
    if (blocked == writesBlocked)
        return;
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        throw std::runtime_error("cannot read the file size limit");
    if (blocked)
        fileSizeLimit = limit.rlim_cur;
    // Only the soft limit changes; the hard one stays, so the process may raise it again without
    // privileges.
    limit.rlim_cur = blocked ? 0 : rlim_t(fileSizeLimit);
    // A write past the limit raises SIGXFSZ, which would end the process, before it fails with EFBIG.
    std::signal(SIGXFSZ, blocked ? SIG_IGN : SIG_DFL);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        throw std::runtime_error("cannot set the file size limit");
    writesBlocked = blocked;
}
