#pragma once

#include "api/json.h"
#include "pos_integration/dot_path.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTimer>
#include <chrono>
#include <optional>
#include <utility>

// What the counter keeps about the till: where to read the customer ID in the till's JSON, where to
// put the balance when the till asks, and the port of the endpoint.
struct TillLinkSettings
{
    QString customerIdPath;
    QString balancePath;
    quint16 port = 0;
};

// One answer of the endpoint; a JSON body, or none for 204.
struct TillReply
{
    int status = 200;
    std::optional<Json> body;
    QList<std::pair<QByteArray, QByteArray>> fields;
};

// The endpoint on which a till (or an adapter beside it) hands the counter the customer selected for
// the current sale. It listens on 127.0.0.1 only and answers one resource, "/customer": PUT or POST
// select a customer with the till's own JSON object, GET returns that object with the points balance
// once the counter has loaded the customer, DELETE clears the selection. Every request names
// 127.0.0.1 or localhost with the link's port as its host and carries the bearer token of
// TillLinkToken. One link serves the whole process; it runs from the first start until stop(). While
// another program holds the port it is to listen on, it waits, trying that port again now and then.
class TillLink final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TillLink)

public:
    static constexpr quint16 defaultPort = 8137;
    static constexpr qint64 bodyLimit = 64 * 1024;
    static constexpr qint64 headLimit = 16 * 1024;
    static constexpr QByteArrayView resource{"/customer"};
    // More connections at once than a till and its adapter need; see _makeRoom().
    static constexpr int connectionLimit = 16;
    // How long a new connection has to send a complete request head with the token before it may have
    // to give way to another.
    static constexpr std::chrono::milliseconds defaultHeadGrace{2000};
    // How often a port that another program holds is tried again.
    static constexpr std::chrono::seconds portRetryInterval{5};

    // The port a stored setting names, or the default port when the setting names none.
    static quint16 portFromSetting(const QString& setting);
    // The URL of the resource on `port`.
    static QString addressFor(quint16 port);

    // The running link, or nullptr.
    static TillLink* running();
    // Starts the link, or gives the running one new settings (listening anew when the port changed).
    // A link that does not listen yet and finds its port held by another program waits for the port
    // (see heldPort()). Throws when the token cannot be read or stored or the port cannot be opened
    // otherwise, or when a link that listens cannot move; a link that did not listen is then stopped, a
    // listening one keeps listening on its old port.
    static QCoro::Task<TillLink*> start(TillLinkSettings settings);
    // Makes sure that the link can listen on `port` before that port is stored: a running link moves
    // there at once (and stays where it was, or goes on waiting, when the port cannot be opened);
    // otherwise the port is opened and let go. Throws a Failure that says why the port cannot be used.
    static void claimPort(quint16 port);
    // Closes the endpoint and forgets the selection.
    static void stop();

    ~TillLink() override;

    // The port the link listens on; 0 while it waits.
    quint16 port() const { return server ? server->serverPort() : 0; }
    QString address() const { return addressFor(port()); }

    void setHeadGrace(std::chrono::milliseconds grace) { headGrace = grace; }

    // The port that another program holds while the link waits for it; none while the link listens.
    std::optional<quint16> heldPort() const { return waitedPort; }
    // Tries the held port now rather than at the next attempt.
    void retryPort();

    // The ID of the customer that the till has selected, or nothing.
    std::optional<QString> selectedCustomerId() const;

    // The counter has shown `customerId` with `points` as its balance, none for a customer without a
    // rewards account; a GET returns that balance (null for none) while the till's selection is this
    // customer.
    void customerLoaded(const QString& customerId, std::optional<qint64> points);

    // How long ago a till last called with the right token, and last called without it; none when
    // there was no such call.
    std::optional<std::chrono::milliseconds> sinceLastCall() const { return since(lastCall); }
    std::optional<std::chrono::milliseconds> sinceLastRefusal() const { return since(lastRefusal); }

    // For the connections: whether the Authorization field's value carries the token (noting the call
    // either way), and the answer to a request that passed that test.
    bool admits(QByteArrayView authorization);
    TillReply handle(const QByteArray& method, const QByteArray& target, const QByteArray& body);

Q_SIGNALS:
    // The till selected a customer other than the one selected before.
    void selectionChanged(QString customerId);
    // The till cleared its selection.
    void selectionCleared();

private:
    struct Selection
    {
        QString customerId;
        Json object;
        // Whether the counter has loaded the customer, and the balance it found.
        bool loaded = false;
        std::optional<qint64> balance;
    };

    explicit TillLink(QObject* parent);
    void _listen(quint16 port);
    void _waitFor(quint16 port);
    void _setHeldPort(std::optional<quint16> port);
    void _accept();
    bool _makeRoom();
    TillReply _select(const QByteArray& body);
    TillReply _answer() const;
    TillReply _clear();
    static std::optional<std::chrono::milliseconds> since(const QElapsedTimer& timer);

    // Replaced whole when the port changes; none until the first port is open.
    QTcpServer* server = nullptr;
    DotPath customerIdPath;
    DotPath balancePath;
    std::optional<Selection> selection;
    QElapsedTimer lastCall;
    QElapsedTimer lastRefusal;
    std::chrono::milliseconds headGrace = defaultHeadGrace;
    std::optional<quint16> waitedPort;
    QTimer portRetry;
};

// Tells whoever shows the till link that another program holds the port the link is to listen on, and
// when that ends: the link listens, moves or stops. One for the process, there before any link, so
// that a window can follow it from its start.
class TillPortWatch final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TillPortWatch)

public:
    static TillPortWatch& instance();

    // The port that the link waits for, or none.
    std::optional<quint16> heldPort() const;
    // Tries the held port now, when the link waits for one.
    void retryNow();

Q_SIGNALS:
    // heldPort() changed.
    void changed();

private:
    TillPortWatch() = default;
};

// A reply whose body is {"error": text}.
TillReply tillFailure(int status, const QString& text);
