#pragma once

#include <QString>

class Database;
struct PasswordDigest;

// The merchant whose account the demo data belongs to.
struct DemoMerchant
{
    qint64 id = 0;
    QString businessName;
    QString email;
    QString schema;
};

// The demo merchant of a seeded database.
DemoMerchant loadDemoMerchant(const Database& database);

PasswordDigest loadDashboardPassword(const Database& database, qint64 merchantId);
void storeDashboardPassword(const Database& database, qint64 merchantId, const PasswordDigest& password);
