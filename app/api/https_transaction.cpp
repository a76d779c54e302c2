/*
 * Sends one request over a new or kept connection and reports the end through finished(). start()
 * sets the alarm and queues _begin(), which hooks up the socket and then opens the connection,
 * writes at once or gives it up as lost. Received bytes go through _received() into the reader,
 * and success, failure and timeout all meet in _end(). After that, reusableConnection() hands over
 * a connection that can serve again.
 */
#include "api/https_transaction.h"

#include <QSslError>

namespace {

QString secondsText(std::chrono::milliseconds duration)
{
    // Trailing zeros are dropped: 25000 ms gives "25" and 1500 ms gives "1.5".
    return QString::number(double(duration.count()) / 1000.0, 'g', 6);
}

} // namespace

HttpsTransaction::HttpsTransaction(ConnectionPtr connection, QByteArray request,
                                   std::chrono::milliseconds timeLimit, QDeadlineTimer deadline)
    : connection(std::move(connection)), request(std::move(request)), timeLimit(timeLimit), deadline(deadline)
{
    alarm.setSingleShot(true);
    alarm.setTimerType(Qt::PreciseTimer);
    connect(&alarm, &QTimer::timeout, this, &HttpsTransaction::_timedOut);
}

HttpsTransaction::~HttpsTransaction()
{
    // The socket outlives the members its handlers use: silence it before it goes.
    if (connection)
        connection->socket().disconnect(this);
}

void HttpsTransaction::start()
{
    alarm.start(std::max<qint64>(0, deadline.remainingTime()));
    // Queued so that finished() is not emitted from within start(). The alarm already runs, so
    // time spent in the queue counts.
    QMetaObject::invokeMethod(this, &HttpsTransaction::_begin, Qt::QueuedConnection);
}

void HttpsTransaction::_begin()
{
    // The alarm may have fired before this queued call ran.
    if (ended)
        return;
    QSslSocket& socket = _socket();
    connect(&socket, &QSslSocket::encrypted, this, &HttpsTransaction::_write);
    connect(&socket, &QSslSocket::readyRead, this, [this] { _received(false); });
    connect(&socket, &QSslSocket::disconnected, this, [this] { _received(true); });
    connect(&socket, &QSslSocket::errorOccurred, this, &HttpsTransaction::_socketError);
    if (!connection->wasKept()) {
        connection->open(); // the request follows the handshake
    } else if (connection->isReady()) {
        _write();
    } else {
        // A kept connection is taken only when ready; one that went away since counts as lost.
        _received(true);
    }
}

void HttpsTransaction::_write()
{
    written = true;
    _socket().write(request);
}

void HttpsTransaction::_received(bool closed)
{
    if (ended)
        return;
    // A reply and the alarm can fall due together; this keeps a late reply from succeeding because
    // its event ran first.
    if (deadline.hasExpired()) {
        _timedOut();
        return;
    }
    // Last bytes can come with the close, so they are fed before reader.close() judges whether the
    // reply is whole.
    const QByteArray bytes = _socket().readAll();
    anyReplyByte = anyReplyByte || !bytes.isEmpty();
    reader.feed(bytes);
    if (closed) {
        // A reply cut off midway, or a new connection that closes, does not count as a lost kept
        // one.
        lostKept = connection->wasKept() && !anyReplyByte;
        reader.close();
    }
    if (reader.state() == HttpResponseReader::State::Broken)
        _fail(reader.problem());
    else if (reader.state() == HttpResponseReader::State::Complete)
        _end();
}

void HttpsTransaction::_socketError(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::RemoteHostClosedError:
        // The close may be the regular end of a body, so the reader decides.
        _received(true);
        return;
    case QAbstractSocket::ConnectionRefusedError:
        _fail(tr("Connection refused"));
        return;
    case QAbstractSocket::HostNotFoundError:
        _fail(tr("Server not found"));
        return;
    case QAbstractSocket::SslHandshakeFailedError: {
        QStringList problems;
        for (const QSslError& problem : _socket().sslHandshakeErrors())
            problems.append(problem.errorString());
        _fail(tr("Secure connection failed: %1")
                  .arg(problems.isEmpty() ? _socket().errorString() : problems.join(QStringLiteral("; "))));
        return;
    }
    default:
        lostKept = connection->wasKept() && !anyReplyByte;
        _fail(_socket().errorString());
    }
}

void HttpsTransaction::_timedOut()
{
    lostKept = false;
    _fail(tr("No reply within %1 seconds").arg(secondsText(timeLimit)));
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
    // Marking the end and disconnecting come before abort(), whose signals would otherwise lead
    // back into _received().
    ended = true;
    alarm.stop();
    _socket().disconnect(this);
    if (!succeeded() || !reader.keepsConnection())
        _socket().abort();
    Q_EMIT finished();
}

ConnectionPtr HttpsTransaction::reusableConnection()
{
    if (!succeeded() || !reader.keepsConnection())
        return nullptr;
    // Ownership moves to the caller, so a second call gives null and the destructor finds no
    // connection to silence.
    return std::move(connection);
}
