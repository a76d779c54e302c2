#pragma once

#include "api/http_response.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>
#include <chrono>

// One HTTP/1.1 request on a TLS connection of its own, closed once the response has been read, within
// a time limit. It never sends the request twice: QNetworkAccessManager resends a request whose
// connection closes before the response begins, which could apply a points adjustment twice.
//
// The time limit is a deadline fixed at start(): a timer ends a silent wait, and every read checks the
// deadline itself, so that a server that keeps the reads busy cannot hold the request past it.
class HttpsTransaction final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HttpsTransaction)

public:
    // `request`: the complete request bytes, sent once the TLS handshake has succeeded.
    HttpsTransaction(QString host, quint16 port, QSslConfiguration tls, QByteArray request,
                     std::chrono::milliseconds timeLimit);
    ~HttpsTransaction() override;

    // Connects; finished() follows exactly once, never from within start().
    void start();

    bool succeeded() const { return reader.state() == HttpResponseReader::State::Complete; }
    const HttpResponse& response() const { return reader.response(); }
    // Why the transaction failed, in words for the cashier.
    const QString& failure() const { return failureText; }

Q_SIGNALS:
    void finished();

private:
    void _received(bool closed);
    void _socketError(QAbstractSocket::SocketError error);
    void _timedOut();
    void _fail(const QString& reason);
    void _end();

    QString host;
    quint16 port;
    QByteArray request;
    std::chrono::milliseconds timeLimit;
    QSslSocket socket;
    QDeadlineTimer deadline;
    QTimer alarm;
    HttpResponseReader reader;
    QString failureText;
    bool ended = false;
};
