/*
 * Gives callers one shape of customer record, whether or not the service wrapped it.
 */
#include "screens/main_window/customer_record.h"

#include "failure/failure.h"

Json unwrapCustomer(Json record)
{
    if (!record.is_object())
        return record;
    const auto wrapped = record.find("customer");
    if (wrapped == record.end())
        return record;
    if (!wrapped->is_object())
        throw MalformedReply(
            QStringLiteral("The member \"customer\" of the customer record is not an object"));
    // A copy, because `record` owns the inner object and ends here.
    return Json(*wrapped);
}
