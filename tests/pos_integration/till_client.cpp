/*
 * Writes HTTP/1.1 requests by hand as bytes, sends them over a loopback socket and returns what
 * came back as a TillAnswer. Building and sending are separate steps, so a caller can also send
 * bytes that tillRequest() would not produce. The accessors of TillAnswer parse the body anew on
 * each call.
 */
#include "pos_integration/till_client.h"

#include "api/http_response.h"
#include "pos_integration/dot_path.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

Json TillAnswer::json() const
{
    // With exceptions off, a body that does not parse, such as the empty one of a 204, gives a
    // discarded value, which error() then turns into an empty string.
    return Json::parse(body.cbegin(), body.cend(), nullptr, false);
}

QString TillAnswer::text() const
{
    return QString::fromStdString(json().dump());
}

QString TillAnswer::at(const QString& path) const
{
    const Json body = json();
    const Json* value = DotPath(path).find(body);
    return value ? QString::fromStdString(value->dump()) : QStringLiteral("(none)");
}

QString canonical(const char* json)
{
    return QString::fromStdString(Json::parse(json).dump());
}

QString TillAnswer::error() const
{
    const Json parsed = json();
    if (!parsed.is_object() || !parsed.contains("error") || !parsed["error"].is_string())
        return {};
    return QString::fromStdString(parsed["error"].get<std::string>());
}

QByteArray tillHost(quint16 port)
{
    return "127.0.0.1:" + QByteArray::number(port);
}

QByteArray tillRequest(quint16 port, const QByteArray& method, const QByteArray& body,
                       const std::optional<QString>& token, const QByteArray& target,
                       const QByteArray& extraFields)
{
    QByteArray bytes = method + ' ' + target + " HTTP/1.1\r\nHost: " + tillHost(port) + "\r\n";
    if (token)
        bytes += "Authorization: Bearer " + token->toUtf8() + "\r\n";
    if (!body.isEmpty())
        bytes +=
            "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
    return bytes + extraFields + "\r\n" + body;
}

TillAnswer exchangeWithTill(quint16 port, const QByteArray& bytes, int limitMs)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    // The socket buffers this until the connection stands.
    socket.write(bytes);
    HttpResponseReader reader;
    const bool ended = QTest::qWaitFor(
        [&] {
            reader.feed(socket.readAll());
            // The close is passed on only after the last bytes were fed, so an answer that arrives
            // together with it is still read.
            if (reader.state() == HttpResponseReader::State::NeedMore &&
                socket.state() == QAbstractSocket::UnconnectedState)
                reader.close();
            return reader.state() != HttpResponseReader::State::NeedMore;
        },
        limitMs);
    if (!ended || reader.state() != HttpResponseReader::State::Complete)
        return {};
    const HttpResponse& response = reader.response();
    return TillAnswer{response.status, response.body, response.header("Content-Type")};
}

quint16 freeLoopbackPort()
{
    QTcpServer probe;
    // The probe lets go of the port on return, so another program can take it before the caller
    // does.
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}
