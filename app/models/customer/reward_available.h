#pragma once

#include "api/json.h"

#include <QString>
#include <optional>

// One row of the rewards list: a reward the customer can redeem now, or a catalogue reward that the
// balance covers. Only a redeemable reward carries `messageid`, which marks it as used. Never changed
// once built.
class RewardAvailable final
{
public:
    struct Fields
    {
        qint64 points = 0;
        QString title;
        std::optional<QString> shortbody;
        std::optional<QString> expiresIn;
        std::optional<QString> messageid;

        bool operator==(const Fields&) const = default;
    };

    explicit RewardAvailable(Fields fields) : fields(std::move(fields)) {}

    // From an entry of the customer's redeemable rewards. Fails with MalformedReply when the entry is not
    // an object or when "title", "shortbody" or "messageid" is present but not a text.
    static RewardAvailable fromJson(const Json& json);

    // From an entry of the merchant's reward catalogue. Fails with MalformedReply when the entry is not an
    // object or when "reward" is present but not a text.
    static RewardAvailable fromRewardJson(const Json& json);

    qint64 points() const { return fields.points; }
    const QString& title() const { return fields.title; }
    const std::optional<QString>& shortbody() const { return fields.shortbody; }
    const std::optional<QString>& expiresIn() const { return fields.expiresIn; }
    const std::optional<QString>& messageid() const { return fields.messageid; }

    bool operator==(const RewardAvailable&) const = default;

private:
    Fields fields;
};
