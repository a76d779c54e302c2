#include "http_front.h"

#include "guarded_ssl_server.h"
#include "rewards_service.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QMetaEnum>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace {

QByteArray methodName(QHttpServerRequest::Method method)
{
    return QByteArray(QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(method))).toUpper();
}

void write(QHttpServerResponder& responder, const Reply& reply)
{
    responder.write(reply.body, {{"Content-Type", "application/json; charset=utf-8"}},
                    static_cast<QHttpServerResponder::StatusCode>(reply.status));
}

} // namespace

HttpFront::HttpFront(const RewardsService& service, std::chrono::milliseconds latency, QObject* parent)
    : QAbstractHttpServer(parent), service(service), latency(latency)
{}

bool HttpFront::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    GuardedSslServer::requestComplete(socket);
    const QUrl url = request.url();
    const IncomingRequest incoming{methodName(request.method()), url.path(QUrl::FullyEncoded).toLatin1(),
                                   url.query(QUrl::FullyEncoded).toLatin1(), request.value("Content-Type"),
                                   request.body()};
    const Reply reply = service.handle(incoming);
    if (latency.count() <= 0) {
        QHttpServerResponder responder = makeResponder(request, socket);
        write(responder, reply);
        return true;
    }
    // The responder writes to the socket, which the client may close while the reply waits.
    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    QTimer::singleShot(latency, this, [responder, reply, guard = QPointer<QTcpSocket>(socket)] {
        if (guard && guard->isOpen())
            write(*responder, reply);
    });
    return true;
}

void HttpFront::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    QHttpServerResponder responder = makeResponder(request, socket);
    write(responder,
          errorReply(404, QStringLiteral("The rewards service has no such operation."), ErrorMember::Both));
}
