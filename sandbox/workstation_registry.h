#pragma once

#include "caller.h"
#include "json.h"
#include "request.h"
#include "request_error.h"

class Database;

// Pairs workstations with the merchant's account and checks the credentials of every later request.
// A workstation is the pair of merchant and machine identifier; its secret is kept as a digest.
class WorkstationRegistry final
{
    Q_DISABLE_COPY_MOVE(WorkstationRegistry)

public:
    explicit WorkstationRegistry(const Database& database);

    // Checks the dashboard login and issues the schema and a new secret for the machine, replacing the
    // secret it had before. Answers the "data" object {schema, secret}.
    Json registerDesktop(const Params& form) const;

    // A counter request: role "desktop" and the secret issued to this machine for this schema.
    Caller authenticate(const QString& schema, const Params& params) const;

    // A request that names the merchant's schema and nothing else.
    Caller merchantOf(const QString& schema) const;

    // The refusals of the checks above, which a fault can also force (fault_plan.h).
    static RequestError wrongLogin();
    static RequestError noCredentials();
    static RequestError notPaired();
    static RequestError unknownSchema();

private:
    const Database& db;
};
