#pragma once

#include "api/json.h"

#include <QString>
#include <optional>

// Reading the members of one service record. `record` names the kind of record in failure texts
// ("customer", "search entry", ...).

// Fails with MalformedReply unless `json` is an object.
void requireObject(const Json& json, const char* record);

// Member `name` when it is a text; absent when the member is absent or null. Any other kind fails with
// MalformedReply naming the member.
std::optional<QString> optionalText(const Json& object, const char* name, const char* record);

// The text form of member `name` read as a whole number; 0 when the member is absent or null, or when
// its text form is not a whole number.
qint64 wholeNumberMember(const Json& object, const char* name);
