#pragma once

#include <QByteArray>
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

// Reads an HTTP/1.1 response from the bytes received so far. Interim (1xx) responses are skipped; the
// body is framed by chunked transfer coding, by Content-Length, or by the end of the connection.
struct ResponseParse
{
    enum class State
    {
        NeedMore,
        Complete,
        Broken,
    };

    State state = State::NeedMore;
    HttpResponse response; // when Complete
    QString problem;       // when Broken
};

// `closed`: the server has closed the connection, so no more bytes will come.
ResponseParse parseHttpResponse(const QByteArray& received, bool closed);
