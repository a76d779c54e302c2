/*
 * Checked access to the members of a service record. A record builder calls requireObject first,
 * since the readers search the value by member name and do not check its kind themselves.
 */
#include "models/customer/json_members.h"

#include "failure/failure.h"

#include <QCoreApplication>

void requireObject(const Json& json, const char* record)
{
    if (!json.is_object())
        throw MalformedReply(QCoreApplication::translate("ServiceExchange", "The %1 is not a JSON object")
                                 .arg(QLatin1StringView(record)));
}

std::optional<QString> optionalText(const Json& object, const char* name, const char* record)
{
    const auto member = object.find(name);
    // The end test must come first, because an absent member has no value to ask.
    if (member == object.end() || member->is_null())
        return std::nullopt;
    if (!member->is_string())
        throw MalformedReply(QStringLiteral("The member \"%1\" of the %2 is not a text")
                                 .arg(QLatin1StringView(name), QLatin1StringView(record)));
    return QString::fromStdString(member->get_ref<const std::string&>());
}

qint64 wholeNumberMember(const Json& object, const char* name)
{
    const auto member = object.find(name);
    if (member == object.end())
        return 0;
    // A null or a text such as "abc" also ends up as 0 here.
    return wholeNumber(*member).value_or(0);
}
