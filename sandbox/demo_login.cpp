/*
 * Hands the caller the demo merchant with a dashboard password that works, whatever the data
 * directory held before. The stored schema version picks the path: zero builds and seeds the
 * database, the expected version opens it, another version is an error. On an existing database
 * the caller's password comes first, then the one in the login file if the stored digest confirms
 * it, then a new one. Digest and login file are written in separate steps, database first, so a
 * start that stopped between them is made good by the digest check of the next.
 */
#include "demo_login.h"

#include "clock.h"
#include "database.h"
#include "schema.h"
#include "secrets.h"
#include "seed.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>
#include <optional>
#include <stdexcept>

namespace {

// Shared by writePassword and readPassword: with a changed text, login files already on disk would
// not be recognised and their passwords would be replaced at the next start.
const QString passwordPrefix = QStringLiteral("Password: ");

QString loginFilePath(const QString& dataDirectory)
{
    return dataDirectory + QStringLiteral("/demo-login.txt");
}

QString newPassword()
{
    // Four groups of four from 31 unambiguous characters: about 79 bits.
    const QString alphabet = QStringLiteral("abcdefghjkmnpqrstuvwxyz23456789");
    QStringList groups;
    for (int i = 0; i < 4; ++i)
        groups.append(randomText(4, alphabet));
    return groups.join(u'-');
}

std::optional<QString> readPassword(const QString& filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // The rest of the line is taken as it stands, so a space added at its end would make the
        // password fail the digest check.
        if (line.startsWith(passwordPrefix))
            return line.mid(passwordPrefix.size());
    }
    return std::nullopt;
}

void writePassword(const QString& filePath, const DemoMerchant& merchant, const QString& password)
{
    // The process runs with umask 077, so the temporary file is private from the start.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw std::runtime_error("cannot write " + filePath.toStdString() + ": " +
                                 file.errorString().toStdString());
    QTextStream out(&file);
    out << "Dashboard login of the demo merchant " << merchant.businessName << '\n'
        << "E-mail: " << merchant.email << '\n'
        << passwordPrefix << password << '\n';
    // The stream buffers its text, which must reach the file before commit() renames the temporary
    // file into place.
    out.flush();
    if (!file.commit())
        throw std::runtime_error("cannot write " + filePath.toStdString() + ": " +
                                 file.errorString().toStdString());
    // QSaveFile gives a replacement the permissions of the file it replaces, which the umask does
    // not narrow.
    QFile::setPermissions(filePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Keeps a password the service made up where the person trying the demo finds it; one chosen by the
// caller is the caller's to keep, and no file holds it.
void keepPassword(const QString& dataDirectory, const DemoMerchant& merchant, const QString& password,
                  bool chosen)
{
    const QString filePath = loginFilePath(dataDirectory);
    if (!chosen) {
        writePassword(filePath, merchant, password);
        return;
    }
    if (QFile::exists(filePath) && !QFile::remove(filePath))
        throw std::runtime_error("cannot remove " + filePath.toStdString());
}

DemoLogin createDemoData(const Database& db, const QString& dataDirectory, int guests,
                         const std::optional<QString>& chosenPassword)
{
    const QString password = chosenPassword.value_or(newPassword());
    // An exception from the schema or the seeding leaves through the destructor of the
    // transaction, which rolls both back.
    Transaction transaction(db);
    createSchema(db);
    seedDemoData(db, PasswordDigest::of(password), nowUtc(), guests);
    transaction.commit();
    const DemoMerchant merchant = loadDemoMerchant(db);
    keepPassword(dataDirectory, merchant, password, chosenPassword.has_value());
    return {merchant, password};
}

} // namespace

DemoLogin prepareDemoData(const Database& db, const QString& dataDirectory, int guests,
                          const std::optional<QString>& chosenPassword)
{
    const int version = storedSchemaVersion(db);
    if (version == 0)
        return createDemoData(db, dataDirectory, guests, chosenPassword);
    if (version != schemaVersion)
        throw DatabaseError("the database has schema version " + std::to_string(version) + ", expected " +
                            std::to_string(schemaVersion));
    const DemoMerchant merchant = loadDemoMerchant(db);
    if (chosenPassword) {
        storeDashboardPassword(db, merchant.id, PasswordDigest::of(*chosenPassword));
        keepPassword(dataDirectory, merchant, *chosenPassword, true);
        return {merchant, *chosenPassword};
    }
    const std::optional<QString> kept = readPassword(loginFilePath(dataDirectory));
    // A file edited by hand or left from an older password fails this check and is overwritten
    // below.
    if (kept && loadDashboardPassword(db, merchant.id).matches(*kept))
        return {merchant, *kept};
    const QString password = newPassword();
    storeDashboardPassword(db, merchant.id, PasswordDigest::of(password));
    writePassword(loginFilePath(dataDirectory), merchant, password);
    return {merchant, password};
}
