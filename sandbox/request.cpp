/*
 * Decodes the text parts of a request. parsePairs() splits first and decodes each side afterwards
 * with percentDecode(), so an escaped separator such as "%26" belongs to a name or value and does
 * not split the pair.
 */
#include "request.h"

#include "request_error.h"

#include <QStringDecoder>

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<QString> percentDecode(QByteArrayView encoded, bool plusIsBlank)
{
    QByteArray bytes;
    bytes.reserve(encoded.size());
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        const char c = encoded[i];
        if (c == '+' && plusIsBlank) {
            bytes.append(' ');
        } else if (c == '%') {
            // Both digits must lie inside the view: "%41" gives "A", while "%4" ends too early and
            // is refused.
            if (i + 2 >= encoded.size())
                return std::nullopt;
            const int high = hexValue(encoded[i + 1]);
            const int low = hexValue(encoded[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            bytes.append(char(high * 16 + low));
            i += 2;
        } else {
            bytes.append(c);
        }
    }
    // UTF-8 is read only once all bytes are collected, because one character may span several
    // escapes, as in "%C3%A9". Stateless makes a sequence cut off at the end an error instead of
    // input to be continued.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

Params parsePairs(QByteArrayView encoded, char separator, bool plusIsBlank)
{
    Params params;
    const QList<QByteArray> pieces = encoded.toByteArray().split(separator);
    for (const QByteArray& piece : pieces) {
        if (piece.isEmpty())
            continue;
        // The first "=" separates, so "a=b=c" gives "a" the value "b=c", and "a=" gives an empty
        // value.
        const qsizetype equals = piece.indexOf('=');
        if (equals < 0)
            throw RequestError(400, QStringLiteral("The request holds a parameter without a value."));
        const auto name = percentDecode(piece.first(equals), plusIsBlank);
        const auto value = percentDecode(piece.sliced(equals + 1), plusIsBlank);
        if (!name || !value)
            throw RequestError(400, QStringLiteral("The request holds a parameter that is not valid "
                                                   "percent-encoded UTF-8."));
        // Compared after decoding, so "a=1&%61=2" counts as a repeated name.
        if (params.contains(*name))
            throw RequestError(400, QStringLiteral("The parameter \"%1\" appears twice.").arg(*name));
        params.insert(*name, *value);
    }
    return params;
}

QString requiredField(const Params& params, const QString& name)
{
    const auto found = params.constFind(name);
    if (found == params.cend())
        throw RequestError(400, QStringLiteral("The field \"%1\" is missing.").arg(name));
    return *found;
}
