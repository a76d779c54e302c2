#pragma once

// A scripted HTTPS server on loopback for tests of anything that talks to the rewards service.
//
//     ScriptedServer server;                              // listens on 127.0.0.1, TLS from TestCa
//     pointClientAt(server);                              // API objects made from now on use it
//     server.enqueue(Reply::json(200, R"({"data":{}})"));  // one reply per request, in order
//     ... run the code under test ...
//     QCOMPARE(server.requests().at(0).path(), "/v1/customer/xSx:s/id:7");
//
// Every connection carries one request after another, as with an HTTP/1.1 server: the server records
// each (method, target exactly as sent, headers, body, the connection it came on) and answers with the
// next scripted reply. A built reply leaves the connection open for the next request; exact bytes close
// it unless the reply says otherwise; a connection that waits longer than the idle limit for its next
// request is closed. Replies may have any status, any Content-Type or none, any bytes, a delay, or no
// answer at all (the connection is closed). They may arrive in small pieces, one after another, or end
// in a stream that goes on until the client closes the connection. A request that finds the script empty is
// answered with status 500 and an "error" envelope whose "errortext" names the request, so that a missing
// reply shows up as a ServiceError.

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QUrl>
#include <chrono>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

class QSslSocket;

// One reply that the server plays back.
struct Reply
{
    int status = 200;
    std::optional<QByteArray> contentType; // no Content-Type header when absent
    QByteArray body;
    std::chrono::milliseconds delay{0};   // answer this long after the request has arrived
    bool closeWithoutReply = false;       // close the connection instead of answering
    std::optional<QByteArray> exactBytes; // sent as they are instead of a built response
    bool exactBytesLeaveOpen = false;     // the connection stays open after the exact bytes
    qsizetype pieceSize = 0;              // sent in pieces of this many bytes, each its own write
    std::chrono::milliseconds pieceInterval{0};
    QByteArray onlyFor;     // when set, answers only a request whose path begins with these bytes
    QByteArray streamPiece; // after the response, sent again and again
    std::chrono::milliseconds streamLimit{0}; // the stream stops (and the connection closes) after this

    // `body` as JSON: Content-Type "application/json; charset=utf-8".
    static Reply json(int status, QByteArray body);
    // Any bytes, with the given Content-Type header (none when absent).
    static Reply raw(int status, std::optional<QByteArray> contentType, QByteArray body);
    // These bytes as the whole response (status line, headers, framing and all), then a close.
    static Reply exact(QByteArray bytes);
    // This exact reply without the close: the connection waits for the next request, as a server
    // would whose response says it may be kept (or, wrongly, one whose response says it may not).
    Reply leavingConnectionOpen() const;
    // Closes the connection once the request has arrived, without answering. A client may send a
    // request that changes nothing once more when this happens on a connection it kept.
    static Reply closeConnection();
    // The beginning of a response, then a close: a transport failure that a client never takes for a
    // kept connection closed before the request reached the server.
    static Reply cutShort();
    // This reply for the next request whose path begins with `pathStart` ("/v1/redeemable/"), however
    // requests sent at once arrive; other requests pass it by.
    Reply to(QByteArray pathStart) const;
    // This reply, sent `wait` after the request has arrived.
    Reply delayed(std::chrono::milliseconds wait) const;
    // This reply in pieces of `size` bytes, one every `interval`, so that the client reads them apart.
    Reply inPieces(qsizetype size, std::chrono::milliseconds interval = std::chrono::milliseconds(2)) const;
    // This reply's bytes, then `piece` over and over, as fast as the connection takes them, until the
    // client closes the connection or `limit` has passed.
    Reply followedByStream(QByteArray piece, std::chrono::milliseconds limit) const;
};

// One request as the server received it.
struct RecordedRequest
{
    QByteArray method;                                // "GET", "POST"
    QByteArray target;                                // path and query, byte for byte as sent
    QList<std::pair<QByteArray, QByteArray>> headers; // in order, names as sent
    QByteArray body;
    int connection = 0; // the connection it came on, counted from 1 in the order they were accepted

    QByteArray path() const;                      // the target up to "?"
    QByteArray query() const;                     // the target after "?"; empty when there is none
    QByteArray header(QByteArrayView name) const; // first header of that name (any case); empty if none
};

class ScriptedServer final : public QTcpServer
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScriptedServer)

public:
    // Listens on 127.0.0.1 on a free port; throws std::runtime_error when it cannot.
    explicit ScriptedServer(QObject* parent = nullptr);

    // Queues the reply to the next request that has none yet.
    void enqueue(Reply reply);
    // Whether built responses leave the connection open for the next request (by default they do).
    void keepConnections(bool keep) { keepingConnections = keep; }
    // How long a connection may wait for its next request after a reply before the server closes it;
    // applies to the waits that begin from then on.
    void closeIdleConnectionsAfter(std::chrono::milliseconds limit) { idleLimit = limit; }
    // While held, connections are accepted but their TLS handshakes wait, as on a server too busy to
    // answer, until releaseHandshakes() starts those held so far.
    void holdHandshakes(bool hold) { holdingHandshakes = hold; }
    void releaseHandshakes();

    QUrl baseUrl() const;           // https://127.0.0.1:<port>/v1/
    QUrl enrollmentBaseUrl() const; // https://127.0.0.1:<port>/app/
    QString caFile() const;         // the PEM file of the CA that signed the server's certificate

    const QList<RecordedRequest>& requests() const { return recorded; }
    qsizetype pendingReplies() const { return qsizetype(script.size()); }
    int connections() const { return connectionCount; }     // TCP connections accepted so far
    int openConnections() const { return openCount; }       // of those, the ones not closed yet
    int securedConnections() const { return securedCount; } // of those, the ones whose handshake ended

Q_SIGNALS:
    // A request has been recorded; requests().last() is it.
    void requestRecorded();

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    void _startSession(QSslSocket* socket, int connection);
    void _awaitRequest(QSslSocket* socket, int connection, bool closeWhenIdle);
    bool _receive(QSslSocket* socket, QByteArray& buffer, int connection);
    void _answer(QSslSocket* socket, const Reply& reply, int connection);
    void _sendPieces(QSslSocket* socket, const Reply& reply, QByteArray bytes);
    void _stream(QSslSocket* socket, const Reply& reply);
    void _finish(QSslSocket* socket, const Reply& reply);
    Reply _nextReply(const RecordedRequest& request);

    bool keepingConnections = true;
    std::chrono::milliseconds idleLimit{60'000};
    bool holdingHandshakes = false;
    std::vector<std::pair<QPointer<QSslSocket>, int>> heldSessions;
    QList<RecordedRequest> recorded;
    std::deque<Reply> script;
    int connectionCount = 0;
    int openCount = 0;
    int securedCount = 0;
};

// Points every API object created from now on at `server`: sets TALLYGROVE_SERVICE_URL,
// TALLYGROVE_ENROLLMENT_URL, TALLYGROVE_CA_FILE and TALLYGROVE_REQUEST_TIMEOUT_MS.
void pointClientAt(const ScriptedServer& server,
                   std::chrono::milliseconds requestTimeout = std::chrono::seconds(10));
