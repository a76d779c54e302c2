#include "pos_integration/pos_integration.h"

QCoro::Task<std::optional<QString>> POSIntegration::getCustomerID()
{
    co_return std::nullopt;
}
