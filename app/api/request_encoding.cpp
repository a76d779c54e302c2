/*
 * Encodes the UTF-8 bytes of text with Qt's percent-encoding, passing the extra characters to keep
 * as exceptions.
 */
#include "api/request_encoding.h"

QByteArray encodeUriComponent(const QString& text)
{
    return text.toUtf8().toPercentEncoding("!*'()");
}

QByteArray encodeVerbatim(const QString& text)
{
    return text.toUtf8().toPercentEncoding();
}

QByteArray encodeFormComponent(const QString& text)
{
    // Blanks pass through the encoding and are replaced after it, when a plus in the text is
    // already %2B: "a +" gives a+%2B.
    return text.toUtf8().toPercentEncoding(" ").replace(' ', '+');
}

QByteArray formBody(const FormFields& fields)
{
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += encodeFormComponent(name) + '=' + encodeFormComponent(value);
    }
    return body;
}
