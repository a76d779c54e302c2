/*
 * Measures how deeply JSON text nests, and turns JSON values into text and 64-bit whole numbers.
 * The conversions build on one another: memberText() and wholeNumber() go through textForm(), and
 * wholeNumber() hands that text to parseWholeNumber(), so the string "12" and the number 12 give
 * the same result. An absent result stands for null, a missing member or text that does not parse.
 */
#include "api/json.h"

#include <algorithm>
#include <limits>

qsizetype nestingDepth(std::string_view text)
{
    qsizetype depth = 0;
    qsizetype deepest = 0;
    bool inText = false;
    bool escaped = false;
    for (const char c : text) {
        if (inText) {
            // In "a\"[" the escaped quote does not end the text, so the bracket after it is not
            // counted.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == '}' || c == ']') && depth > 0) {
            // A closing bracket at depth 0 is skipped, so that "][" still gives 1.
            --depth;
        }
    }
    return deepest;
}

std::optional<QString> textForm(const Json& value)
{
    if (value.is_null())
        return std::nullopt;
    if (value.is_string())
        return QString::fromStdString(value.get_ref<const std::string&>());
    // The replace handler matters for strings inside objects and lists: dump() would otherwise
    // throw on invalid UTF-8.
    return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::optional<QString> memberText(const Json& object, const char* name)
{
    if (!object.is_object())
        return std::nullopt;
    const auto member = object.find(name);
    if (member == object.end())
        return std::nullopt;
    return textForm(*member);
}

std::optional<qint64> parseWholeNumber(QStringView text)
{
    text = text.trimmed();
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.mid(1);
    if (text.isEmpty())
        return std::nullopt;
    // Accumulate as a negative number: its range holds the magnitude of the smallest qint64.
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    qint64 accumulated = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c.unicode() - u'0';
        // Tested before multiplying, since signed overflow is undefined. With -922337203685477580
        // accumulated, the digit 8 passes and gives the lowest value exactly; for 9 the bound is
        // -922337203685477579, and the text is refused.
        if (accumulated < (lowest + digit) / 10)
            return std::nullopt;
        accumulated = accumulated * 10 - digit;
    }
    if (negative)
        return accumulated;
    // 9223372036854775808 without a minus sign ends here, as its positive form does not fit.
    if (accumulated == lowest)
        return std::nullopt;
    return -accumulated;
}

std::optional<qint64> wholeNumber(const Json& value)
{
    const auto text = textForm(value);
    if (!text)
        return std::nullopt;
    return parseWholeNumber(*text);
}
