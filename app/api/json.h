#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// Service replies keep their member order, and 12 stays distinct from 12.0.
using Json = nlohmann::ordered_json;

// The text form of a JSON value: a string unchanged, a number in decimal; other kinds are written as
// JSON text (true, false). Absent for null.
std::optional<QString> textForm(const Json& value);

// The text form of member `name` of `object`; absent when the member is absent or null.
std::optional<QString> memberText(const Json& object, const char* name);

// A whole decimal number with an optional sign, surrounding white space ignored; absent when the text
// is not such a number or does not fit in 64 bits.
std::optional<qint64> parseWholeNumber(QStringView text);

// Parses a whole number from a JSON value's text form; absent for null and for anything that does not
// parse (12.0, "12a", true).
std::optional<qint64> wholeNumber(const Json& value);
