/*
 * Answers from the running till link's current selection, without suspending despite the coroutine
 * signature.
 */
#include "pos_integration/pos_integration.h"

#include "pos_integration/till_link.h"

QCoro::Task<std::optional<QString>> POSIntegration::getCustomerID()
{
    const TillLink* link = TillLink::running();
    co_return link ? link->selectedCustomerId() : std::nullopt;
}
