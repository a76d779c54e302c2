#pragma once

#include "api/json.h"

#include <QString>
#include <optional>

// How an operation judges the service's reply envelope {"data": ...} or {"error": {...}}.
struct Envelope
{
    enum class Test
    {
        DataPresent, // success when "data" is present
        ErrorAbsent, // success unless "error" is present
    };

    QString operation; // the operation word, named in malformed-reply texts
    Test test;
    const char* errorMember; // the member of "error" that holds the service's text
};

// Returns "data" (absent when the reply has none and the test allows it). Throws ServiceError when the
// envelope reports an error, MalformedReply when it is neither a success nor an error. The HTTP
// `status` counts only where the envelope says nothing: a reply without "data" and "error" and with a
// status outside 200-299 is a failure, also for the test ErrorAbsent.
std::optional<Json> judge(const Json& reply, int status, const Envelope& envelope);

// `data` itself, which must be a JSON object.
const Json& objectData(const std::optional<Json>& data, const QString& operation);

// Member `name` of the object `data`: absent when missing or null, MalformedReply when present but not
// of the kind that `isKind` accepts.
std::optional<Json> optionalMember(const Json& data, const char* name, bool (Json::*isKind)() const noexcept,
                                   const QString& operation);

// The text form of member `name` of `data` (a text or a number); absent when missing or null.
std::optional<QString> optionalText(const Json& data, const char* name, const QString& operation);

[[noreturn]] void throwMalformed(const QString& operation, const QString& detail);
