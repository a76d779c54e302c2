#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QString>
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

private:
    QString poolKey;
    QString host;
    quint16 port;
    QSslSocket tlsSocket;
    bool kept = false;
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

    static ConnectionPool& instance();

    // A new connection, not yet opened.
    ConnectionPtr create(const QString& key, const QString& host, quint16 port, const QSslConfiguration& tls);
    // A kept connection to that server, opened or still opening, or none.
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
};
