/*
 * Stands between a client and a server as a TLS relay that can hold back replies. Each accepted
 * connection gets a passage with two sockets, one to each side. The client's bytes go on to the
 * server at once, and are also split into requests so that one whose path fits a waiting gate can
 * take it. From then on the server's bytes collect in the passage until the gate opens, so the
 * server has handled the request while the client still waits.
 */
#include "support/gated_relay.h"

#include "support/scripted_server.h"
#include "support/test_ca.h"

#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <stdexcept>
#include <utility>

namespace {

// The path of the request whose head begins `head`.
QByteArray requestPath(const QByteArray& head)
{
    // The second word of the request line, without its query: "GET /v1/points?day=1 HTTP/1.1"
    // gives "/v1/points".
    const QByteArray target = head.left(head.indexOf("\r\n")).split(' ').value(1);
    const qsizetype query = target.indexOf('?');
    return query < 0 ? target : target.left(query);
}

// Header names are compared without regard to case; a head without this one counts as having no
// body.
qsizetype contentLength(const QByteArray& head)
{
    for (const QByteArray& line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare("Content-Length", Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed().toLongLong();
    }
    return 0;
}

QSslConfiguration trustingTheTestCa()
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(QSslCertificate::fromPath(TestCa::shared().caCertificateFile()));
    return tls;
}

} // namespace

Gate::Gate(QByteArray pathStart, QObject* parent) : QObject(parent), pathStart(std::move(pathStart)) {}

void Gate::open()
{
    // A second call does nothing, so opened() comes at most once.
    if (openNow)
        return;
    openNow = true;
    Q_EMIT opened();
}

// One connection of the client and the connection to the server made for it.
class GatedRelay::Passage final : public QObject
{
public:
    Passage(qintptr socketDescriptor, GatedRelay& relay) : QObject(&relay), relay(relay)
    {
        if (!client->setSocketDescriptor(socketDescriptor)) {
            // The sockets are children of the passage and go with it.
            deleteLater();
            return;
        }
        client->setSslConfiguration(relay.towardClient);
        server->setSslConfiguration(relay.towardServer);
        connect(client, &QSslSocket::readyRead, this, [this] { _fromClient(); });
        connect(client, &QSslSocket::disconnected, this, [this] { _clientGone(); });
        connect(server, &QSslSocket::encrypted, this, [this] { _serverReady(); });
        connect(server, &QSslSocket::readyRead, this, [this] { _fromServer(); });
        connect(server, &QSslSocket::disconnected, this, [this] { _serverGone(); });
        // A connection that was never made ends in an error without disconnected(), so this also
        // lets the client's side be closed.
        connect(server, &QSslSocket::errorOccurred, this, [this] {
            if (server->state() == QAbstractSocket::UnconnectedState)
                _serverGone();
        });
        // Both configurations must be set by now, since each handshake begins with these calls.
        client->startServerEncryption();
        server->connectToHostEncrypted(QStringLiteral("127.0.0.1"), relay.upstreamPort);
    }

    ~Passage() override
    {
        // Closing the sockets must not call back into a passage half destroyed.
        client->disconnect(this);
        server->disconnect(this);
    }

private:
    void _fromClient()
    {
        const QByteArray bytes = client->readAll();
        // Comes before the bytes are passed on, so the gate is in place before the reply can
        // arrive.
        _findRequests(bytes);
        if (server->isEncrypted())
            server->write(bytes);
        else
            toServer += bytes;
    }

    // Follows the requests in the client's bytes, so that a gate takes the one it waits for.
    void _findRequests(const QByteArray& bytes)
    {
        // A request may arrive in pieces, or several at once, so the remainder is kept between
        // calls.
        unread += bytes;
        for (;;) {
            const qsizetype headEnd = unread.indexOf("\r\n\r\n");
            if (headEnd < 0)
                return;
            const QByteArray head = unread.left(headEnd);
            // Head, blank line and body: a head of 80 bytes with Content-Length 20 needs 80 + 4 +
            // 20 = 104 bytes.
            const qsizetype length = headEnd + 4 + contentLength(head);
            if (unread.size() < length)
                return;
            unread.remove(0, length);
            // While its gate is closed, a connection takes no second one; later requests are still
            // cut off here to keep the split right.
            if (gate && !gate->isOpen())
                continue;
            if (Gate* taken = relay._take(requestPath(head))) {
                gate = taken;
                connect(taken, &Gate::opened, this, [this] { _release(); });
            }
        }
    }

