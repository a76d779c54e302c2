#pragma once

#include <QtGlobal>

// Who a request acts for, once its credentials are checked.
struct Caller
{
    qint64 merchantId = 0;
    qint64 workstationId = 0; // 0 for operations that carry no workstation secret
};
