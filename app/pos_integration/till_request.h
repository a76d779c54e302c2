#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

// The request line and header fields of one HTTP/1.x request.
struct RequestHead
{
    QByteArray method;
    QByteArray target;
    QList<std::pair<QByteArray, QByteArray>> fields;

    // The values of the fields of that name, in any letter case, in the order received.
    QList<QByteArray> values(QByteArrayView name) const;
    // The first value of that name; empty when there is none.
    QByteArray value(QByteArrayView name) const;
};

// Reads a request head from the bytes received so far. The head ends at the first empty line; one
// longer than `limit` bytes is refused with 431.
struct HeadParse
{
    enum class State
    {
        NeedMore,
        Complete,
        Broken,
    };

    State state = State::NeedMore;
    RequestHead head;     // when Complete
    qsizetype length = 0; // when Complete: the bytes of the head, its empty line included
    int status = 0;       // when Broken: the status to answer with
    QString problem;      // when Broken
};

HeadParse parseRequestHead(QByteArrayView received, qsizetype limit);

// The length of the body that follows `head`: 0 without Content-Length, absent when the field is not
// one decimal number (several fields must agree).
std::optional<qint64> bodyLength(const RequestHead& head);

// The deepest nesting of arrays and objects in JSON text, strings skipped. Text that is not JSON
// gives some number; the parser judges it afterwards.
int jsonNesting(QByteArrayView text);
