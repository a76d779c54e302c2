#include "pos_integration/till_connection.h"

#include "pos_integration/till_link.h"

#include <QTcpSocket>
#include <chrono>
#include <optional>

using namespace std::chrono_literals;

namespace {

// A till sends a small request at once; one that takes longer is cut off.
constexpr auto requestTime = 10s;
// After an early answer, how long what the client still sends is read and dropped.
constexpr auto lingerTime = 2s;

QByteArray reason(int status)
{
    switch (status) {
    case 100:
        return "Continue";
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 409:
        return "Conflict";
    case 411:
        return "Length Required";
    case 413:
        return "Content Too Large";
    case 417:
        return "Expectation Failed";
    case 421:
        return "Misdirected Request";
    case 422:
        return "Unprocessable Content";
    case 431:
        return "Request Header Fields Too Large";
    case 503:
        return "Service Unavailable";
    case 505:
        return "HTTP Version Not Supported";
    default:
        return "Unknown";
    }
}

QByteArray statusLine(int status)
{
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n";
}

QByteArray encode(const TillReply& reply)
{
    QByteArray bytes = statusLine(reply.status);
    QByteArray body;
    if (reply.body) {
        body = QByteArray::fromStdString(reply.body->dump(-1, ' ', false, Json::error_handler_t::replace));
        bytes += "Content-Type: application/json; charset=utf-8\r\n";
    }
    for (const auto& [name, value] : reply.fields)
        bytes += name + ": " + value + "\r\n";
    return bytes + "Cache-Control: no-store\r\nConnection: close\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// A page in the cashier's browser can reach 127.0.0.1 under a name of its own that it points there
// (DNS rebinding); the browser then sends that name as the Host. Only this machine's own names for its
// loopback, with the link's port, are served.
std::optional<TillReply> hostRefusal(const RequestHead& head, quint16 port)
{
    const QList<QByteArray> hosts = head.values("Host");
    if (hosts.size() != 1)
        return tillFailure(400,
                           QStringLiteral("The request must name its host once, as 127.0.0.1:%1.").arg(port));
    const QByteArray suffix = ':' + QByteArray::number(port);
    const QByteArrayView host = hosts.constFirst();
    if (host.compare(QByteArray("127.0.0.1" + suffix), Qt::CaseInsensitive) == 0 ||
        host.compare(QByteArray("localhost" + suffix), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return tillFailure(
        421, QStringLiteral("The counter answers only requests for 127.0.0.1:%1 or localhost:%1.").arg(port));
}

} // namespace

TillConnection::TillConnection(QTcpSocket* connection, TillLink& link)
    : QObject(&link), socket(connection), link(link)
{
    born.start();
    socket->setParent(this);
    // Qt's own buffer stays bounded too: past it the kernel holds the bytes and the client waits.
    socket->setReadBufferSize(TillLink::headLimit + TillLink::bodyLimit);
    connect(socket, &QTcpSocket::readyRead, this, &TillConnection::_read);
    connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    connect(&deadline, &QTimer::timeout, this, [this] {
        if (!replied) {
            _reply(tillFailure(408, QStringLiteral("The request did not arrive in time.")), false);
            return;
        }
        // An answer still unsent by now will not be read.
        if (socket->bytesToWrite() > 0)
            socket->abort();
        else
            socket->disconnectFromHost();
        deleteLater();
    });
    deadline.setSingleShot(true);
    deadline.start(requestTime);
    _read();
}

void TillConnection::_read()
{
    if (replied) {
        socket->skip(socket->bytesAvailable());
        return;
    }
    // Never more than one head and one body: anything after them is not read.
    const qint64 room = TillLink::headLimit + TillLink::bodyLimit + 1 - received.size();
    received += socket->read(room);
    if (!head) {
        _readHead();
        if (replied || !head)
            return;
    }
    if (received.size() < expected)
        return;
    received.truncate(expected);
    _reply(link.handle(head->method, head->target, received), true);
}

void TillConnection::_readHead()
{
    const HeadParse parse = parseRequestHead(received, TillLink::headLimit);
    if (parse.state == HeadParse::State::NeedMore)
        return;
    if (parse.state == HeadParse::State::Broken) {
        _reply(tillFailure(parse.status, parse.problem), false);
        return;
    }
    received.remove(0, parse.length);
    const RequestHead& request = parse.head;
    // Before the token: a request meant for another host learns nothing about it.
    if (const std::optional<TillReply> refusal = hostRefusal(request, socket->localPort())) {
        _reply(*refusal, false);
        return;
    }
    if (!link.admits(request.value("Authorization"))) {
        TillReply refused =
            tillFailure(401, QStringLiteral("The request does not carry the counter's token."));
        refused.fields.append(std::pair<QByteArray, QByteArray>("WWW-Authenticate", "Bearer"));
        _reply(refused, false);
        return;
    }
    tokenShown = true;
    if (!request.values("Transfer-Encoding").isEmpty()) {
        _reply(tillFailure(411, QStringLiteral("Send the body with a Content-Length.")), false);
        return;
    }
    const std::optional<qint64> length = bodyLength(request);
    if (!length) {
        _reply(tillFailure(400, QStringLiteral("The Content-Length is not understood.")), false);
        return;
    }
    if (*length > TillLink::bodyLimit) {
        _reply(tillFailure(413,
                           QStringLiteral("The body is larger than %1 KiB.").arg(TillLink::bodyLimit / 1024)),
               false);
        return;
    }
    const QByteArray expectation = request.value("Expect");
    if (!expectation.isEmpty()) {
        if (expectation.compare("100-continue", Qt::CaseInsensitive) != 0) {
            _reply(tillFailure(417, QStringLiteral("Only \"100-continue\" is understood.")), false);
            return;
        }
        if (received.size() < *length)
            socket->write(statusLine(100) + "\r\n");
    }
    head = request;
    expected = *length;
}

void TillConnection::_reply(const TillReply& reply, bool requestRead)
{
    replied = true;
    received.clear();
    socket->write(encode(reply));
    if (requestRead) {
        socket->disconnectFromHost();
        return;
    }
    // Closing now, with the client's bytes unread, would reset the connection and could lose the
    // answer: drop what comes for a while instead, then close.
    socket->skip(socket->bytesAvailable());
    deadline.start(lingerTime);
}
