/*
 * Reduces names, e-mail addresses and phone numbers to comparable keys.
 */
#include "search_keys.h"

QString foldedForSearch(const QString& text)
{
    return text.simplified().toCaseFolded();
}

QString digitsOf(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits;
}

QString phoneDigitsKey(const QString& phone1, const QString& phone2)
{
    // The blank stays when one number is empty: "" and "5035550177" give " 5035550177".
    return digitsOf(phone1) + u' ' + digitsOf(phone2);
}
