/*
 * Plays back scripted replies over TLS and records the requests that draw them. A socket waits in
 * _awaitRequest until _receive has gathered a whole request, which is recorded and paired with a
 * reply; after the reply's delay, _answer sends it. A kept connection then goes back to
 * _awaitRequest, while the other replies end in a close, some by way of _sendPieces or _stream.
 * All of this is driven by signals and timers, so it moves only while the event loop runs. The
 * timers are tied to the socket and end with it.
 */
#include "support/scripted_server.h"

#include "support/test_ca.h"

#include <QSslSocket>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

QByteArray responseBytes(const Reply& reply, bool keepConnection)
{
    QByteArray bytes =
        "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    if (reply.contentType)
        bytes += "Content-Type: " + *reply.contentType + "\r\n";
    // On a connection that stays open, this length is the client's only sign of where the body
    // ends.
    bytes += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    if (!keepConnection)
        bytes += "Connection: close\r\n";
    return bytes + "\r\n" + reply.body;
}

// A response answered in one piece, with nothing after it: a built one, or exact bytes that leave the
// connection open.
bool keepsConnection(const Reply& reply)
{
    return (!reply.exactBytes || reply.exactBytesLeaveOpen) && reply.pieceSize == 0 &&
           reply.streamPiece.isEmpty();
}

// The request at the start of `buffer`, once all of it has arrived.
std::optional<RecordedRequest> parseRequest(const QByteArray& buffer)
{
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return std::nullopt;
    // Splitting at the line feed leaves a carriage return on each line, which trimmed() takes off
    // below.
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    RecordedRequest request;
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // A line with no colon, or with nothing before it, is left out of the headers.
        if (colon > 0)
            request.headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
    }
    // Without the header this is an empty value, which converts to 0, so a plain GET is complete
    // at its blank line.
    const qsizetype bodyLength = request.header("Content-Length").toLongLong();
    // The 4 is the blank line's "\r\n\r\n". With headEnd 50 and a Content-Length of 7, the request
    // is whole at 50 + 4 + 7 = 61 bytes; until then the caller goes on collecting.
    if (buffer.size() < headEnd + 4 + bodyLength)
        return std::nullopt;
    request.body = buffer.mid(headEnd + 4, bodyLength);
    return request;
}

} // namespace

Reply Reply::json(int status, QByteArray body)
{
    return raw(status, QByteArrayLiteral("application/json; charset=utf-8"), std::move(body));
}

Reply Reply::raw(int status, std::optional<QByteArray> contentType, QByteArray body)
{
    Reply reply;
    reply.status = status;
    reply.contentType = std::move(contentType);
    reply.body = std::move(body);
    return reply;
}

Reply Reply::exact(QByteArray bytes)
{
    Reply reply;
    reply.exactBytes = std::move(bytes);
    return reply;
}

Reply Reply::leavingConnectionOpen() const
{
    Reply reply = *this;
    reply.exactBytesLeaveOpen = true;
    return reply;
}

Reply Reply::closeConnection()
{
    Reply reply;
    reply.closeWithoutReply = true;
    return reply;
}

Reply Reply::cutShort()
{
    // The head promises 100 bytes and 7 follow, so the close comes in the middle of the body.
    return exact("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100\r\n\r\n{\"data\"");
}

Reply Reply::to(QByteArray pathStart) const
{
    // Like the other modifiers, this changes a copy, so calls can be chained and one reply can
    // serve as the pattern for several.
    Reply reply = *this;
    reply.onlyFor = std::move(pathStart);
    return reply;
}

Reply Reply::delayed(std::chrono::milliseconds wait) const
{
    Reply reply = *this;
    reply.delay = wait;
    return reply;
}

Reply Reply::inPieces(qsizetype size, std::chrono::milliseconds interval) const
{
    Reply reply = *this;
    reply.pieceSize = size;
    reply.pieceInterval = interval;
    return reply;
}

Reply Reply::followedByStream(QByteArray piece, std::chrono::milliseconds limit) const
{
    Reply reply = *this;
    reply.streamPiece = std::move(piece);
    reply.streamLimit = limit;
    return reply;
}

QByteArray RecordedRequest::path() const
{
    // "/v1/a?x=1" gives "/v1/a" here and "x=1" from query(); a target without "?" is all path.
    return target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?'));
}

