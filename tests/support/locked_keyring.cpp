/*
 * Locks the login keyring over the session D-Bus when an object is made and unlocks it when the
 * object goes. Both steps use one blocking call helper that turns an error reply into an exception
 * naming the step. Locking is a single request, while unlocking must first open a session, whose
 * path then travels inside the secret.
 */
#include "support/locked_keyring.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <stdexcept>

namespace {

const QString secretsService = QStringLiteral("org.freedesktop.secrets");
const QString servicePath = QStringLiteral("/org/freedesktop/secrets");
const QString loginCollection = QStringLiteral("/org/freedesktop/secrets/collection/login");

const QString standardInterface = QStringLiteral("org.freedesktop.Secret.Service");

// Plain method calls rather than QDBusInterface, whose introspection of the service allocates meta-data
// that Qt never frees.
QDBusMessage call(const QString& interface, const QString& method, const QVariantList& arguments,
                  const char* step)
{
    QDBusMessage message = QDBusMessage::createMethodCall(secretsService, servicePath, interface, method);
    message.setArguments(arguments);
    const QDBusMessage reply = QDBusConnection::sessionBus().call(message);
    if (reply.type() == QDBusMessage::ErrorMessage)
        throw std::runtime_error(std::string(step) + ": " + reply.errorMessage().toStdString());
    return reply;
}

void lock()
{
    // Lock takes an array of object paths, so even one collection goes in a list.
    const QList<QDBusObjectPath> collections{QDBusObjectPath(loginCollection)};
    call(standardInterface, QStringLiteral("Lock"), {QVariant::fromValue(collections)}, "lock the keyring");
}

// gnome-keyring's own interface unlocks with the password itself, where the standard one would ask
// through a prompt that a test session cannot show.
void unlock()
{
    const QByteArray password = qgetenv("TALLY_KEYRING_PASSWORD");
    if (password.isEmpty())
        throw std::runtime_error(
            "TALLY_KEYRING_PASSWORD is not set: run the test through scripts/with-test-env");
    // The "plain" algorithm negotiates no key, so its input is an empty string, wrapped because
    // the parameter is a D-Bus variant.
    const QDBusMessage opened = call(standardInterface, QStringLiteral("OpenSession"),
                                     {QStringLiteral("plain"), QVariant::fromValue(QDBusVariant(QString()))},
                                     "open a keyring session");
    // The reply holds the algorithm's output at index 0 and the session path at index 1.
    const QDBusObjectPath session = opened.arguments().value(1).value<QDBusObjectPath>();

    // The field order is the wire format: session, cipher parameters (empty for "plain"), value,
    // content type. The two byte arrays must stay QByteArray, since a QString would be marshalled
    // as another type.
    QDBusArgument secret;
    secret.beginStructure();
    secret << session << QByteArray() << password << QStringLiteral("text/plain");
    secret.endStructure();
    call(QStringLiteral("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface"),
         QStringLiteral("UnlockWithMasterPassword"),
         {QVariant::fromValue(QDBusObjectPath(loginCollection)), QVariant::fromValue(secret)},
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
