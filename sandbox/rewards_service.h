#pragma once

#include "account_ledger.h"
#include "customer_directory.h"
#include "integration_catalogue.h"
#include "reply.h"
#include "request.h"
#include "workstation_registry.h"

class Database;
struct Operation;

// Whether a request's credentials are checked, or refused whatever they are (a fault, fault_plan.h).
enum class Credentials
{
    Checked,
    Refused,
};

// The whole interface of the rewards service below "/v1/": reads the operation path, the ";"-separated
// query or the form body, checks the caller, runs the operation and wraps its answer in the envelope.
// Every refusal is an "error" envelope with the member that the operation's client reads.
class RewardsService final
{
    Q_DISABLE_COPY_MOVE(RewardsService)

public:
    static constexpr qsizetype largestBody = 64 * 1024;

    explicit RewardsService(const Database& database);

    Reply handle(const IncomingRequest& request, Credentials credentials = Credentials::Checked) const;

private:
    Json _run(const Operation& operation, const IncomingRequest& request, Credentials credentials) const;

    WorkstationRegistry registry;
    CustomerDirectory directory;
    AccountLedger ledger;
    IntegrationCatalogue integrations;
};
