/*
 * Builds rows of the rewards list from two kinds of entry that name their title differently.
 * Redeemable entries also get a text, an expiry and a message id; catalogue entries leave those
 * three absent. A missing title becomes an empty text in both.
 */
#include "models/customer/reward_available.h"

#include "models/customer/json_members.h"

namespace {

// The service writes "0" for a unit that does not apply; any other value, the number 0 included, is shown.
QString expiryPart(const Json& json, const char* name, const QString& unit)
{
    const auto member = json.find(name);
    if (member == json.end() || *member == "0")
        return {};
    const auto text = textForm(*member);
    return text ? *text + unit : QString();
}

// Hours come before days: "5" and "2" give "5h 2d". With days "0" the joined text is "5h ", so the
// trailing space is trimmed. When neither unit applies the result is empty, not absent.
QString expiryText(const Json& json)
{
    return (expiryPart(json, "expire_hours", QStringLiteral("h ")) +
            expiryPart(json, "expire_days", QStringLiteral("d")))
        .trimmed();
}

} // namespace

RewardAvailable RewardAvailable::fromJson(const Json& json)
{
    constexpr const char* record = "redeemable reward";
    requireObject(json, record);
    return RewardAvailable(Fields{
        .points = wholeNumberMember(json, "points"),
        .title = optionalText(json, "title", record).value_or(QString()),
        .shortbody = optionalText(json, "shortbody", record),
        .expiresIn = expiryText(json),
        .messageid = optionalText(json, "messageid", record),
    });
}

RewardAvailable RewardAvailable::fromRewardJson(const Json& json)
{
    constexpr const char* record = "catalogue reward";
    requireObject(json, record);
    return RewardAvailable(Fields{
        .points = wholeNumberMember(json, "points"),
        .title = optionalText(json, "reward", record).value_or(QString()),
        .shortbody = std::nullopt,
        .expiresIn = std::nullopt,
        .messageid = std::nullopt,
    });
}
