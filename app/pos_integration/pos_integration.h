#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// The point-of-sale system's side of the counter: which customer the POS has selected.
class POSIntegration final
{
public:
    POSIntegration() = delete;

    // The identifier of the customer that the till has selected through the till link, as the rewards
    // service knows it, or nothing when the link is not running or nothing is selected.
    static QCoro::Task<std::optional<QString>> getCustomerID();
};
