#include "api/service_exchange.h"

#include "failure/failure.h"
#include "api/https_transaction.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QDeadlineTimer>
#include <QSslCertificate>
#include <QStringDecoder>
#include <memory>

namespace {

struct DeleteLater
{
    void operator()(QObject* object) const { object->deleteLater(); }
};

QString withoutQuery(const QUrl& url)
{
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo).toDisplayString();
}

void requireHttps(const QUrl& base)
{
    if (!isUsableBaseUrl(base))
        throw NotSentError(QCoreApplication::translate(
                               "ServiceExchange", "The rewards service address is not an https address: %1")
                               .arg(withoutQuery(base)));
}

// With a CA file the service's certificate must come from the authorities in it, and from those alone:
// the file names the service's own authority (the local rewards service's, or a private one), and
// trusting it beside the system's would make Qt read every system authority into memory at the first
// connection instead of letting OpenSSL look up the one it needs.
QSslConfiguration tlsConfiguration(const QString& caFile)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (caFile.isEmpty())
        return tls;
    const QList<QSslCertificate> authorities = QSslCertificate::fromPath(caFile, QSsl::Pem);
    if (authorities.isEmpty())
        throw NotSentError(
            QCoreApplication::translate("ServiceExchange",
                                        "The certificate authority file %1 holds no PEM certificate")
                .arg(caFile));
    tls.setCaCertificates(authorities);
    return tls;
}

// Where a connection goes and whom it trusts: connections are kept and shared per server and trust.
struct Destination
{
    QString key;
    QString host;
    quint16 port;
    QSslConfiguration tls;

    static Destination of(const Endpoints& endpoints)
    {
        const QUrl& base = endpoints.serviceBaseUrl;
        const quint16 port = quint16(base.port(443));
        return Destination{base.host() + u':' + QString::number(port) + u'|' + endpoints.caFile, base.host(),
                           port, tlsConfiguration(endpoints.caFile)};
    }
};

// Sends the request on `connection` and returns the finished transaction.
QCoro::Task<std::unique_ptr<HttpsTransaction, DeleteLater>>
send(ConnectionPtr connection, QByteArray bytes, std::chrono::milliseconds timeLimit, QDeadlineTimer deadline)
{
    std::unique_ptr<HttpsTransaction, DeleteLater> transaction(
        new HttpsTransaction(std::move(connection), std::move(bytes), timeLimit, deadline));
    transaction->start();
    co_await qCoro(transaction.get(), &HttpsTransaction::finished);
    co_return transaction;
}

QByteArray requestBytes(const ServiceRequest& request)
{
    const QUrl& base = request.endpoints.serviceBaseUrl;
    const QByteArray target = base.path(QUrl::FullyEncoded).toUtf8() + request.operationPath;
    QByteArray bytes = (request.form ? "POST " : "GET ") + target + " HTTP/1.1\r\nHost: " +
                       base.adjusted(QUrl::RemoveUserInfo).authority(QUrl::FullyEncoded).toUtf8() + "\r\n";
    if (request.form)
        bytes += "Content-Type: application/x-www-form-urlencoded; charset=utf-8\r\nContent-Length: " +
                 QByteArray::number(request.form->size()) + "\r\n";
    return bytes + "\r\n" + request.form.value_or(QByteArray());
}

QByteArray charsetOf(const QByteArray& contentType)
{
    const QList<QByteArray> parts = contentType.split(';');
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const qsizetype equals = parts[i].indexOf('=');
        if (equals < 0 || parts[i].left(equals).trimmed().toLower() != "charset")
            continue;
        QByteArray value = parts[i].mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

// A request that never left could not have reached the service; one that was written reached it, or may
// have, and a change in it may have been applied.
[[noreturn]] void throwTransportFailure(const HttpsTransaction& transaction, bool readOnly, const QUrl& url)
{
    const QString where = withoutQuery(url);
    if (!transaction.requestWritten())
        throw NotSentError(
            QCoreApplication::translate("ServiceExchange", "Could not reach the rewards service (%1): %2")
                .arg(where, transaction.failure()));
    if (readOnly)
        throw TransportError(
            QCoreApplication::translate("ServiceExchange", "The rewards service's reply was lost (%1): %2")
                .arg(where, transaction.failure()));
    throw UnknownOutcomeError(
        QCoreApplication::translate(
            "ServiceExchange",
            "The rewards service may have applied the change, but its reply was lost (%1): %2")
            .arg(where, transaction.failure()));
}

} // namespace

