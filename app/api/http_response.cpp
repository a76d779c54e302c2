/*
 * Parses an HTTP response piece by piece: feed() appends to a buffer and runs step after step
 * until bytes are lacking or the response has ended. Lines pass through _takeLine() and body bytes
 * through _takeBody(), which both move readFrom forward, while the line handlers choose the next
 * step and _headEnded() decides how the body is framed. Once _complete() or _fail() has left
 * NeedMore, the outcome is final. Later bytes are merely noted, because they rule out using the
 * connection again.
 */
#include "api/http_response.h"

#include <QCoreApplication>
#include <algorithm>
#include <optional>
#include <utility>

namespace {

using State = HttpResponseReader::State;

// A chunk-size line holds a few hexadecimal digits and perhaps chunk extensions.
constexpr qsizetype largestChunkLine = 4096;

// The reasons a reply is refused, shown to the cashier in the failure they cause: translated when raised.
constexpr const char* cutShort =
    QT_TRANSLATE_NOOP("HttpResponse", "The connection was closed before the reply was complete");
constexpr const char* notHttp = QT_TRANSLATE_NOOP("HttpResponse", "The reply is not an HTTP response");
constexpr const char* headTooLarge = QT_TRANSLATE_NOOP("HttpResponse", "The reply's header is too large");
constexpr const char* badChunks = QT_TRANSLATE_NOOP("HttpResponse", "The reply's chunked body is not valid");
constexpr const char* badLength =
    QT_TRANSLATE_NOOP("HttpResponse", "The reply's Content-Length is not valid");
constexpr const char* lengthsDisagree =
    QT_TRANSLATE_NOOP("HttpResponse", "The reply's Content-Length values disagree");
constexpr const char* tooLarge = QT_TRANSLATE_NOOP("HttpResponse", "The reply is too large");

QString reason(const char* text)
{
    return QCoreApplication::translate("HttpResponse", text);
}

// Gives -1 for a character that is no digit of `base`: 'a' is 10 in base 16 but -1 in base 10.
// Starting from `base` itself makes other characters fail the final comparison.
int digitValue(char c, int base)
{
    int value = base;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

// A size written in digits of `base` and nothing else. Values above `cap` come back as cap + 1, so
// that no digit string, however long, can overflow.
std::optional<qsizetype> parseSize(QByteArrayView digits, int base, qsizetype cap)
{
    if (digits.isEmpty())
        return std::nullopt;
    qsizetype value = 0;
    for (const char c : digits) {
        const int digit = digitValue(c, base);
        if (digit < 0)
            return std::nullopt;
        // Past `cap` the value stops growing, but the remaining characters are still checked. With
        // cap 999, "12345" goes 1, 12, 123, 1234, stays there and comes back as 1000, while
        // "1234x" gives nothing.
        if (value <= cap)
            value = value * base + digit;
    }
    return value <= cap ? value : cap + 1;
}

bool isOptionalWhiteSpace(char c)
{
    return c == ' ' || c == '\t';
}

QByteArrayView trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && isOptionalWhiteSpace(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isOptionalWhiteSpace(text.back()))
        text.chop(1);
    return text;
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

HttpResponseReader::HttpResponseReader(qsizetype largestBody) : largestBody(largestBody) {}

HttpResponseReader::State HttpResponseReader::feed(QByteArrayView bytes)
{
    if (current != State::NeedMore) {
        // An empty call leaves the flag alone, so feeding nothing after the end does not spoil the
        // connection for reuse.
        bytesAfterResponse = bytesAfterResponse || !bytes.isEmpty();
        return current;
    }
    pending.append(bytes);
    while (current == State::NeedMore && _advance()) {
    }
    // Bytes left over from the call that completed the response count as received after it, just
    // like those of a later call.
    if (current == State::Complete && readFrom < pending.size())
        bytesAfterResponse = true;
    // Dropping what was read only once it is at least half of the buffer keeps the copying linear.
    if (readFrom > 0 && readFrom * 2 >= pending.size()) {
        pending.remove(0, readFrom);
        // searchedTo is an offset into the same buffer and has to shift along. After a body it may
        // lie behind readFrom, hence the floor of zero.
        searchedTo = std::max<qsizetype>(0, searchedTo - readFrom);
        readFrom = 0;
    }
    return current;
}

HttpResponseReader::State HttpResponseReader::close()
{
    if (current != State::NeedMore)
        return current;
    // Closing completes only a body without a declared end. A fixed body that lacks one byte, or
    // chunks without their last one, are cut short.
    if (step == Step::BodyUntilClose)
        _complete();
    else
        _fail(reason(cutShort));
    return current;
}

// One step forward; false when more bytes are needed or the response has ended.
bool HttpResponseReader::_advance()
{
    QByteArrayView line;
    switch (step) {
    case Step::StatusLine:
        // headBytes is not reset between responses, so interim heads, the final head and the
        // trailers share one limit, and each line may use just what is left of it.
        return _takeLine(largestHead - headBytes, line) && _statusLine(line);
    case Step::HeaderLine:
        return _takeLine(largestHead - headBytes, line) && _headerLine(line);
    case Step::TrailerLine:
        if (!_takeLine(largestHead - headBytes, line))
            return false;
        if (line.isEmpty())
            _complete();
        return true;
    case Step::ChunkSize:
        return _takeLine(largestChunkLine, line) && _chunkSize(line);
    case Step::ChunkDataEnd:
        // Only a line end may follow a chunk's data: anything else fails at once.
        if (pending.size() > readFrom && pending.at(readFrom) != '\r' && pending.at(readFrom) != '\n')
            return _fail(reason(badChunks));
        // Two bytes are the length of CRLF: a lone CR waits for its LF, and a third byte is
        // refused.
        if (!_takeLine(2, line))
            return false;
        if (!line.isEmpty())
            return _fail(reason(badChunks));
        step = Step::ChunkSize;
        return true;
    case Step::FixedBody:
    case Step::ChunkData:
    case Step::BodyUntilClose:
        return _takeBody(pending.size() - readFrom);
    case Step::Done:
        return false;
    }
    return false;
}

// The next line without its line end (CRLF, or a bare LF). The head's lines count against its limit.
bool HttpResponseReader::_takeLine(qsizetype limit, QByteArrayView& line)
{
    const bool inHead = step == Step::StatusLine || step == Step::HeaderLine || step == Step::TrailerLine;
    // The search resumes where the last one stopped, so a long line that arrives in small pieces
    // is not scanned again from its start.
    const qsizetype end = pending.indexOf('\n', std::max(searchedTo, readFrom));
    // While the line end is missing, the bytes at hand count as the length. A line that never ends
    // is thus refused at the limit instead of growing the buffer.
    const qsizetype length = (end < 0 ? pending.size() : end + 1) - readFrom;
    if (length > limit) {
        _fail(reason(inHead ? headTooLarge : badChunks));
        return false;
    }
    if (end < 0) {
        searchedTo = pending.size();
        return false;
    }
    // This view points into pending and holds until pending changes, so handlers must copy what
    // they keep.
    line = QByteArrayView(pending.constData() + readFrom, end - readFrom);
    if (line.endsWith('\r'))
        line.chop(1);
    readFrom = end + 1;
    searchedTo = readFrom;
    if (inHead)
        headBytes += length;
    return true;
}

bool HttpResponseReader::_statusLine(QByteArrayView line)
{
    // "HTTP/1.1 200 OK": a version, a blank, three digits, then a blank and a reason, or nothing.
    const qsizetype blank = line.indexOf(' ');
    const QByteArrayView rest = blank < 0 ? QByteArrayView() : line.sliced(blank + 1);
    const QByteArrayView code = rest.first(std::min<qsizetype>(3, rest.size()));
    // "HTTP/1.1 200" and "HTTP/1.1 200 OK" pass, while "HTTP/1.1 2000 OK" fails because a fourth
    // digit stands where the blank should be.
    const bool codeEnds = rest.size() == 3 || (rest.size() > 3 && rest.at(3) == ' ');
    const std::optional<qsizetype> status = parseSize(code, 10, 999);
    if (!line.startsWith("HTTP/1.") || code.size() != 3 || !codeEnds || !status)
        return _fail(reason(notHttp));
    result.status = int(*status);
    // The fields of an interim response must not carry over, or its headers would help to frame
    // the final body.
    result.headers.clear();
    http11 = line.startsWith("HTTP/1.1 ");
    step = Step::HeaderLine;
    return true;
}

bool HttpResponseReader::_headerLine(QByteArrayView line)
{
    if (line.isEmpty())
        return _headEnded();
    const qsizetype colon = line.indexOf(':');
    // A line without a colon, or with nothing before it, is skipped without failing the reply.
    if (colon > 0)
        result.headers.append(
            {trimmed(line.first(colon)).toByteArray(), trimmed(line.sliced(colon + 1)).toByteArray()});
    return true;
}

bool HttpResponseReader::_headEnded()
{
    // An interim response has no body, so the next line is another status line.
    if (result.status >= 100 && result.status < 200) {
        step = Step::StatusLine;
        return true;
    }
    // These statuses have no body whatever their headers say. Waiting for an announced length
    // would stall until the connection closes.
    if (result.status == 204 || result.status == 304) {
        _complete();
        return false;
    }
    // Tested before Content-Length, so chunks frame a reply that has both.
    if (result.header("Transfer-Encoding").toLower().contains("chunked")) {
        step = Step::ChunkSize;
        return true;
    }
    // Every Content-Length field, and every element of a list in one, must give the same length.
    std::optional<qsizetype> length;
    for (const auto& [name, value] : std::as_const(result.headers)) {
        if (name.compare("Content-Length", Qt::CaseInsensitive) != 0)
            continue;
        for (const QByteArray& element : value.split(',')) {
            // "5, 5" gives 5, "5, 6" disagrees, and "5," fails on its empty element. Lengths over
            // the limit all come back as largestBody + 1, so they agree with each other and are
            // refused as too large below.
            const std::optional<qsizetype> parsed = parseSize(trimmed(element), 10, largestBody);
            if (!parsed)
                return _fail(reason(badLength));
            if (length && *length != *parsed)
                return _fail(reason(lengthsDisagree));
            length = parsed;
        }
    }
    if (!length) {
        step = Step::BodyUntilClose;
        framedByClose = true;
        return true;
    }
    if (*length > largestBody)
        return _fail(reason(tooLarge));
    bodyLeft = *length;
    step = Step::FixedBody;
    // A zero length has to end here, since _takeBody() does nothing without bytes and the reader
    // would go on waiting.
    if (bodyLeft == 0)
        _complete();
    return true;
}

bool HttpResponseReader::_chunkSize(QByteArrayView line)
{
    const qsizetype extension = line.indexOf(';');
    const QByteArrayView digits = trimmed(extension < 0 ? line : line.first(extension));
    // This cannot be negative, because the body is checked against the limit before it grows. With
    // 10 bytes of room, size "a" fits and "b" is too large.
    const qsizetype room = largestBody - result.body.size();
    const std::optional<qsizetype> size = parseSize(digits, 16, room);
    if (!size)
        return _fail(reason(badChunks));
    if (*size > room)
        return _fail(reason(tooLarge));
    bodyLeft = *size;
    // A chunk of size zero is the last one; trailer fields follow it, up to an empty line.
    step = *size == 0 ? Step::TrailerLine : Step::ChunkData;
    return true;
}

bool HttpResponseReader::_takeBody(qsizetype available)
{
    if (available == 0)
        return false;
    // Of 8 bytes at hand with 5 left in the chunk, 5 are taken and 3 stay for the framing that
    // follows.
    const qsizetype taken = step == Step::BodyUntilClose ? available : std::min(bodyLeft, available);
    // Subtracting from the limit avoids a sum that could overflow. The check matters most for a
    // body that runs until the close, whose length nobody announced.
    if (taken > largestBody - result.body.size())
        return _fail(reason(tooLarge));
    result.body.append(pending.constData() + readFrom, taken);
    readFrom += taken;
    if (step == Step::BodyUntilClose)
        return false;
    bodyLeft -= taken;
    if (bodyLeft > 0)
        return false;
    if (step == Step::FixedBody)
        _complete();
    else
        step = Step::ChunkDataEnd;
    return true;
}

// Returns false so that a step can pass the result on and stop the loop in feed(). The partial
// response is discarded, leaving no half-read body to be used by mistake.
bool HttpResponseReader::_fail(const QString& problem)
{
    current = State::Broken;
    step = Step::Done;
    brokenBecause = problem;
    result = HttpResponse();
    return false;
}

// The answer can turn from true to false when more bytes are fed after completion, so it should be
// asked when the connection is about to be reused. A list such as "keep-alive, close" counts as
// close.
bool HttpResponseReader::keepsConnection() const
{
    if (current != State::Complete || !http11 || bytesAfterResponse || framedByClose)
        return false;
    for (const auto& [name, value] : result.headers) {
        if (name.compare("Connection", Qt::CaseInsensitive) == 0 && value.toLower().contains("close"))
            return false;
    }
    return true;
}

void HttpResponseReader::_complete()
{
    current = State::Complete;
    step = Step::Done;
}
