#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <chrono>
#include <deque>
#include <memory>

// A TCP relay on 127.0.0.1 in front of a server on another local port that behaves like a line with a
// given round trip: every chunk is delivered half a round trip after it was read, in order, in each
// direction, so that the TLS handshake and every request cost what they cost on such a line. The TCP
// handshake itself happens on loopback; with `tcpHandshake`, a connection's first bytes from the client
// reach the server no sooner than one and a half round trips after the connection was accepted, as on a
// line where the client may send only once the TCP handshake's round trip is over.
class DelayProxy final : public QTcpServer
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DelayProxy)

public:
    DelayProxy(quint16 upstreamPort, std::chrono::milliseconds roundTrip, bool tcpHandshake = false,
               QObject* parent = nullptr);
    ~DelayProxy() override;

    std::chrono::milliseconds roundTrip() const { return lineRoundTrip; }
    // Connections the client has opened so far.
    int connectionsOpened() const { return opened; }
    // Connections open now.
    int connectionsOpen() const;
    // When the proxy last handed bytes to the client / last moved any byte, on the clock of now().
    qint64 lastDeliveryToClient() const { return lastToClient; }
    qint64 lastActivity() const { return lastMoved; }
    // Milliseconds on the proxy's monotonic clock.
    qint64 now() const { return clock.elapsed(); }

    // Closes every connection at once, on both sides, as a server that drops idle connections does.
    void closeAll();

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    class Link;

    quint16 upstreamPort;
    std::chrono::milliseconds lineRoundTrip;
    bool tcpHandshake;
    QElapsedTimer clock;
    int opened = 0;
    qint64 lastToClient = 0;
    qint64 lastMoved = 0;
    QList<QPointer<Link>> links;
};
