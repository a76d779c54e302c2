#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// The point-of-sale system's side of the counter: which customer the POS has selected.
class POSIntegration final
{
public:
    POSIntegration() = delete;

    // The identifier of the customer that the point-of-sale system has selected, as the rewards service
    // knows it, or nothing. No point-of-sale source is connected, so the answer is always nothing.
    static QCoro::Task<std::optional<QString>> getCustomerID();
};
