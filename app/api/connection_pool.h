#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QString>
#include <chrono>
#include <memory>
#include <unordered_map>
#include <vector>

// One TLS connection to a server, which may carry one request after another.
class HttpsConnection final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HttpsConnection)

public:
    HttpsConnection(QString key, QString host, quint16 port, const QSslConfiguration& tls);
    ~HttpsConnection() override;

    // Starts the TCP and TLS handshakes.
    void open();
    QSslSocket& socket() { return tlsSocket; }
    const QString& key() const { return poolKey; }
    // Whether it was waiting in the pool when a request took it: such a connection may have been
    // closed by the server meanwhile.
    bool wasKept() const { return kept; }
    void markKept() { kept = true; }
    // Connected, with its TLS handshake done: a request written now goes out at once.
    bool isReady() const
    {
        return tlsSocket.state() == QAbstractSocket::ConnectedState && tlsSocket.isEncrypted();
    }
    // How long it has waited in the pool since it was last put there.
    QElapsedTimer& waiting() { return waitingSince; }

private:
    QString poolKey;
    QString host;
    quint16 port;
    QSslSocket tlsSocket;
    bool kept = false;
    QElapsedTimer waitingSince;
};

struct DeleteConnectionLater
{
    void operator()(HttpsConnection* connection) const { connection->deleteLater(); }
};
using ConnectionPtr = std::unique_ptr<HttpsConnection, DeleteConnectionLater>;

// The connections to the rewards service that the process keeps open between requests, a few per server
// so that requests sent at once run side by side, and the TLS session that new connections resume.
// Everything runs on the UI thread.
class ConnectionPool final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConnectionPool)

public:
    static constexpr int largestIdle = 6;
    // A connection kept longer than this is closed rather than used: a router on the way or the server
    // may have dropped it without a word, and a request sent on it would wait out its whole time limit.
    static constexpr std::chrono::milliseconds defaultIdleLimit{30'000};

    static ConnectionPool& instance();

    // A new connection, not yet opened.
    ConnectionPtr create(const QString& key, const QString& host, quint16 port, const QSslConfiguration& tls);
    // A kept connection to that server that is ready (see HttpsConnection::isReady), or none. One still
    // in its TLS handshake stays kept until the handshake ends.
    ConnectionPtr take(const QString& key);
    // Keeps a connection whose last response left it usable, for the next request.
    void giveBack(ConnectionPtr connection);
    // Opens connections until `count` to that server exist, kept or in use.
    void prepare(const QString& key, const QString& host, quint16 port, const QSslConfiguration& tls,
                 int count);
    // `tls` with the last TLS session of that server, to resume it.
    QSslConfiguration withSession(const QString& key, QSslConfiguration tls) const;

    // Closes every kept connection.
    void clear();

    void setIdleLimit(std::chrono::milliseconds limit) { idleLimit = limit; }

private:
    ConnectionPool() = default;
    friend class HttpsConnection;
    void _created(const HttpsConnection& connection) { ++alive[connection.key()]; }
    void _destroyed(const HttpsConnection& connection) { --alive[connection.key()]; }
    void _keep(ConnectionPtr connection);
    void _drop(HttpsConnection* connection);

    std::unordered_map<QString, std::vector<ConnectionPtr>> idle;
    QHash<QString, int> alive;
    QHash<QString, QByteArray> sessions;
    std::chrono::milliseconds idleLimit = defaultIdleLimit;
};
