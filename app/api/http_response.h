#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <utility>

struct HttpResponse
{
    int status = 0;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // The first header of that name, in any case; empty when there is none.
    QByteArray header(QByteArrayView name) const;
};

// Reads one HTTP/1.1 response from bytes as they arrive, in any pieces, in time linear in their
// number. Interim (1xx) responses are skipped; the body is framed by chunked transfer coding, by
// Content-Length, or by the end of the connection. Sizes are checked before any arithmetic, the
// head and every framing line have a size limit, and the body may not grow past `largestBody`.
// Knows nothing of sockets: feed it bytes and tell it when the connection closed.
class HttpResponseReader final
{
public:
    enum class State
    {
        NeedMore,
        Complete,
        Broken,
    };

    static constexpr qsizetype defaultLargestBody = 32 * 1024 * 1024;
    static constexpr qsizetype largestHead = 64 * 1024; // status lines, header and trailer fields

    explicit HttpResponseReader(qsizetype largestBody = defaultLargestBody);

    // Takes the next bytes received; bytes after a complete response are ignored.
    State feed(QByteArrayView bytes);
    // The server closed the connection: no more bytes will come.
    State close();

    State state() const { return current; }
    const HttpResponse& response() const { return result; }  // when Complete
    const QString& problem() const { return brokenBecause; } // when Broken
    // Whether the connection may carry another request: a complete HTTP/1.1 response framed by its
    // length or by chunks, without "Connection: close", and nothing received after it.
    bool keepsConnection() const;

private:
    enum class Step
    {
        StatusLine,
        HeaderLine,
        FixedBody,
        BodyUntilClose,
        ChunkSize,
        ChunkData,
        ChunkDataEnd,
        TrailerLine,
        Done,
    };

    bool _advance();
    bool _takeLine(qsizetype limit, QByteArrayView& line);
    bool _statusLine(QByteArrayView line);
    bool _headerLine(QByteArrayView line);
    bool _headEnded();
    bool _chunkSize(QByteArrayView line);
    bool _takeBody(qsizetype available);
    bool _fail(const QString& problem);
    void _complete();

    qsizetype largestBody;
    bool http11 = false;
    bool bytesAfterResponse = false;
    bool framedByClose = false;
    QByteArray pending; // received bytes not yet read, from `readFrom` on
    qsizetype readFrom = 0;
    qsizetype searchedTo = 0; // no line end lies in pending before this
    qsizetype headBytes = 0;
    qsizetype bodyLeft = 0; // of the fixed body or the current chunk
    Step step = Step::StatusLine;
    State current = State::NeedMore;
    HttpResponse result;
    QString brokenBecause;
};
