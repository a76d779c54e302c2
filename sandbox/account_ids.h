#pragma once

#include <QString>

// A customer has at most one account, so the account identifier follows the customer's row: customer
// C1006 (row 6) holds account A5006, which keeps the demo identifiers easy to pair up and type.
inline QString accountIdFor(qint64 customerRow)
{
    return QStringLiteral("A%1").arg(5000 + customerRow);
}
