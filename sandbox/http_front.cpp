/*
 * Turns a parsed HTTP request into an IncomingRequest, asks the fault plan what to do with it, has
 * the service handle it where the fault allows, and writes the reply. Ordinary replies go through
 * a responder, at once or from a timer; the gateway page and the cut reply are written straight to
 * the socket. The service runs synchronously inside handleRequest, so a delay holds back the
 * answer and not the operation.
 */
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

// Writes a response of our own making, bypassing the HTTP layer, and closes the connection after it.
void writeAndClose(QTcpSocket* socket, const QByteArray& statusLine, const QByteArray& contentType,
                   const QByteArray& body, qsizetype announcedLength)
{
    // The announced length is separate from the body so that writeCutShort can promise more than
    // it sends.
    socket->write(statusLine + "\r\nContent-Type: " + contentType + "\r\nContent-Length: " +
                  QByteArray::number(announcedLength) + "\r\nConnection: close\r\n\r\n" + body);
    // Closes once the bytes just queued are written, so the body is not lost.
    socket->disconnectFromHost();
}

// What a proxy in front of an unreachable service answers.
void writeGatewayPage(QTcpSocket* socket)
{
    const QByteArray page = "<html><head><title>502 Bad Gateway</title></head>\n"
                            "<body><h1>502 Bad Gateway</h1><p>The upstream server is not responding.</p>"
                            "</body></html>\n";
    writeAndClose(socket, "HTTP/1.1 502 Bad Gateway", "text/html", page, page.size());
}

// The reply's head announces the whole body; only its first half arrives before the connection ends.
void writeCutShort(QTcpSocket* socket, const Reply& reply)
{
    // A body of 101 bytes is announced as 101 and sent as 50, so the client sees the connection
    // end before the reply is complete.
    writeAndClose(socket, "HTTP/1.1 " + QByteArray::number(reply.status) + " Cut",
                  "application/json; charset=utf-8", reply.body.first(reply.body.size() / 2),
                  reply.body.size());
}

} // namespace

HttpFront::HttpFront(const RewardsService& service, std::chrono::milliseconds latency, FaultPlan faults,
                     QObject* parent)
    : QAbstractHttpServer(parent), service(service), latency(latency), faults(std::move(faults))
{}

bool HttpFront::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    // Comes before the faults, so that the size count starts afresh for the next request even on
    // the paths that return early.
    GuardedSslServer::requestComplete(socket);
    const QUrl url = request.url();
    // A fully encoded URL holds ASCII alone, so toLatin1() loses nothing, and an escaped slash
    // inside a path segment stays distinct from a separator.
    const IncomingRequest incoming{methodName(request.method()), url.path(QUrl::FullyEncoded).toLatin1(),
                                   url.query(QUrl::FullyEncoded).toLatin1(), request.value("Content-Type"),
                                   request.body()};
    const Fault fault = faults.forPath(incoming.encodedPath);
    switch (fault.mode) {
    case Fault::Mode::Close:
        socket->disconnectFromHost();
        return true;
    case Fault::Mode::Gateway:
        writeGatewayPage(socket);
        return true;
    case Fault::Mode::Cut:
        writeCutShort(socket, service.handle(incoming));
        return true;
    case Fault::Mode::Refuse:
        _answer(request, socket, service.handle(incoming, Credentials::Refused), latency);
        return true;
    case Fault::Mode::Slow:
        // The fault's delay takes the place of the latency and is not added to it.
        _answer(request, socket, service.handle(incoming), fault.delay);
        return true;
    case Fault::Mode::None:
        break;
    }
    _answer(request, socket, service.handle(incoming), latency);
    return true;
}

void HttpFront::_answer(const QHttpServerRequest& request, QTcpSocket* socket, const Reply& reply,
                        std::chrono::milliseconds delay)
{
    if (delay.count() <= 0) {
        QHttpServerResponder responder = makeResponder(request, socket);
        write(responder, reply);
        return;
    }
    // The responder writes to the socket, which the client may close while the reply waits.
    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    // The lambda copies the reply, since the caller's reference ends before the timer fires. The
    // responder cannot be copied, so a shared pointer carries it. With the front as context
    // object, the timer does nothing once the front is destroyed.
    QTimer::singleShot(delay, this, [responder, reply, guard = QPointer<QTcpSocket>(socket)] {
        if (guard && guard->isOpen())
            write(*responder, reply);
    });
}

void HttpFront::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    QHttpServerResponder responder = makeResponder(request, socket);
    write(responder,
          errorReply(404, QStringLiteral("The rewards service has no such operation."), ErrorMember::Both));
}
