#include "api/connection_pool.h"

#include <algorithm>

HttpsConnection::HttpsConnection(QString key, QString host, quint16 port, const QSslConfiguration& tls)
    : poolKey(std::move(key)), host(std::move(host)), port(port)
{
    tlsSocket.setSslConfiguration(tls);
    ConnectionPool& pool = ConnectionPool::instance();
    pool._created(*this);
    // The server sends its session tickets after the handshake; the newest serves the next connection.
    connect(&tlsSocket, &QSslSocket::newSessionTicketReceived, &pool, [this, &pool] {
        const QByteArray ticket = tlsSocket.sslConfiguration().sessionTicket();
        if (!ticket.isEmpty())
            pool.sessions.insert(poolKey, ticket);
    });
}

HttpsConnection::~HttpsConnection()
{
    tlsSocket.disconnect();
    ConnectionPool::instance()._destroyed(*this);
}

void HttpsConnection::open()
{
    tlsSocket.connectToHostEncrypted(host, port);
}

ConnectionPool& ConnectionPool::instance()
{
    static ConnectionPool pool;
    return pool;
}

ConnectionPtr ConnectionPool::create(const QString& key, const QString& host, quint16 port,
                                     const QSslConfiguration& tls)
{
    return ConnectionPtr(new HttpsConnection(key, host, port, withSession(key, tls)));
}

ConnectionPtr ConnectionPool::take(const QString& key)
{
    std::vector<ConnectionPtr>& kept = idle[key];
    std::erase_if(kept, [this](const ConnectionPtr& connection) {
        if (!connection->waiting().hasExpired(idleLimit.count()))
            return false;
        connection->socket().disconnect(this);
        connection->socket().abort();
        return true;
    });
    // A request handed a connection still in its handshake would wait on a handshake that it did not
    // start and that may never end, while a connection of its own could have carried it. Of the ready
    // ones, the most recently used first: the one least likely to have been closed by the server.
    const auto ready = std::find_if(kept.rbegin(), kept.rend(),
                                    [](const ConnectionPtr& connection) { return connection->isReady(); });
    if (ready == kept.rend())
        return nullptr;
    ConnectionPtr connection = std::move(*ready);
    kept.erase(std::next(ready).base());
    connection->socket().disconnect(this);
    connection->markKept();
    return connection;
}

void ConnectionPool::giveBack(ConnectionPtr connection)
{
    if (connection->socket().state() != QAbstractSocket::ConnectedState ||
        !connection->socket().isEncrypted())
        return;
    _keep(std::move(connection));
}

void ConnectionPool::prepare(const QString& key, const QString& host, quint16 port,
                             const QSslConfiguration& tls, int count)
{
    for (int missing = count - alive.value(key); missing > 0; --missing) {
        ConnectionPtr connection = create(key, host, port, tls);
        connection->open();
        _keep(std::move(connection));
    }
}

QSslConfiguration ConnectionPool::withSession(const QString& key, QSslConfiguration tls) const
{
    tls.setSslOption(QSsl::SslOptionDisableSessionPersistence, false);
    if (const auto session = sessions.constFind(key); session != sessions.constEnd())
        tls.setSessionTicket(*session);
    return tls;
}

void ConnectionPool::clear()
{
    idle.clear();
}

// While it waits, a connection that the server closes, that fails, or that receives anything (no reply
// is due) is dropped.
void ConnectionPool::_keep(ConnectionPtr connection)
{
    std::vector<ConnectionPtr>& kept = idle[connection->key()];
    if (qsizetype(kept.size()) >= largestIdle)
        return;
    HttpsConnection* const waiting = connection.get();
    waiting->waiting().start();
    QSslSocket& socket = waiting->socket();
    connect(&socket, &QSslSocket::disconnected, this, [this, waiting] { _drop(waiting); });
    connect(&socket, &QSslSocket::errorOccurred, this, [this, waiting] { _drop(waiting); });
    connect(&socket, &QSslSocket::readyRead, this, [this, waiting] { _drop(waiting); });
    kept.push_back(std::move(connection));
}

void ConnectionPool::_drop(HttpsConnection* connection)
{
    std::vector<ConnectionPtr>& kept = idle[connection->key()];
    const auto found = std::find_if(kept.begin(), kept.end(), [connection](const ConnectionPtr& held) {
        return held.get() == connection;
    });
    if (found == kept.end())
        return;
    (*found)->socket().disconnect(this);
    (*found)->socket().abort();
    kept.erase(found);
}
