#include "api/http_response.h"

#include <optional>

namespace {

using State = ResponseParse::State;

ResponseParse needMore(bool closed)
{
    if (closed)
        return {State::Broken, {}, QStringLiteral("The connection was closed before the reply was complete")};
    return {};
}

ResponseParse broken(const QString& problem)
{
    return {State::Broken, {}, problem};
}

std::optional<qsizetype> decimal(const QByteArray& text)
{
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok, 10);
    if (!ok || value < 0)
        return std::nullopt;
    return qsizetype(value);
}

// The chunked body starting at `from`: its bytes, or NeedMore / Broken.
ResponseParse dechunk(const QByteArray& received, qsizetype from, bool closed, HttpResponse response)
{
    QByteArray body;
    qsizetype position = from;
    while (true) {
        const qsizetype lineEnd = received.indexOf("\r\n", position);
        if (lineEnd < 0)
            return needMore(closed);
        QByteArray sizeText = received.mid(position, lineEnd - position);
        sizeText.truncate(sizeText.indexOf(';') < 0 ? sizeText.size() : sizeText.indexOf(';'));
        bool ok = false;
        const qlonglong size = sizeText.trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0)
            return broken(QStringLiteral("The reply's chunked body is not valid"));
        position = lineEnd + 2;
        if (size == 0) {
            // Trailer fields end with an empty line.
            const qsizetype trailerEnd = received.indexOf("\r\n", position);
            if (trailerEnd < 0)
                return needMore(closed);
            if (trailerEnd != position && received.indexOf("\r\n\r\n", position) < 0)
                return needMore(closed);
            response.body = body;
            return {State::Complete, response, {}};
        }
        if (received.size() < position + size + 2)
            return needMore(closed);
        body += received.mid(position, size);
        position += size + 2;
    }
}

} // namespace

QByteArray HttpResponse::header(QByteArrayView name) const
{
    for (const auto& [headerName, value] : headers) {
        if (headerName.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

ResponseParse parseHttpResponse(const QByteArray& received, bool closed)
{
    qsizetype start = 0;
    while (true) {
        const qsizetype headEnd = received.indexOf("\r\n\r\n", start);
        if (headEnd < 0)
            return needMore(closed);
        const QList<QByteArray> lines = received.mid(start, headEnd - start).split('\n');
        const QList<QByteArray> statusLine = lines.first().trimmed().split(' ');
        const std::optional<qsizetype> status = decimal(statusLine.value(1));
        if (!statusLine.first().startsWith("HTTP/1.") || statusLine.value(1).size() != 3 || !status)
            return broken(QStringLiteral("The reply is not an HTTP response"));
        HttpResponse response;
        response.status = int(*status);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                response.headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
        }
        const qsizetype bodyStart = headEnd + 4;
        if (response.status >= 100 && response.status < 200) {
            start = bodyStart;
            continue;
        }
        if (response.status == 204 || response.status == 304)
            return {State::Complete, response, {}};
        if (response.header("Transfer-Encoding").toLower().contains("chunked"))
            return dechunk(received, bodyStart, closed, response);
        const QByteArray lengthText = response.header("Content-Length");
        if (!lengthText.isEmpty()) {
            const std::optional<qsizetype> length = decimal(lengthText);
            if (!length)
                return broken(QStringLiteral("The reply's Content-Length is not valid"));
            if (received.size() - bodyStart < *length)
                return needMore(closed);
            response.body = received.mid(bodyStart, *length);
            return {State::Complete, response, {}};
        }
        if (!closed)
            return {};
        response.body = received.mid(bodyStart);
        return {State::Complete, response, {}};
    }
}
