/*
 * Relays each accepted connection through a Link, which owns both sockets and a queue of timed
 * chunks per direction. Bytes go from _read() into a queue with a due time, _schedule() arms that
 * direction's timer for the oldest chunk, and _deliver() writes out what is due and arms the timer
 * again. The end of a stream travels through the same queue, behind the bytes read before it. A
 * Link deletes itself once both directions have closed and drained, so DelayProxy holds it through
 * a QPointer.
 */
#include "delay_proxy.h"

#include <QHostAddress>
#include <algorithm>
#include <stdexcept>

// One client connection and its connection to the server, with the bytes in flight each way.
class DelayProxy::Link final : public QObject
{
public:
    Link(DelayProxy& proxy, qintptr descriptor) : QObject(&proxy), proxy(proxy), accepted(proxy.now())
    {
        client.setSocketDescriptor(descriptor);
        server.connectToHost(QHostAddress::LocalHost, proxy.upstreamPort);
        toServer.target = &server;
        toClient.target = &client;
        for (Direction* direction : {&toServer, &toClient}) {
            direction->timer.setTimerType(Qt::PreciseTimer);
            direction->timer.setSingleShot(true);
            connect(&direction->timer, &QTimer::timeout, this, [this, direction] { _deliver(*direction); });
        }
        connect(&client, &QTcpSocket::readyRead, this, [this] { _read(client, toServer); });
        connect(&server, &QTcpSocket::readyRead, this, [this] { _read(server, toClient); });
        connect(&client, &QTcpSocket::disconnected, this, [this] { _closed(toServer); });
        connect(&server, &QTcpSocket::disconnected, this, [this] { _closed(toClient); });
    }

    // Drops the bytes still queued. abort() can emit disconnected and so run _closed() within this
    // call, which is why the deletion is deferred.
    void closeNow()
    {
        client.abort();
        server.abort();
        deleteLater();
    }

    bool isOpen() const { return client.state() == QAbstractSocket::ConnectedState; }

private:
    struct Chunk
    {
        qint64 due;
        QByteArray bytes;
        bool close = false;
    };

    struct Direction
    {
        QTcpSocket* target = nullptr;
        std::deque<Chunk> chunks;
        QTimer timer;
        bool closed = false;
    };

    // With a 50 ms round trip oneWay is 25, so a chunk read at 200 is due at 225. With
    // tcpHandshake and a connection accepted at 195, client bytes read at 200 wait until 195 + 75
    // = 270.
    qint64 _dueTime(const Direction& direction) const
    {
        const qint64 oneWay = proxy.lineRoundTrip.count() / 2;
        qint64 due = proxy.now() + oneWay;
        // The client could not have sent before the TCP handshake's round trip.
        if (proxy.tcpHandshake && &direction == &toServer)
            due = std::max(due, accepted + 3 * oneWay);
        // Later chunks never overtake earlier ones.
        if (!direction.chunks.empty())
            due = std::max(due, direction.chunks.back().due);
        return due;
    }

    void _read(QTcpSocket& source, Direction& direction)
    {
        const QByteArray bytes = source.readAll();
        if (bytes.isEmpty())
            return;
        proxy.lastMoved = proxy.now();
        direction.chunks.push_back(Chunk{_dueTime(direction), bytes});
        _schedule(direction);
    }

    void _closed(Direction& direction)
    {
        if (direction.closed)
            return;
        direction.closed = true;
        direction.chunks.push_back(Chunk{_dueTime(direction), {}, true});
        _schedule(direction);
    }

    void _schedule(Direction& direction)
    {
        // Due times never decrease within a queue, so a running timer already waits for the
        // earliest chunk. The single-shot timer is inactive while its timeout is handled, which
        // lets _deliver() arm it again.
        if (direction.chunks.empty() || direction.timer.isActive())
            return;
        direction.timer.start(int(std::max<qint64>(0, direction.chunks.front().due - proxy.now())));
    }

    void _deliver(Direction& direction)
    {
        while (!direction.chunks.empty() && direction.chunks.front().due <= proxy.now()) {
            const Chunk chunk = std::move(direction.chunks.front());
            direction.chunks.pop_front();
            if (chunk.close) {
                // Sends what the socket still buffers before closing it. Its disconnected signal
                // then queues an end in the other direction too.
                direction.target->disconnectFromHost();
                continue;
            }
            direction.target->write(chunk.bytes);
            proxy.lastMoved = proxy.now();
            if (direction.target == &client)
                proxy.lastToClient = proxy.now();
        }
        if (toServer.closed && toClient.closed && toServer.chunks.empty() && toClient.chunks.empty()) {
            deleteLater();
            return;
        }
        _schedule(direction);
    }

    DelayProxy& proxy;
    const qint64 accepted;
    QTcpSocket client;
    QTcpSocket server;
    Direction toServer;
    Direction toClient;
};

DelayProxy::DelayProxy(quint16 upstreamPort, std::chrono::milliseconds roundTrip, bool tcpHandshake,
                       QObject* parent)
    : QTcpServer(parent), upstreamPort(upstreamPort), lineRoundTrip(roundTrip), tcpHandshake(tcpHandshake)
{
    clock.start();
    if (!listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("the delaying proxy cannot listen: " + errorString().toStdString());
}

DelayProxy::~DelayProxy()
{
    // Must run while the clock still exists, as closing can call now(); QObject deletes child
    // Links only after this class's members are gone.
    closeAll();
}

int DelayProxy::connectionsOpen() const
{
    return int(std::count_if(links.cbegin(), links.cend(),
                             [](const QPointer<Link>& link) { return link && link->isOpen(); }));
}

void DelayProxy::closeAll()
{
    for (const QPointer<Link>& link : std::as_const(links)) {
        if (link)
            link->closeNow();
    }
    links.clear();
}

void DelayProxy::incomingConnection(qintptr socketDescriptor)
{
    ++opened;
    // Links that ended by themselves leave null pointers behind; removing them here keeps the list
    // from growing with every connection.
    links.removeIf([](const QPointer<Link>& link) { return link.isNull(); });
    links.append(new Link(*this, socketDescriptor));
}
