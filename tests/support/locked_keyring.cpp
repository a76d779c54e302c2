#include "support/locked_keyring.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <stdexcept>

namespace {

const QString secretsService = QStringLiteral("org.freedesktop.secrets");
const QString servicePath = QStringLiteral("/org/freedesktop/secrets");
const QString loginCollection = QStringLiteral("/org/freedesktop/secrets/collection/login");

void require(const QDBusMessage& reply, const char* step)
{
    if (reply.type() == QDBusMessage::ErrorMessage)
        throw std::runtime_error(std::string(step) + ": " + reply.errorMessage().toStdString());
}

void lock()
{
    QDBusInterface service(secretsService, servicePath, QStringLiteral("org.freedesktop.Secret.Service"),
                           QDBusConnection::sessionBus());
    const QList<QDBusObjectPath> collections{QDBusObjectPath(loginCollection)};
    require(service.call(QStringLiteral("Lock"), QVariant::fromValue(collections)), "lock the keyring");
}

// gnome-keyring's own interface unlocks with the password itself, where the standard one would ask
// through a prompt that a test session cannot show.
void unlock()
{
    const QByteArray password = qgetenv("TALLY_KEYRING_PASSWORD");
    if (password.isEmpty())
        throw std::runtime_error(
            "TALLY_KEYRING_PASSWORD is not set: run the test through scripts/with-test-env");
    QDBusInterface service(secretsService, servicePath, QStringLiteral("org.freedesktop.Secret.Service"),
                           QDBusConnection::sessionBus());
    const QDBusMessage opened = service.call(QStringLiteral("OpenSession"), QStringLiteral("plain"),
                                             QVariant::fromValue(QDBusVariant(QString())));
    require(opened, "open a keyring session");
    const QDBusObjectPath session = opened.arguments().value(1).value<QDBusObjectPath>();

    QDBusArgument secret;
    secret.beginStructure();
    secret << session << QByteArray() << password << QStringLiteral("text/plain");
    secret.endStructure();
    QDBusInterface internal(secretsService, servicePath,
                            QStringLiteral("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface"),
                            QDBusConnection::sessionBus());
    require(internal.call(QStringLiteral("UnlockWithMasterPassword"),
                          QVariant::fromValue(QDBusObjectPath(loginCollection)), QVariant::fromValue(secret)),
            "unlock the keyring");
}

} // namespace

LockedKeyring::LockedKeyring()
{
    lock();
}

LockedKeyring::~LockedKeyring()
{
    try {
        unlock();
    } catch (const std::exception& failure) {
        qFatal("%s", failure.what());
    }
}