QByteArray RecordedRequest::query() const
{
    const qsizetype mark = target.indexOf('?');
    return mark < 0 ? QByteArray() : target.mid(mark + 1);
}

QByteArray RecordedRequest::header(QByteArrayView name) const
{
    for (const auto& [headerName, value] : headers) {
        if (headerName.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

ScriptedServer::ScriptedServer(QObject* parent) : QTcpServer(parent)
{
    // Port 0 lets the system pick a free port, which serverPort() then reports.
    if (!listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("ScriptedServer cannot listen: " + errorString().toStdString());
}

void ScriptedServer::enqueue(Reply reply)
{
    script.push_back(std::move(reply));
}

QUrl ScriptedServer::baseUrl() const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1/v1/").arg(serverPort()));
}

QUrl ScriptedServer::enrollmentBaseUrl() const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1/app/").arg(serverPort()));
}

QString ScriptedServer::caFile() const
{
    return TestCa::shared().caCertificateFile();
}

void ScriptedServer::releaseHandshakes()
{
    // The list is emptied before the first handshake starts, so no session can be started twice.
    // The QPointer is null when the socket was deleted while it was held.
    for (const auto& [socket, connection] : std::exchange(heldSessions, {})) {
        if (socket)
            _startSession(socket, connection);
    }
}

void ScriptedServer::incomingConnection(qintptr socketDescriptor)
{
    const int connection = ++connectionCount;
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        delete socket;
        return;
    }
    // Counted only once the socket has taken the descriptor; the disconnected handler below takes
    // it back.
    ++openCount;
    socket->setSslConfiguration(TestCa::shared().serverConfiguration());
    connect(socket, &QSslSocket::disconnected, this, [this, socket] {
        --openCount;
        // The socket is still emitting its signal here, so it is deleted later, from the event
        // loop.
        socket->deleteLater();
    });
    connect(socket, &QSslSocket::encrypted, this, [this] { ++securedCount; });
    if (holdingHandshakes)
        heldSessions.emplace_back(socket, connection);
    else
        _startSession(socket, connection);
}

void ScriptedServer::_startSession(QSslSocket* socket, int connection)
{
    // Reading is set up before the handshake begins, so the first bytes find their receiver. The
    // false means that no idle limit runs before the first request.
    _awaitRequest(socket, connection, false);
    socket->startServerEncryption();
}

// The idle limit, when it applies, runs until the first byte of the request arrives. It applies only
// between requests, so that a client slowed down by a busy machine still gets its first request in.
void ScriptedServer::_awaitRequest(QSslSocket* socket, int connection, bool closeWhenIdle)
{
    // Each wait has a buffer of its own, shared by the calls of the lambda, so that a request may
    // arrive in several reads.
    auto buffer = std::make_shared<QByteArray>();
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    connect(idle, &QTimer::timeout, socket, [socket] { socket->disconnectFromHost(); });
    if (closeWhenIdle)
        idle->start(idleLimit);
    const auto receive = [this, socket, buffer, idle, connection] {
        idle->stop();
        if (_receive(socket, *buffer, connection))
            idle->deleteLater();
    };
    connect(socket, &QSslSocket::readyRead, this, receive);
    // Bytes that came while nobody was connected to readyRead, such as during a reply's delay, may
    // not raise the signal again, so they are taken up at once.
    if (socket->bytesAvailable() > 0)
        receive();
}

// True once the whole request has arrived.
bool ScriptedServer::_receive(QSslSocket* socket, QByteArray& buffer, int connection)
{
    buffer += socket->readAll();
    std::optional<RecordedRequest> request = parseRequest(buffer);
    if (!request)
        return false;
    // One request at a time: whatever arrives from now on stays in the socket until _awaitRequest
    // connects again after the reply.
    disconnect(socket, &QSslSocket::readyRead, this, nullptr);
    request->connection = connection;
    recorded.append(*request);
    // The reply leaves the script before the signal goes out, so one that a slot enqueues is kept
    // for a later request.
    const Reply reply = _nextReply(*request);
    Q_EMIT requestRecorded();
    // Even with no delay the answer goes through the event loop. The socket is the context, so the
    // answer is dropped if the socket is deleted first.
    QTimer::singleShot(reply.delay, socket,
                       [this, socket, reply, connection] { _answer(socket, reply, connection); });
    return true;
}

Reply ScriptedServer::_nextReply(const RecordedRequest& request)
{
    const QByteArray path = request.path();
    // Takes the first reply that fits, which need not be the front one. With a reply for "/v1/a"
    // queued ahead of a general one, a request for "/v1/b" gets the general one and the other
    // stays in the script.
    const auto found = std::find_if(script.begin(), script.end(), [&path](const Reply& reply) {
        return reply.onlyFor.isEmpty() || path.startsWith(reply.onlyFor);
    });
    if (found == script.end())
        return Reply::json(500, R"({"error":{"errortext":"ScriptedServer: no reply scripted for )" +
                                    request.method + ' ' + path + R"("}})");
    // Copied before the erase, which destroys the element that `found` points to.
    const Reply reply = *found;
    script.erase(found);
    return reply;
}

