/*
 * Turns one purchase entry into a row of date and description. The entry must be an object; an
 * absent date or description becomes an empty text, while a date too short to cut stops the whole
 * row.
 */
#include "models/customer/interesting_purchase.h"

#include "failure/failure.h"
#include "models/customer/characters.h"
#include "models/customer/json_members.h"

namespace {

constexpr qsizetype dateLength = 10;

QString purchaseDate(const Json& json)
{
    const auto finishdate = memberText(json, "finishdate");
    if (!finishdate)
        return {};
    const Characters characters(*finishdate);
    if (characters.count() < dateLength)
        throw MalformedReply(
            QStringLiteral("The member \"finishdate\" of the purchase is shorter than %1 characters")
                .arg(dateLength));
    // A 19-character timestamp keeps its first ten characters, and the time of day is dropped.
    return characters.slice(0, dateLength);
}

} // namespace

InterestingPurchase InterestingPurchase::fromJson(const Json& json)
{
    constexpr const char* record = "purchase";
    requireObject(json, record);
    return InterestingPurchase(Fields{
        .date = purchaseDate(json),
        .description = optionalText(json, "description", record).value_or(QString()),
    });
}
