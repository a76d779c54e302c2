#pragma once

#include "merchant.h"

#include <QString>
#include <optional>

class Database;

// The demo merchant and its dashboard password in the clear. The password is generated at the first
// start, kept in the database only as a salted digest, and in DIR/demo-login.txt (mode 0600) so that
// later starts can show it to the person trying the demo.
struct DemoLogin
{
    DemoMerchant merchant;
    QString password;
};

// Creates and seeds a new database (with `guests` further customers without an account), or opens the
// existing one. When demo-login.txt is missing or no longer matches the stored digest, a new password
// replaces the old one. A `chosenPassword` replaces the stored one and is kept only as its digest:
// demo-login.txt is removed.
DemoLogin prepareDemoData(const Database& database, const QString& dataDirectory, int guests = 0,
                          const std::optional<QString>& chosenPassword = std::nullopt);
