#include "pos_integration/till_link.h"

#include "failure/failure.h"
#include "pos_integration/till_connection.h"
#include "pos_integration/till_link_token.h"
#include "pos_integration/till_request.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <QTcpSocket>

namespace {

// Deeper JSON than any till's customer object: refused before the parser, which recurses.
constexpr int nestingLimit = 64;

QPointer<TillLink>& current()
{
    static QPointer<TillLink> link;
    return link;
}

// Another program listens on the port; any other reason the port cannot be opened is a plain Failure.
class PortHeld final : public Failure
{
public:
    using Failure::Failure;
};

} // namespace

TillReply tillFailure(int status, const QString& text)
{
    return TillReply{status, Json{{"error", text.toStdString()}}, {}};
}

quint16 TillLink::portFromSetting(const QString& setting)
{
    bool ok = false;
    const uint port = setting.trimmed().toUInt(&ok);
    return ok && port > 0 && port <= 65535 ? quint16(port) : defaultPort;
}

QString TillLink::addressFor(quint16 port)
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(QString::fromLatin1(resource));
}

TillLink* TillLink::running()
{
    return current().data();
}

QCoro::Task<TillLink*> TillLink::start(TillLinkSettings settings)
{
    // The link checks the token that TillLinkToken holds, replaced or not: it must be known first.
    co_await TillLinkToken::get();
    TillLink* link = running();
    if (!link) {
        link = new TillLink(QCoreApplication::instance());
        current() = link;
    }
    link->customerIdPath = DotPath(settings.customerIdPath);
    link->balancePath = DotPath(settings.balancePath);
    const bool listening = link->server != nullptr;
    try {
        link->_listen(settings.port);
    } catch (const PortHeld&) {
        // A listening link stays where it is. One that is not listening yet waits for the port rather
        // than end: whoever holds it, another user's program perhaps, would receive the till's token,
        // so the window warns until the link has the port.
        if (listening)
            throw;
        link->_waitFor(settings.port);
    } catch (...) {
        // A running link stays where it listens; one that never listened goes.
        if (!listening)
            stop();
        throw;
    }
    co_return link;
}

void TillLink::claimPort(quint16 port)
{
    if (TillLink* const link = running()) {
        link->_listen(port);
        return;
    }
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, port))
        throw Failure(tr("Could not open %1: %2").arg(addressFor(port), probe.errorString()));
}

void TillLink::stop()
{
    delete current().data();
}

TillLink::TillLink(QObject* parent) : QObject(parent), portRetry(this)
{
    portRetry.setObjectName(QStringLiteral("tillPortRetryTimer"));
    portRetry.setInterval(portRetryInterval);
    connect(&portRetry, &QTimer::timeout, this, &TillLink::retryPort);
}

TillLink::~TillLink()
{
    // Whoever showed the held port learns that no link waits for it any more.
    if (!waitedPort)
        return;
    waitedPort.reset();
    Q_EMIT TillPortWatch::instance().changed();
}

void TillLink::retryPort()
{
    if (!waitedPort)
        return;
    try {
        _listen(*waitedPort);
    } catch (const Failure&) {
        // Still held, or not to be opened for now: the next attempt comes with the timer.
    }
}

void TillLink::_listen(quint16 port)
{
    if (server && server->serverPort() == port)
        return;
    auto* opened = new QTcpServer(this);
    opened->setMaxPendingConnections(connectionLimit);
    if (!opened->listen(QHostAddress::LocalHost, port)) {
        const bool held = opened->serverError() == QAbstractSocket::AddressInUseError;
        QString problem = tr("Could not open %1: %2").arg(addressFor(port), opened->errorString());
        delete opened;
        if (server)
            problem += QLatin1Char(' ') + tr("The till link stays on %1.").arg(address());
        if (held)
            throw PortHeld(problem);
        throw Failure(problem);
    }
    connect(opened, &QTcpServer::newConnection, this, &TillLink::_accept);
    // The old port closes only now that the new one is open.
    delete server;
    server = opened;
    _setHeldPort(std::nullopt);
    qInfo().noquote() << QStringLiteral("Till link listening on %1").arg(address());
}

void TillLink::_waitFor(quint16 port)
{
    if (waitedPort != port)
        qWarning().noquote()
            << tr("Another program holds %1; the till link tries it again every %n second(s).", nullptr,
                  int(portRetryInterval.count()))
                   .arg(addressFor(port));
    _setHeldPort(port);
}

void TillLink::_setHeldPort(std::optional<quint16> port)
{
    if (waitedPort == port)
        return;
    waitedPort = port;
    if (port)
        portRetry.start();
    else
        portRetry.stop();
    Q_EMIT TillPortWatch::instance().changed();
}