Json parseReplyJson(const QString& text, const QUrl& url)
{
    const std::string utf8 = text.toStdString();
    if (nestingDepth(utf8) > largestJsonDepth)
        throw MalformedReply(
            QCoreApplication::translate("ServiceExchange",
                                        "The rewards service's reply is nested more than %1 levels deep (%2)")
                .arg(largestJsonDepth)
                .arg(withoutQuery(url)));
    Json body = Json::parse(utf8, nullptr, false);
    if (body.is_discarded())
        throw DecodingError(
            QCoreApplication::translate("ServiceExchange", "The rewards service's reply is not JSON (%1)")
                .arg(withoutQuery(url)));
    return body;
}

void prepareConnections(const Endpoints& endpoints, int count)
{
    if (!isUsableBaseUrl(endpoints.serviceBaseUrl))
        return;
    try {
        const Destination destination = Destination::of(endpoints);
        ConnectionPool::instance().prepare(destination.key, destination.host, destination.port,
                                           destination.tls, count);
    } catch (const TransportError&) {
        // The request that needs the connection reports the same failure.
    }
}

QString decodeBody(const QByteArray& body, const QByteArray& contentType)
{
    const QByteArray charset = charsetOf(contentType);
    if (charset.isEmpty()) {
        // JSON is UTF-8, and most servers do not say so; Latin-1 stays for bodies that are not UTF-8.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        QString text = utf8(body);
        if (!utf8.hasError())
            return text;
    }
    QStringDecoder decoder(charset.constData(), QStringConverter::Flag::Stateless);
    if (charset.isEmpty() || !decoder.isValid())
        decoder = QStringDecoder(QStringConverter::Latin1, QStringConverter::Flag::Stateless);
    QString text = decoder(body);
    if (decoder.hasError())
        throw DecodingError(
            QCoreApplication::translate("ServiceExchange", "The rewards service's reply is not valid %1 text")
                .arg(QString::fromLatin1(decoder.name())));
    return text;
}

QCoro::Task<ServiceReply> exchange(ServiceRequest request)
{
    const QUrl& base = request.endpoints.serviceBaseUrl;
    requireHttps(base);
    const QUrl url = QUrl::fromEncoded(base.toEncoded() + request.operationPath);
    const Destination destination = Destination::of(request.endpoints);
    ConnectionPool& pool = ConnectionPool::instance();
    const std::chrono::milliseconds timeLimit = request.endpoints.requestTimeout;
    const QDeadlineTimer deadline(timeLimit, Qt::PreciseTimer);
    const QByteArray bytes = requestBytes(request);
    const auto fresh = [&] {
        return pool.create(destination.key, destination.host, destination.port, destination.tls);
    };

    ConnectionPtr connection = request.readOnly ? pool.take(destination.key) : nullptr;
    if (!connection)
        connection = fresh();
    QCoro::Task<std::unique_ptr<HttpsTransaction, DeleteLater>> sending =
        send(std::move(connection), bytes, timeLimit, deadline);
    std::unique_ptr<HttpsTransaction, DeleteLater> transaction = co_await sending;
    // The kept connection had been closed before the request reached the server: a request that
    // changes nothing goes out once more, on a new connection.
    if (!transaction->succeeded() && transaction->lostKeptConnection() && request.readOnly &&
        !deadline.hasExpired()) {
        QCoro::Task<std::unique_ptr<HttpsTransaction, DeleteLater>> resending =
            send(fresh(), bytes, timeLimit, deadline);
        transaction = co_await resending;
    }
    if (ConnectionPtr reusable = transaction->reusableConnection())
        pool.giveBack(std::move(reusable));
    if (!transaction->succeeded())
        throwTransportFailure(*transaction, request.readOnly, url);
    const HttpResponse& response = transaction->response();
    const QString text = decodeBody(response.body, response.header("Content-Type"));
    co_return ServiceReply{response.status, parseReplyJson(text, url)};
}
