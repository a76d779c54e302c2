#pragma once

#include "api/json.h"

#include <QString>

// One row of the customer search results. Never changed once built.
class SearchBoxData final
{
public:
    struct Fields
    {
        QString displayName;
        QString smsphone;
        QString email;
        qint64 points = 0;
        QString customerid;

        bool operator==(const Fields&) const = default;
    };

    explicit SearchBoxData(Fields fields) : fields(std::move(fields)) {}

    // Builds the row from one search entry. Fails with MalformedReply when the entry is not an object or
    // when "smsphone", "email" or "customerid" is present but not a text.
    static SearchBoxData fromJson(const Json& json);

    const QString& displayName() const { return fields.displayName; }
    const QString& smsphone() const { return fields.smsphone; }
    const QString& email() const { return fields.email; }
    qint64 points() const { return fields.points; }
    const QString& customerid() const { return fields.customerid; }

    bool operator==(const SearchBoxData&) const = default;

private:
    Fields fields;
};
