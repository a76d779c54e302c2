#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <optional>

// A request as it came off the wire, before anything in it is decoded.
struct IncomingRequest
{
    QByteArray method;       // "GET", "POST", ...
    QByteArray encodedPath;  // percent-encoded, as sent
    QByteArray encodedQuery; // without the leading "?"
    QByteArray contentType;
    QByteArray body;
};

// Decoded name/value pairs of a query or a form.
using Params = QHash<QString, QString>;

// Decodes "%XX" escapes and, with plusIsBlank (form bodies), "+" as a blank, then reads the bytes as
// UTF-8. Absent when an escape is cut short or not hexadecimal, or the bytes are not UTF-8.
std::optional<QString> percentDecode(QByteArrayView encoded, bool plusIsBlank);

// Splits "name=value" pairs separated by `separator` and decodes both sides. Empty pieces are skipped.
// Throws RequestError (400) for a piece without "=", an undecodable piece or a repeated name.
Params parsePairs(QByteArrayView encoded, char separator, bool plusIsBlank);

// The value of `name`; throws RequestError (400) naming the field when it is absent.
QString requiredField(const Params& params, const QString& name);
