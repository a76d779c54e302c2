#include "screens/adjust_points/points_text.h"

#include <QLocale>
#include <QString>
#include <limits>

namespace {

std::optional<int> digitValue(QChar character, int base)
{
    const char16_t c = character.unicode();
    int value = base;
    if (c >= u'0' && c <= u'9')
        value = c - u'0';
    else if (c >= u'a' && c <= u'f')
        value = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        value = c - u'A' + 10;
    if (value >= base)
        return std::nullopt;
    return value;
}

// The magnitude of `digits` in `base`, or absent past `limit`.
std::optional<quint64> magnitude(QStringView digits, int base, quint64 limit)
{
    if (digits.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (const QChar character : digits) {
        const std::optional<int> digit = digitValue(character, base);
        if (!digit || value > (limit - quint64(*digit)) / quint64(base))
            return std::nullopt;
        value = value * quint64(base) + quint64(*digit);
    }
    return value;
}

// Decimal or hexadecimal digits after an optional sign.
std::optional<qint64> plainNumber(QStringView text)
{
    QStringView rest = text.trimmed();
    const bool negative = rest.startsWith(u'-');
    if (negative || rest.startsWith(u'+'))
        rest = rest.sliced(1);

    int base = 10;
    if (rest.startsWith(u"0x") || rest.startsWith(u"0X")) {
        base = 16;
        rest = rest.sliced(2);
    }

    constexpr quint64 largest = quint64(std::numeric_limits<qint64>::max());
    const std::optional<quint64> value = magnitude(rest, base, negative ? largest + 1 : largest);
    if (!value)
        return std::nullopt;
    if (!negative)
        return qint64(*value);
    // Negating through unsigned arithmetic keeps the most negative value exact.
    return qint64(0 - *value);
}

// The locale's own form of a whole number, groups and digits included.
std::optional<qint64> localeNumber(QStringView text)
{
    const QLocale locale;
    QString typed = text.trimmed().toString();
    // Where the locale groups digits with a (no-break) space, the keyboard types an ordinary one.
    const QString group = locale.groupSeparator();
    if (group.trimmed().isEmpty())
        typed.replace(u' ', group);
    bool ok = false;
    const qint64 value = locale.toLongLong(typed, &ok);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

std::optional<qint64> parsePointsText(QStringView text)
{
    if (const std::optional<qint64> plain = plainNumber(text))
        return plain;
    return localeNumber(text);
}
