/*
 * Builds one search result row from a service entry. Absent texts become empty and absent points
 * become 0, so a row has no missing values.
 */
#include "models/customer/search_box_data.h"

#include "models/customer/json_members.h"

SearchBoxData SearchBoxData::fromJson(const Json& json)
{
    constexpr const char* record = "search entry";
    requireObject(json, record);
    const QString firstname = memberText(json, "firstname").value_or(QString());
    const QString lastname = memberText(json, "lastname").value_or(QString());
    // Trimming removes the joining space when one name is missing: "" and "Smith" give "Smith",
    // and two missing names give "".
    return SearchBoxData(Fields{
        .displayName = (firstname + u' ' + lastname).trimmed(),
        .smsphone = optionalText(json, "smsphone", record).value_or(QString()),
        .email = optionalText(json, "email", record).value_or(QString()),
        .points = wholeNumberMember(json, "points"),
        .customerid = optionalText(json, "customerid", record).value_or(QString()),
    });
}
