#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

// Service replies keep their member order, and 12 stays distinct from 12.0.
using Json = nlohmann::ordered_json;

// Objects and lists nested deeper than this are refused before parsing: parsing, copying and writing
// a JSON value recurse once per level, and a reply nested thousands deep would exhaust the stack.
constexpr qsizetype largestJsonDepth = 256;

// The deepest nesting of objects and lists in the JSON text `text`; brackets inside JSON texts do not
// count. Linear, and without recursion, so it is safe on any input.
qsizetype nestingDepth(std::string_view text);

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
