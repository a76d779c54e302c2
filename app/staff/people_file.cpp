#include "staff/people_file.h"

#include "staff/people_sql.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr QFileDevice::Permissions userOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions userOnlyFolder = userOnlyFile | QFileDevice::ExeOwner;
// QFileDevice reports the owner's bits twice, as Owner and as User.
constexpr QFileDevice::Permissions userBits =
    userOnlyFolder | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;

// Narrows `entry` to `allowed` when it grants anyone but the user anything.
void narrow(const QString& path, const QString& entry, QFileDevice::Permissions allowed)
{
    const QFileInfo info(entry);
    if (!info.exists() || !(info.permissions() & ~userBits))
        return;
    if (!QFile::setPermissions(entry, info.permissions() & allowed))
        throwPeopleOpenFailure(
            path, QCoreApplication::translate("Staff", "%1 could not be made private").arg(entry));
}

void prepareFolder(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo::exists(folder) && !QDir().mkpath(folder))
        throwPeopleOpenFailure(path, QCoreApplication::translate("Staff", "its folder could not be created"));
    narrow(path, folder, userOnlyFolder);
}

void createFile(const QString& path)
{
    if (QFileInfo(path).isDir())
        throwPeopleOpenFailure(path, QCoreApplication::translate("Staff", "a folder has its name"));
    QFile file(path);
    // NewOnly: another process may create it at the same moment; then its file is used.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, userOnlyFile) || QFileInfo::exists(path))
        return;
    throwPeopleOpenFailure(path, file.errorString());
}

} // namespace

void preparePeopleFile(const QString& path)
{
    prepareFolder(path);
    createFile(path);
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        narrow(path, path + suffix, userOnlyFile);
}
