#include "guarded_ssl_server.h"

#include "reply.h"

#include <QTcpSocket>

namespace {

// Lives as a child of its socket; found again when a request is complete. A meta-object of its own, so
// that the search among the socket's children cannot take another child for it.
class RequestSizeCounter final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    qint64 received = 0;
};

void refuse(QTcpSocket* socket, qint64 limit)
{
    const Reply reply = errorReply(
        413, QStringLiteral("The request is larger than %1 KiB.").arg(limit / 1024), ErrorMember::Both);
    socket->write("HTTP/1.1 413 Request Entity Too Large\r\n"
                  "Content-Type: application/json; charset=utf-8\r\n"
                  "Connection: close\r\n"
                  "Content-Length: " +
                  QByteArray::number(reply.body.size()) + "\r\n\r\n" + reply.body);
    socket->disconnectFromHost();
}

} // namespace

GuardedSslServer::GuardedSslServer(qint64 limit, QObject* parent) : QSslServer(parent), limit(limit) {}

QTcpSocket* GuardedSslServer::nextPendingConnection()
{
    QTcpSocket* const socket = QSslServer::nextPendingConnection();
    if (!socket)
        return nullptr;
    auto* const counter = new RequestSizeCounter(socket);
    // Connected before the HTTP layer connects its own reader, so this sees the new bytes first.
    connect(socket, &QIODevice::readyRead, counter, [socket, counter, limit = limit] {
        if (socket->state() != QAbstractSocket::ConnectedState)
            return;
        counter->received += socket->bytesAvailable();
        if (counter->received > limit)
            refuse(socket, limit);
    });
    return socket;
}

void GuardedSslServer::requestComplete(QTcpSocket* socket)
{
    if (auto* const counter = socket->findChild<RequestSizeCounter*>(QString(), Qt::FindDirectChildrenOnly))
        counter->received = 0;
}

#include "guarded_ssl_server.moc"