    void _serverReady()
    {
        server->write(toServer);
        toServer.clear();
    }

    void _fromServer()
    {
        const QByteArray bytes = server->readAll();
        // Marked even while the gate is closed, so a reply that is being held can be told from one
        // that has not come.
        if (gate)
            gate->replied = true;
        if (gate && !gate->isOpen())
            held += bytes;
        else
            client->write(bytes);
    }

    void _release()
    {
        client->write(held);
        held.clear();
        // The server's close was held back too, and follows the held bytes.
        if (serverClosed)
            client->disconnectFromHost();
    }

    void _serverGone()
    {
        // Both disconnected() and errorOccurred() lead here, so only the first call counts.
        if (serverClosed)
            return;
        serverClosed = true;
        // The last bytes join the end of what is held, which keeps their order. With a closed gate
        // they wait for _release().
        held += server->readAll();
        if (!gate || gate->isOpen()) {
            client->write(std::exchange(held, QByteArray()));
            client->disconnectFromHost();
        }
    }

    void _clientGone()
    {
        server->abort();
        // This runs inside a signal of the passage's own socket, so deletion waits for the event
        // loop.
        deleteLater();
    }

    GatedRelay& relay;
    QSslSocket* const client = new QSslSocket(this); // toward the code under test
    QSslSocket* const server = new QSslSocket(this); // toward the server
    QByteArray unread;                               // the client's bytes not yet told apart as requests
    QByteArray toServer;                             // sent once the server's connection is ready
    QByteArray held;
    // Gates and passages are both children of the relay; if the gate is deleted first, this
    // becomes null.
    QPointer<Gate> gate;
    bool serverClosed = false;
};

GatedRelay::GatedRelay(const ScriptedServer& server, QObject* parent)
    : GatedRelay(server.serverPort(), TestCa::shared().serverConfiguration(), trustingTheTestCa(), parent)
{}

GatedRelay::GatedRelay(quint16 upstreamPort, QSslConfiguration towardClient, QSslConfiguration towardServer,
                       QObject* parent)
    : QTcpServer(parent), upstreamPort(upstreamPort), towardClient(std::move(towardClient)),
      towardServer(std::move(towardServer))
{
    // Port 0 lets the system choose a free port, which the base URLs read back through
    // serverPort().
    if (!listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("GatedRelay cannot listen: " + errorString().toStdString());
}

GatedRelay::~GatedRelay() = default;

QUrl GatedRelay::baseUrl() const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1/v1/").arg(serverPort()));
}

QUrl GatedRelay::enrollmentBaseUrl() const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1/app/").arg(serverPort()));
}

void GatedRelay::pointClientHere() const
{
    // Changes the environment of the whole process, so it must come before the client reads these
    // variables.
    qputenv("TALLYGROVE_SERVICE_URL", baseUrl().toEncoded());
    qputenv("TALLYGROVE_ENROLLMENT_URL", enrollmentBaseUrl().toEncoded());
}

// The relay owns the gate. Requests that came before this call are not held.
Gate* GatedRelay::hold(QByteArray pathStart)
{
    auto* gate = new Gate(std::move(pathStart), this);
    gates.append(gate);
    return gate;
}

void GatedRelay::incomingConnection(qintptr socketDescriptor)
{
    new Passage(socketDescriptor, *this);
}

Gate* GatedRelay::_take(const QByteArray& path)
{
    // Gates are tried in the order of hold() and each is used once: two for the same path hold two
    // requests, on separate connections if the first is still closed.
    for (Gate* gate : std::as_const(gates)) {
        if (!gate->taken && path.startsWith(gate->pathStart)) {
            gate->taken = true;
            return gate;
        }
    }
    return nullptr;
}
