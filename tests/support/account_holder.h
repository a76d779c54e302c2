#pragma once

#include <QString>

// A customer with a rewards account, as the changes of points made for it name it.
struct AccountHolder
{
    QString customerId;
    QString accountId;
    QString name;
};
