#include "api/https_transaction.h"

#include <QSslError>

namespace {

// Replies larger than this are refused rather than held in memory.
constexpr qsizetype largestReply = 32 * 1024 * 1024;

QString secondsText(std::chrono::milliseconds duration)
{
    return QString::number(double(duration.count()) / 1000.0, 'g', 6);
}

} // namespace

HttpsTransaction::HttpsTransaction(QString host, quint16 port, QSslConfiguration tls, QByteArray request,
                                   std::chrono::milliseconds timeLimit)
    : host(std::move(host)), port(port), request(std::move(request)), timeLimit(timeLimit)
{
    socket.setSslConfiguration(tls);
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, this, [this] {
        _fail(QStringLiteral("No reply within %1 seconds").arg(secondsText(this->timeLimit)));
    });
    connect(&socket, &QSslSocket::encrypted, this, [this] { socket.write(this->request); });
    connect(&socket, &QSslSocket::readyRead, this, [this] { _received(false); });
    connect(&socket, &QSslSocket::disconnected, this, [this] { _received(true); });
    connect(&socket, &QSslSocket::errorOccurred, this, &HttpsTransaction::_socketError);
}

HttpsTransaction::~HttpsTransaction()
{
    // The socket outlives the members its handlers use: silence it before it goes.
    socket.disconnect(this);
}

void HttpsTransaction::start()
{
    deadline.start(timeLimit);
    QMetaObject::invokeMethod(
        this, [this] { socket.connectToHostEncrypted(host, port); }, Qt::QueuedConnection);
}

void HttpsTransaction::_received(bool closed)
{
    if (ended)
        return;
    received += socket.readAll();
    if (received.size() > largestReply) {
        _fail(QStringLiteral("The reply is too large"));
        return;
    }
    result = parseHttpResponse(received, closed);
    if (result.state == ResponseParse::State::Broken)
        _fail(result.problem);
    else if (result.state == ResponseParse::State::Complete)
        _end();
}

void HttpsTransaction::_socketError(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::RemoteHostClosedError:
        _received(true);
        return;
    case QAbstractSocket::ConnectionRefusedError:
        _fail(QStringLiteral("Connection refused"));
        return;
    case QAbstractSocket::HostNotFoundError:
        _fail(QStringLiteral("Server not found"));
        return;
    case QAbstractSocket::SslHandshakeFailedError: {
        QStringList problems;
        for (const QSslError& problem : socket.sslHandshakeErrors())
            problems.append(problem.errorString());
        _fail(QStringLiteral("Secure connection failed: %1")
                  .arg(problems.isEmpty() ? socket.errorString() : problems.join(QStringLiteral("; "))));
        return;
    }
    default:
        _fail(socket.errorString());
    }
}

void HttpsTransaction::_fail(const QString& reason)
{
    if (ended)
        return;
    result = ResponseParse{ResponseParse::State::Broken, {}, reason};
    failureText = reason;
    _end();
}

void HttpsTransaction::_end()
{
    ended = true;
    deadline.stop();
    socket.abort();
    Q_EMIT finished();
}
