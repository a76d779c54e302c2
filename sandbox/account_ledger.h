#pragma once

#include "caller.h"
#include "json.h"
#include "request.h"

#include <QString>

class Database;

// The changes a counter makes to the merchant's accounts. Each runs in one transaction: it happens
// whole or not at all.
class AccountLedger final
{
    Q_DISABLE_COPY_MOVE(AccountLedger)

public:
    explicit AccountLedger(const Database& database);

    // Adds or removes points ("points", "reason", "accountid" of the form) and records why in the
    // ledger. A removal beyond the balance is refused. Answers {accountid, points}.
    Json adjustPoints(const Caller& caller, const Params& form) const;

    // Marks a reward message as used, once. Answers {messageid}.
    Json markRedeemed(const Caller& caller, const QString& messageId) const;

    // Opens a rewards account for a customer who has none, with a new enrollment code and secret.
    // Answers {"enroll": {enrollpass, secret, accountid}}; the code and secret are kept only as digests.
    Json enroll(const Caller& caller, const QString& customerId) const;

private:
    const Database& db;
};
