/*
 * Reads and updates the merchant row of the demo: its identity in one query, its password digest
 * in others keyed by the merchant's id.
 */
#include "merchant.h"

#include "database.h"
#include "secrets.h"

DemoMerchant loadDemoMerchant(const Database& db)
{
    // Should the table hold more than one merchant, the lowest id is taken.
    QSqlQuery query =
        db.run(QStringLiteral("SELECT id, business_name, email, schema FROM merchant ORDER BY id LIMIT 1"));
    if (!query.next())
        throw DatabaseError("the database holds no merchant");
    return {query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
            query.value(3).toString()};
}

PasswordDigest loadDashboardPassword(const Database& db, qint64 merchantId)
{
    QSqlQuery query =
        db.run(QStringLiteral("SELECT password_salt, password_hash, password_iterations FROM merchant "
                              "WHERE id = ?"),
               {merchantId});
    // An unknown id gives a default digest and no error.
    if (!query.next())
        return {};
    return {query.value(0).toByteArray(), query.value(1).toByteArray(), query.value(2).toInt()};
}

void storeDashboardPassword(const Database& db, qint64 merchantId, const PasswordDigest& password)
{
    // Salt, hash and iterations change in one statement, since a hash can be checked only with the
    // salt and count it was made with.
    db.run(QStringLiteral("UPDATE merchant SET password_salt = ?, password_hash = ?, password_iterations = ? "
                          "WHERE id = ?"),
           {password.salt, password.hash, password.iterations, merchantId});
}
