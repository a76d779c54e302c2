/*
 * Decides on whose behalf a request runs, from the merchant and workstation tables.
 * registerDesktop trades a dashboard login for a new secret and stores its digest; authenticate
 * later finds that row by schema and machine and compares digests. Both it and merchantOf return a
 * Caller, and a refusal is thrown as a RequestError with the HTTP status to answer.
 */
#include "workstation_registry.h"

#include "clock.h"
#include "database.h"
#include "field_limits.h"
#include "request_error.h"
#include "secrets.h"

namespace {

QString field(const Params& params, const char* name, qsizetype maximum)
{
    const QString value = requiredField(params, QString::fromLatin1(name));
    checkLength(value, maximum, name);
    return value;
}

} // namespace

WorkstationRegistry::WorkstationRegistry(const Database& database) : db(database) {}

Json WorkstationRegistry::registerDesktop(const Params& form) const
{
    const QString description = field(form, "description", 200);
    const QString machine = field(form, "machineid", 256);
    const QString role = field(form, "role", 32);
    const QString userName = field(form, "dashusername", 254);
    const QString password = field(form, "dashAuthKey", 1024);
    if (role != u"dashboard")
        throw RequestError(400, QStringLiteral("Registration needs the role \"dashboard\"."));
    // Trimming serves this test alone. The identifier is stored as sent, and authenticate compares
    // it exactly, so later requests must repeat it character for character.
    if (machine.trimmed().isEmpty())
        throw RequestError(400, QStringLiteral("The machine identifier is empty."));

    QSqlQuery merchant = db.run(QStringLiteral("SELECT id, schema, password_salt, password_hash, "
                                               "password_iterations FROM merchant WHERE email = ?"),
                                {userName.trimmed()});
    const bool known = merchant.next();
    // An unknown address costs the same derivation as a wrong password.
    static const PasswordDigest unknownAddress = PasswordDigest::of(randomHex(16));
    const PasswordDigest stored =
        known ? PasswordDigest{merchant.value(2).toByteArray(), merchant.value(3).toByteArray(),
                               merchant.value(4).toInt()}
              : unknownAddress;
    // matches stands first so that the derivation runs for unknown addresses too. The test of
    // known then refuses them whatever the comparison gave.
    if (!stored.matches(password) || !known)
        throw wrongLogin();
    const qint64 merchantId = merchant.value(0).toLongLong();
    const QString schema = merchant.value(1).toString();
    // Ends the SELECT before a transaction begins on the same database.
    merchant.finish();

    const QString secret = randomHex(32);
    Transaction transaction(db);
    // Registering the same machine again updates its row instead of adding one. The workstation
    // keeps its id, while the old secret stops working because its digest is overwritten.
    db.run(QStringLiteral(
               "INSERT INTO workstation (merchant_id, machine, description, secret_hash, registered_at) "
               "VALUES (?, ?, ?, ?, ?) ON CONFLICT (merchant_id, machine) DO UPDATE SET "
               "description = excluded.description, secret_hash = excluded.secret_hash, "
               "registered_at = excluded.registered_at"),
           {merchantId, machine, description, digest(secret), isoUtc(nowUtc())});
    transaction.commit();

    Json data = Json::object();
    data["schema"] = utf8(schema);
    // The plain secret leaves here once; the table holds just its digest, so a lost secret means
    // registering again.
    data["secret"] = utf8(secret);
    return data;
}

Caller WorkstationRegistry::authenticate(const QString& schema, const Params& params) const
{
    const auto role = params.constFind(QStringLiteral("role"));
    const auto secret = params.constFind(QStringLiteral("secret"));
    const auto machine = params.constFind(QStringLiteral("machine"));
    // Checked before the role is read, because the iterators may not be dereferenced at the end.
    if (secret == params.cend() || machine == params.cend() || role == params.cend())
        throw noCredentials();
    if (*role != u"desktop")
        throw RequestError(401, QStringLiteral("Counter requests need the role \"desktop\"."));
    // The join ties the machine to the schema in the request, so a secret issued under one
    // merchant finds no match under another.
    QSqlQuery found = db.run(QStringLiteral("SELECT w.merchant_id, w.id, w.secret_hash FROM workstation w "
                                            "JOIN merchant m ON m.id = w.merchant_id "
                                            "WHERE m.schema = ? AND w.machine = ?"),
                             {schema, *machine});
    // An unknown schema, an unknown machine and a replaced secret all get the same refusal. The
    // row's values are read after next() has found one.
    if (!found.next() || !sameDigest(found.value(2).toByteArray(), digest(*secret)))
        throw notPaired();
    return {found.value(0).toLongLong(), found.value(1).toLongLong()};
}

Caller WorkstationRegistry::merchantOf(const QString& schema) const
{
    const auto id = db.scalar(QStringLiteral("SELECT id FROM merchant WHERE schema = ?"), {schema});
    if (!id)
        throw unknownSchema();
    // Zero stands where authenticate puts the workstation's id, as this request names none.
    return {id->toLongLong(), 0};
}

RequestError WorkstationRegistry::wrongLogin()
{
    return RequestError(401, QStringLiteral("The dashboard e-mail address or password is not correct."));
}

RequestError WorkstationRegistry::noCredentials()
{
    return RequestError(
        401, QStringLiteral("The request carries no workstation credentials (role, secret and machine)."));
}

RequestError WorkstationRegistry::notPaired()
{
    return RequestError(401, QStringLiteral("This workstation is not registered with the rewards service, or "
                                            "its registration was replaced. Register it again."));
}

RequestError WorkstationRegistry::unknownSchema()
{
    return RequestError(404, QStringLiteral("No merchant account has this schema."));
}
