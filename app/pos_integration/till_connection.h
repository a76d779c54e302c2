#pragma once

#include "pos_integration/till_request.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <optional>

class QTcpSocket;
class TillLink;
struct TillReply;

// One connection from a till: reads one request within a time limit, refusing what is not admitted,
// too large or not understood as soon as its head shows it, without reading the body first; answers,
// and closes. A connection answered before its request was read whole keeps discarding what still
// arrives for a moment, so that closing does not reset the connection before the client has read the
// answer.
class TillConnection final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TillConnection)

public:
    // Takes ownership of `socket`; lives as a child of `link`.
    TillConnection(QTcpSocket* connection, TillLink& link);

    // Whether a complete request head with the counter's token has arrived.
    bool admitted() const { return tokenShown; }
    std::chrono::milliseconds age() const { return std::chrono::milliseconds(born.elapsed()); }

private:
    void _read();
    void _readHead();
    void _reply(const TillReply& reply, bool requestRead);

    QTcpSocket* const socket;
    TillLink& link;
    QByteArray received;
    std::optional<RequestHead> head;
    qint64 expected = 0;
    bool replied = false;
    bool tokenShown = false;
    QElapsedTimer born;
    QTimer deadline;
};
