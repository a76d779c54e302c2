#include "api/api.h"
#include "api/api_storage.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <array>

namespace {

constexpr qsizetype machineSeedBytes = 32;

QString generateMachineIdentifier()
{
    std::array<quint32, machineSeedBytes / sizeof(quint32)> seed{};
    QRandomGenerator::system()->fillRange(seed.data(), seed.size());
    const QByteArray digest =
        QCryptographicHash::hash(QByteArrayView(reinterpret_cast<const char*>(seed.data()), machineSeedBytes),
                                 QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toHex());
}

} // namespace

// Synchronous from the read to the write, so that concurrent callers in this process cannot both
// generate an identifier.
QString API::_machineIdentifier()
{
    if (cachedMachineID && !cachedMachineID->isEmpty())
        return *cachedMachineID;
    const std::optional<QString> stored = preferences().value(machineIdKey);
    if (stored && !stored->isEmpty()) {
        cachedMachineID = stored;
        return *stored;
    }
    return _storeMachineIdentifier();
}

// Stores the identifier this object holds, or a new one when it holds none.
QString API::_storeMachineIdentifier()
{
    const QString identifier =
        cachedMachineID && !cachedMachineID->isEmpty() ? *cachedMachineID : generateMachineIdentifier();
    preferences().setValue(machineIdKey, identifier);
    cachedMachineID = identifier;
    return identifier;
}

QString API::_machineValue()
{
    const QString registered = preferences().value(machineIdKey).value_or(QStringLiteral("false"));
    return registered == u"false" ? _machineIdentifier() : registered;
}

// Every later request sends the stored identifier as it reads it, so the one sent at registration
// must be stored first: an absent or empty one is replaced before the request.
QString API::_registrationMachineValue()
{
    const std::optional<QString> stored = preferences().value(machineIdKey);
    if (stored && !stored->isEmpty())
        return *stored;
    return _storeMachineIdentifier();
}

QCoro::Task<QString> API::machineID()
{
    co_return _machineIdentifier();
}

QCoro::Task<QString> API::machineIDReg()
{
    co_return preferences().value(machineIdKey).value_or(QStringLiteral("false"));
}

QCoro::Task<> API::setMachineIDReg(QString identifier)
{
    preferences().setValue(machineIdKey, identifier);
    co_return;
}
