#pragma once

#include "caller.h"
#include "json.h"

#include <QString>

class Database;

// What the counter reads about the merchant's customers and rewards. Each operation answers the
// "data" member of its reply.
class CustomerDirectory final
{
    Q_DISABLE_COPY_MOVE(CustomerDirectory)

public:
    explicit CustomerDirectory(const Database& database);

    // {"customer": object or null}
    Json customer(const Caller& caller, const QString& customerId) const;
    // {"accounts": [...]}: customers whose name, phone number, e-mail address or identifier holds the text.
    Json search(const Caller& caller, const QString& text) const;
    // {"points": n}
    Json points(const Caller& caller, const QString& accountId) const;
    // {"rewards": [...]}: the account's rewards that are neither used nor expired.
    Json redeemable(const Caller& caller, const QString& accountId) const;
    // {"purchases": [...]}: the latest `limit` purchases, newest first.
    Json purchases(const Caller& caller, const QString& accountId, int limit) const;
    // [...]: the reward catalogue.
    Json catalogue(const Caller& caller) const;
    // {"app_name": business name}
    Json appName(const Caller& caller) const;

private:
    qint64 _accountRow(const Caller& caller, const QString& accountId) const;

    const Database& db;
};
