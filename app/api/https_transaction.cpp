#include "api/https_transaction.h"

#include <QSslError>

namespace {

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
    alarm.setSingleShot(true);
    alarm.setTimerType(Qt::PreciseTimer);
    connect(&alarm, &QTimer::timeout, this, &HttpsTransaction::_timedOut);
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
    deadline.setRemainingTime(timeLimit, Qt::PreciseTimer);
    alarm.start(timeLimit);
    QMetaObject::invokeMethod(
        this, [this] { socket.connectToHostEncrypted(host, port); }, Qt::QueuedConnection);
}

void HttpsTransaction::_received(bool closed)
{
    if (ended)
        return;
    if (deadline.hasExpired()) {
        _timedOut();
        return;
    }
    reader.feed(socket.readAll());
    if (closed)
        reader.close();
    if (reader.state() == HttpResponseReader::State::Broken)
        _fail(reader.problem());
    else if (reader.state() == HttpResponseReader::State::Complete)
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

void HttpsTransaction::_timedOut()
{
    _fail(QStringLiteral("No reply within %1 seconds").arg(secondsText(timeLimit)));
}

void HttpsTransaction::_fail(const QString& reason)
{
    if (ended)
        return;
    failureText = reason;
    _end();
}

void HttpsTransaction::_end()
{
    ended = true;
    alarm.stop();
    socket.abort();
    Q_EMIT finished();
}
