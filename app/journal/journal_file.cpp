#include "journal/journal_file.h"

#include "journal/journal_sql.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr QFileDevice::Permissions userOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions userOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// QFileDevice reports the owner's bits twice, as Owner and as User.
constexpr QFileDevice::Permissions userBits = userOnlyFile | QFileDevice::ReadUser | QFileDevice::WriteUser |
                                              QFileDevice::ExeOwner | QFileDevice::ExeUser;

// Whether the folder is one to narrow: the user's own, and not one that users share on purpose (sticky,
// as /tmp is), where the files alone can be private.
bool ownFolder(const QString& folder)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && !(info.st_mode & S_ISVTX);
}

// Made for the journal, or narrowed when an older version or the user left it wider: whoever may list
// it sees when changes were written, and whoever may enter it reaches files as they are made.
void prepareFolder(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo::exists(folder) && !QDir().mkpath(folder))
        throwOpenFailure(path, QCoreApplication::translate("Journal", "its folder could not be created"));
    if (!(QFileInfo(folder).permissions() & ~userBits) || !ownFolder(folder))
        return;
    if (!QFile::setPermissions(folder, userOnlyFolder))
        throwOpenFailure(path,
                         QCoreApplication::translate("Journal", "%1 could not be made private").arg(folder));
}

void createFile(const QString& path)
{
    if (QFileInfo(path).isDir())
        throwOpenFailure(path, QCoreApplication::translate("Journal", "a folder has its name"));
    QFile file(path);
    // NewOnly: another process may create it at the same moment; then its file is used.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, userOnlyFile) || QFileInfo::exists(path))
        return;
    throwOpenFailure(path, file.errorString());
}

void narrow(const QString& path, const QString& file)
{
    const QFileInfo info(file);
    if (!info.isFile() || !(info.permissions() & ~userBits))
        return;
    if (!QFile::setPermissions(file, info.permissions() & userOnlyFile))
        throwOpenFailure(path,
                         QCoreApplication::translate("Journal", "%1 could not be made private").arg(file));
}

} // namespace

void prepareJournalFile(const QString& path)
{
    prepareFolder(path);
    createFile(path);
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        narrow(path, path + suffix);
}
