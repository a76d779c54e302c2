#pragma once

#include "json.h"

#include <QString>

class Database;

// The point-of-sale systems the service works with, and for each the values a workstation stores to
// find a customer's identifier and balance in it.
class IntegrationCatalogue final
{
    Q_DISABLE_COPY_MOVE(IntegrationCatalogue)

public:
    explicit IntegrationCatalogue(const Database& database);

    // {"systems": [names]}
    Json systems() const;
    // {name: value, ...} in the catalogue's order.
    Json values(const QString& systemName) const;

private:
    const Database& db;
};
