/*
 * Turns the raw bytes of an HTTP request into a method, a target and header fields, and measures
 * what follows them. parseRequestHead() keeps nothing between calls: while it answers NeedMore,
 * the caller passes everything received so far again, with more bytes at the end. Once it answers
 * Complete, `length` is where the body starts and bodyLength() says how long that body is.
 * jsonNesting() is a separate scan that needs no parsed JSON.
 */
#include "pos_integration/till_request.h"

#include <algorithm>
#include <limits>

namespace {

constexpr QByteArrayView lineEnd("\r\n");
constexpr QByteArrayView headEnd("\r\n\r\n");

// A token as HTTP defines it: the characters of a method or of a field name.
bool isToken(QByteArrayView text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        const bool alphanumeric = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alphanumeric && !QByteArrayView("!#$%&'*+-.^_`|~").contains(c))
            return false;
    }
    return true;
}

bool hasControl(QByteArrayView text)
{
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative; the c >= 0 test keeps them from
        // counting as control characters.
        if ((c >= 0 && c < 0x20 && c != '\t') || c == 0x7f)
            return true;
    }
    return false;
}

HeadParse broken(int status, const QString& problem)
{
    HeadParse parse;
    parse.state = HeadParse::State::Broken;
    parse.status = status;
    parse.problem = problem;
    return parse;
}

} // namespace

QList<QByteArray> RequestHead::values(QByteArrayView name) const
{
    QList<QByteArray> found;
    for (const auto& [field, content] : fields) {
        if (QByteArrayView(field).compare(name, Qt::CaseInsensitive) == 0)
            found.append(content);
    }
    return found;
}

QByteArray RequestHead::value(QByteArrayView name) const
{
    const QList<QByteArray> found = values(name);
    return found.isEmpty() ? QByteArray() : found.constFirst();
}

HeadParse parseRequestHead(QByteArrayView received, qsizetype limit)
{
    const qsizetype end = received.indexOf(headEnd);
    if (end < 0) {
        // Without this test, a sender that never ends its head would be asked for more bytes
        // without end.
        if (received.size() > limit)
            return broken(431, QStringLiteral("The request head is too large."));
        return {};
    }
    // The limit is held against the head alone, because `received` may already contain part of the
    // body.
    if (end + headEnd.size() > limit)
        return broken(431, QStringLiteral("The request head is too large."));

    // The copy lets the parsed head outlive the receive buffer.
    const QList<QByteArray> lines = received.first(end).toByteArray().split('\n');
    HeadParse parse;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        QByteArray line = lines.at(index);
        // Every line but the last still carries its CR: the split was on LF alone.
        if (index + 1 < lines.size()) {
            if (!line.endsWith('\r'))
                return broken(400, QStringLiteral("A line of the request head does not end in CR LF."));
            line.chop(1);
        }
        if (index == 0) {
            // Every single space splits, so "GET  /customer HTTP/1.1" with two spaces gives four
            // parts and is refused.
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() != 3 || !isToken(parts[0]) || parts[1].isEmpty() || hasControl(parts[1]))
                return broken(400, QStringLiteral("The request line is not understood."));
            if (parts[2] != "HTTP/1.1" && parts[2] != "HTTP/1.0")
                return broken(505, QStringLiteral("Only HTTP/1.1 and HTTP/1.0 are understood."));
            parse.head.method = parts[0];
            parse.head.target = parts[1];
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        // A colon at -1 means there is none, at 0 that the name is empty. As a token holds no
        // space, "Host : x" and continuation lines that begin with a space are refused too.
        if (colon <= 0 || !isToken(QByteArrayView(line).first(colon)))
            return broken(400, QStringLiteral("A header field of the request is not understood."));
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (hasControl(value))
            return broken(400, QStringLiteral("A header field of the request holds control characters."));
        parse.head.fields.append({line.first(colon), value});
    }
    parse.state = HeadParse::State::Complete;
    parse.length = end + headEnd.size();
    return parse;
}

std::optional<qint64> bodyLength(const RequestHead& head)
{
    const QList<QByteArray> declared = head.values("Content-Length");
    if (declared.isEmpty())
        return 0;
    qint64 length = -1;
    for (const QByteArray& text : declared) {
        if (text.isEmpty())
            return std::nullopt;
        qint64 value = 0;
        for (const char c : text) {
            // The bound is 922337203685477579: ten times that plus a digit is at most
            // 9223372036854775799, which still fits in a qint64. Signs and inner spaces fail the
            // digit test.
            if (c < '0' || c > '9' || value > (std::numeric_limits<qint64>::max() - 9) / 10)
                return std::nullopt;
            value = value * 10 + (c - '0');
        }
        // -1 stands for no field read yet. Numbers are compared, not texts, so "5" and "05" agree,
        // while "5" and "6" give no length.
        if (length >= 0 && value != length)
            return std::nullopt;
        length = value;
    }
    return length;
}

int jsonNesting(QByteArrayView text)
{
    // For {"a":[1,"[["]} the brace gives 1 and the bracket 2; the two brackets in the string are
    // skipped, so the result is 2. `escaped` covers just the one character after a backslash, so
    // \" does not end a string.
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}
