#pragma once

#include "api/connection_pool.h"
#include "api/http_response.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>
#include <chrono>

// One HTTP/1.1 request on one TLS connection, a new one or one kept from an earlier request, within a
// time limit. It never sends the request twice: QNetworkAccessManager resends a request whose
// connection closes before the response begins, which could apply a points adjustment twice. Whether
// to send it again on another connection is the caller's decision.
//
// The time limit is a deadline: a timer ends a silent wait, and every read checks the deadline itself,
// so that a server that keeps the reads busy cannot hold the request past it.
class HttpsTransaction final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HttpsTransaction)

public:
    // `request`: the complete request bytes, sent once the TLS handshake has succeeded. `deadline`
    // ends the transaction; `timeLimit` is the limit it stands for, named in the failure.
    HttpsTransaction(ConnectionPtr connection, QByteArray request, std::chrono::milliseconds timeLimit,
                     QDeadlineTimer deadline);
    ~HttpsTransaction() override;

    // Connects when needed and sends; finished() follows exactly once, never from within start().
    void start();

    bool succeeded() const { return reader.state() == HttpResponseReader::State::Complete; }
    const HttpResponse& response() const { return reader.response(); }
    // Why the transaction failed, in words for the cashier.
    const QString& failure() const { return failureText; }
    // Whether any byte of the request may have left: once it is handed to the encrypted socket, the
    // server may have it, whatever happens to the reply.
    bool requestWritten() const { return written; }
    // The connection was a kept one, and it ended before any byte of the reply arrived: the server had
    // most likely closed it before the request reached it.
    bool lostKeptConnection() const { return lostKept; }
    // After success, the connection when it may carry another request; none otherwise.
    ConnectionPtr reusableConnection();

Q_SIGNALS:
    void finished();

private:
    void _begin();
    void _received(bool closed);
    void _socketError(QAbstractSocket::SocketError error);
    void _timedOut();
    void _fail(const QString& reason);
    void _end();
    void _write();
    QSslSocket& _socket() { return connection->socket(); }

    ConnectionPtr connection;
    QByteArray request;
    std::chrono::milliseconds timeLimit;
    QDeadlineTimer deadline;
    QTimer alarm;
    HttpResponseReader reader;
    QString failureText;
    bool written = false;
    bool anyReplyByte = false;
    bool lostKept = false;
    bool ended = false;
};