void TillLink::_accept()
{
    while (QTcpSocket* socket = server->nextPendingConnection()) {
        if (!_makeRoom()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        new TillConnection(socket, *this);
    }
}

// With every slot taken, the oldest connection that has not shown the token in a complete request head
// within the grace period is closed for the newcomer: connections that stay silent cannot keep a till
// out, and one that is at work keeps its slot. With none such, the newcomer is closed unanswered.
bool TillLink::_makeRoom()
{
    // In the order they were made, oldest first.
    const QList<TillConnection*> connections =
        findChildren<TillConnection*>(QString(), Qt::FindDirectChildrenOnly);
    if (connections.size() < connectionLimit)
        return true;
    for (TillConnection* connection : connections) {
        if (!connection->admitted() && connection->age() >= headGrace) {
            delete connection;
            return true;
        }
    }
    return false;
}

std::optional<QString> TillLink::selectedCustomerId() const
{
    if (!selection)
        return std::nullopt;
    return selection->customerId;
}

void TillLink::customerLoaded(const QString& customerId, std::optional<qint64> points)
{
    if (!selection || selection->customerId != customerId)
        return;
    selection->loaded = true;
    selection->balance = points;
}

bool TillLink::admits(QByteArrayView authorization)
{
    const std::optional<QString> token = TillLinkToken::current();
    const bool admitted = token && TillLinkToken::authorizes(authorization, *token);
    (admitted ? lastCall : lastRefusal).start();
    return admitted;
}

TillReply TillLink::handle(const QByteArray& method, const QByteArray& target, const QByteArray& body)
{
    if (target != resource)
        return tillFailure(404, QStringLiteral("There is nothing at %1; the till's customer is at %2.")
                                    .arg(QString::fromLatin1(target), QString::fromLatin1(resource)));
    if (method == "GET")
        return _answer();
    if (method == "PUT" || method == "POST")
        return _select(body);
    if (method == "DELETE")
        return _clear();
    TillReply refused = tillFailure(405, QStringLiteral("Use GET, PUT, POST or DELETE."));
    refused.fields.append(std::pair<QByteArray, QByteArray>("Allow", "GET, PUT, POST, DELETE"));
    return refused;
}

TillReply TillLink::_select(const QByteArray& body)
{
    if (jsonNesting(body) > nestingLimit)
        return tillFailure(400, QStringLiteral("The body is nested too deeply."));
    Json object = Json::parse(body.cbegin(), body.cend(), nullptr, false);
    if (object.is_discarded())
        return tillFailure(400, QStringLiteral("The body is not JSON."));
    if (!object.is_object())
        return tillFailure(400, QStringLiteral("The body is not a JSON object."));
    if (customerIdPath.isEmpty())
        return tillFailure(503,
                           QStringLiteral("The counter's integration names no place for the customer ID."));

    const QString& path = customerIdPath.text();
    const Json* found = customerIdPath.find(object);
    if (!found)
        return tillFailure(422, QStringLiteral("The body has no customer ID at \"%1\".").arg(path));
    if (!found->is_string() && !found->is_number())
        return tillFailure(422,
                           QStringLiteral("The customer ID at \"%1\" is not a text or a number.").arg(path));
    // The parser keeps a whole number of up to 64 bits as one, in its exact digits; a fraction, an
    // exponent or a larger number becomes a double, whose digits may already be rounded (and whether
    // 12.0 means "12" or "12.0" no one can tell).
    if (found->is_number_float())
        return tillFailure(422, QStringLiteral("The customer ID at \"%1\" is a number with a fraction, an "
                                               "exponent or more than 64 bits; send it as a text.")
                                    .arg(path));
    const QString customerId = textForm(*found).value_or(QString());
    if (customerId.isEmpty())
        return tillFailure(422, QStringLiteral("The customer ID at \"%1\" is empty.").arg(path));
    if (!balancePath.isEmpty() && !balancePath.canPlace(object))
        return tillFailure(422,
                           QStringLiteral("The balance cannot be placed at \"%1\": a member on the way is "
                                          "not an object.")
                               .arg(balancePath.text()));

    const bool changed = !selection || selection->customerId != customerId;
    // The same customer again (a new sale object, say) keeps what the counter has found.
    const bool loaded = !changed && selection->loaded;
    const std::optional<qint64> balance = changed ? std::nullopt : selection->balance;
    selection = Selection{customerId, std::move(object), loaded, balance};
    if (changed)
        Q_EMIT selectionChanged(customerId);
    return TillReply{200, Json{{"customerid", customerId.toStdString()}}, {}};
}

TillReply TillLink::_answer() const
{
    if (!selection)
        return tillFailure(404, QStringLiteral("No customer is selected."));
    if (!selection->loaded)
        return tillFailure(404, QStringLiteral("The counter has not loaded the selected customer yet."));
    Json answer = selection->object;
    if (balancePath.isEmpty())
        return TillReply{200, std::move(answer), {}};
    // The balance path may have changed in Configure since the till sent its object.
    if (!balancePath.canPlace(answer))
        return tillFailure(409, QStringLiteral("The balance cannot be placed at \"%1\" in the selected "
                                               "customer's object.")
                                    .arg(balancePath.text()));
    // A customer without a rewards account has no balance, which is not a balance of 0.
    balancePath.place(answer, selection->balance ? Json(*selection->balance) : Json(nullptr));
    return TillReply{200, std::move(answer), {}};
}

TillReply TillLink::_clear()
{
    const bool cleared = selection.has_value();
    selection.reset();
    if (cleared)
        Q_EMIT selectionCleared();
    return TillReply{204, std::nullopt, {}};
}

std::optional<std::chrono::milliseconds> TillLink::since(const QElapsedTimer& timer)
{
    if (!timer.isValid())
        return std::nullopt;
    return std::chrono::milliseconds(timer.elapsed());
}

TillPortWatch& TillPortWatch::instance()
{
    static TillPortWatch watch;
    return watch;
}

std::optional<quint16> TillPortWatch::heldPort() const
{
    const TillLink* link = TillLink::running();
    return link ? link->heldPort() : std::nullopt;
}

void TillPortWatch::retryNow()
{
    if (TillLink* const link = TillLink::running())
        link->retryPort();
}
