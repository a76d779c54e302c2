/*
 * Gives a test a point by which earlier work has been dealt with. It first lets the events already
 * posted run, then sends a request of its own to the scripted server over a separate TLS socket
 * and waits for the matching answer. Failures are reported as a warning and false, not as an
 * exception.
 */
#include "support/round_trip.h"

#include "support/scripted_server.h"
#include "support/test_ca.h"

#include <QCoreApplication>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTest>
#include <memory>

namespace {

const QByteArray path = "/roundtrip";
const QByteArray answer = R"({"roundtrip":"answered"})";

// Whether `bytes` hold a whole response: its head and as many body bytes as it announces.
bool complete(const QByteArray& bytes)
{
    // With the blank line found at byte 60 and a Content-Length of 24, the response is whole at 60
    // + 4 + 24 = 88 bytes. Without that header the head alone is enough.
    const qsizetype headEnd = bytes.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return false;
    qsizetype length = 0;
    for (const QByteArray& line : bytes.left(headEnd).split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare("Content-Length", Qt::CaseInsensitive) == 0)
            length = line.mid(colon + 1).trimmed().toLongLong();
    }
    return bytes.size() >= headEnd + 4 + length;
}

} // namespace

bool postedEventsHandled()
{
    // Shared: should the wait give up, the call still runs later.
    const auto reached = std::make_shared<bool>(false);
    // A queued call joins the end of the event queue of the application object's thread, so events
    // of the same priority posted there earlier are handled before it.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [reached] { *reached = true; }, Qt::QueuedConnection);
    if (QTest::qWaitFor([reached] { return *reached; }, 30000))
        return true;
    qWarning("the events posted earlier were not handled");
    return false;
}

bool roundTrip(ScriptedServer& server, const QUrl& address, std::chrono::milliseconds limit)
{
    if (!postedEventsHandled())
        return false;
    const QUrl target = address.isEmpty() ? server.baseUrl() : address;
    // Scripted before the socket connects, so the reply is ready when the request arrives.
    server.enqueue(Reply::json(200, answer).to(path));

    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // Only the test CA is trusted; if the handshake fails, `encrypted` is not emitted and no
    // request is sent.
    tls.setCaCertificates(QSslCertificate::fromPath(TestCa::shared().caCertificateFile()));
    QSslSocket socket;
    socket.setSslConfiguration(tls);
    QByteArray received;
    QObject::connect(&socket, &QSslSocket::encrypted, &socket, [&socket, &target] {
        socket.write("GET " + path + " HTTP/1.1\r\nHost: " + target.authority().toUtf8() +
                     "\r\nConnection: close\r\n\r\n");
    });
    QObject::connect(&socket, &QSslSocket::readyRead, &socket,
                     [&socket, &received] { received += socket.readAll(); });
    socket.connectToHostEncrypted(target.host(), quint16(target.port()));

    // A lost or refused connection also ends the wait, so completeness is checked again
    // afterwards.
    const bool ended = QTest::qWaitFor(
        [&] { return complete(received) || socket.state() == QAbstractSocket::UnconnectedState; },
        int(limit.count()));
    if (!ended || !complete(received)) {
        qWarning("the round trip was not answered: %s", qPrintable(socket.errorString()));
        return false;
    }
    if (!received.endsWith(answer)) {
        qWarning("the round trip was answered with a reply scripted for another request: %s",
                 received.constData());
        return false;
    }
    return true;
}
