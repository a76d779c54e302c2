#pragma once

#include "api/json.h"

#include <QString>

// One of the customer's notable purchases. Never changed once built.
class InterestingPurchase final
{
public:
    struct Fields
    {
        QString date;
        QString description;

        bool operator==(const Fields&) const = default;
    };

    explicit InterestingPurchase(Fields fields) : fields(std::move(fields)) {}

    // Builds the row from one purchase entry. Fails with MalformedReply when the entry is not an object,
    // when "description" is present but not a text, or when "finishdate" is shorter than a date.
    static InterestingPurchase fromJson(const Json& json);

    // The first ten characters of "finishdate" (the date part of a timestamp), or "".
    const QString& date() const { return fields.date; }
    const QString& description() const { return fields.description; }

    bool operator==(const InterestingPurchase&) const = default;

private:
    Fields fields;
};
