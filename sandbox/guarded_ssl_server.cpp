#include "guarded_ssl_server.h"

#include "reply.h"

#include <QTcpSocket>
#include <QTimer>
#include <chrono>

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

// How long a refused connection goes on reading before it closes.
constexpr auto lingerTime = std::chrono::seconds(2);

// Answers, then reads on and discards what still arrives, for a short while, before closing: a socket
// closed while its peer is still sending makes the kernel reset the connection, and a reset can destroy
// the answer before the client has read it.
void refuse(QTcpSocket* socket, qint64 limit)
{
    const Reply reply = errorReply(
        413, QStringLiteral("The request is larger than %1 KiB.").arg(limit / 1024), ErrorMember::Both);
    socket->write("HTTP/1.1 413 Request Entity Too Large\r\n"
                  "Content-Type: application/json; charset=utf-8\r\n"
                  "Connection: close\r\n"
                  "Content-Length: " +
                  QByteArray::number(reply.body.size()) + "\r\n\r\n" + reply.body);
    // The HTTP layer must not read the rest of a request that has been answered.
    QObject::disconnect(socket, &QIODevice::readyRead, nullptr, nullptr);
    const auto discard = [socket] { socket->skip(socket->bytesAvailable()); };
    discard();
    QObject::connect(socket, &QIODevice::readyRead, socket, discard);
    QTimer::singleShot(lingerTime, socket, [socket] { socket->disconnectFromHost(); });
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