void ScriptedServer::_answer(QSslSocket* socket, const Reply& reply, int connection)
{
    if (reply.closeWithoutReply) {
        socket->disconnectFromHost();
        return;
    }
    const bool keep = keepingConnections && keepsConnection(reply);
    // Exact bytes stand in for the whole built response, so the status, content type and body then
    // play no part.
    const QByteArray bytes = reply.exactBytes.value_or(responseBytes(reply, keep));
    if (keep) {
        socket->write(bytes);
        // Here the idle limit does apply, counted from the moment the reply was written.
        _awaitRequest(socket, connection, true);
        return;
    }
    if (reply.pieceSize > 0) {
        _sendPieces(socket, reply, bytes);
        return;
    }
    socket->write(bytes);
    _finish(socket, reply);
}

// One piece now and the rest later; the socket's own lifetime ends the sequence when the client goes.
void ScriptedServer::_sendPieces(QSslSocket* socket, const Reply& reply, QByteArray bytes)
{
    // Ten bytes in pieces of 4 go out as 4, 4 and 2; the last call finds 2 <= 4 and finishes
    // without another timer.
    socket->write(bytes.left(reply.pieceSize));
    // Sends the piece off now, so that it does not wait in the buffer and join the next one.
    socket->flush();
    if (bytes.size() <= reply.pieceSize) {
        _finish(socket, reply);
        return;
    }
    QTimer::singleShot(reply.pieceInterval, socket, [this, socket, reply, rest = bytes.mid(reply.pieceSize)] {
        _sendPieces(socket, reply, rest);
    });
}

void ScriptedServer::_finish(QSslSocket* socket, const Reply& reply)
{
    // disconnectFromHost() lets the bytes already written go out before it closes, so the reply is
    // not cut off.
    if (reply.streamPiece.isEmpty())
        socket->disconnectFromHost();
    else
        _stream(socket, reply);
}

// Keeps a few pieces queued at all times, so that the client always has bytes to read.
void ScriptedServer::_stream(QSslSocket* socket, const Reply& reply)
{
    // Bounds the memory a slow client can cost: the feeder stops writing once this much waits, and
    // goes on when the client has read some.
    constexpr qsizetype queued = 64 * 1024;
    auto* feeder = new QTimer(socket);
    QTimer::singleShot(reply.streamLimit, socket, [socket] { socket->disconnectFromHost(); });
    connect(feeder, &QTimer::timeout, socket, [socket, piece = reply.streamPiece] {
        // The state check ends the loop on a closing socket, where writes would no longer raise
        // the count. The piece must not be empty for the same reason, and _finish sees to that.
        // Both counts are needed because data waits first as plain bytes and then as encrypted
        // ones.
        while (socket->state() == QAbstractSocket::ConnectedState &&
               socket->bytesToWrite() + socket->encryptedBytesToWrite() < queued)
            socket->write(piece);
    });
    // A zero interval fires on every turn of the event loop, so the queue is topped up without
    // blocking other work.
    feeder->start(0);
}

void pointClientAt(const ScriptedServer& server, std::chrono::milliseconds requestTimeout)
{
    qputenv("TALLYGROVE_SERVICE_URL", server.baseUrl().toEncoded());
    qputenv("TALLYGROVE_ENROLLMENT_URL", server.enrollmentBaseUrl().toEncoded());
    qputenv("TALLYGROVE_CA_FILE", server.caFile().toLocal8Bit());
    // Written as whole milliseconds: the default of 10 seconds becomes "10000".
    qputenv("TALLYGROVE_REQUEST_TIMEOUT_MS", QByteArray::number(qint64(requestTimeout.count())));
}
