#include "api/service_exchange.h"

#include "api/failure.h"

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QStringDecoder>
#include <QTimer>
#include <memory>

using namespace std::chrono_literals;

namespace {

struct DeleteLater
{
    void operator()(QObject* object) const { object->deleteLater(); }
};

QString withoutQuery(const QUrl& url)
{
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo).toDisplayString();
}

QUrl requestUrl(const ServiceRequest& request)
{
    const QUrl& base = request.endpoints.serviceBaseUrl;
    if (!base.isValid() || base.scheme().compare(u"https", Qt::CaseInsensitive) != 0 || base.host().isEmpty())
        throw TransportError(QStringLiteral("The rewards service address is not an https address: %1")
                                 .arg(withoutQuery(base)));
    return QUrl::fromEncoded(base.toEncoded() + request.operationPath, QUrl::StrictMode);
}

QSslConfiguration tlsConfiguration(const QString& extraCaFile)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (extraCaFile.isEmpty())
        return tls;
    const QList<QSslCertificate> extra = QSslCertificate::fromPath(extraCaFile, QSsl::Pem);
    if (extra.isEmpty())
        throw TransportError(
            QStringLiteral("The certificate authority file %1 holds no PEM certificate").arg(extraCaFile));
    tls.setCaCertificates(QSslConfiguration::systemCaCertificates() + extra);
    return tls;
}

QNetworkRequest networkRequest(const ServiceRequest& request, const QUrl& url)
{
    QNetworkRequest networkRequest(url);
    networkRequest.setSslConfiguration(tlsConfiguration(request.endpoints.extraCaFile));
    // A redirect is a reply like any other: judged by its body, never followed with the secret.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                QNetworkRequest::ManualRedirectPolicy);
    if (request.form)
        networkRequest.setHeader(QNetworkRequest::ContentTypeHeader,
                                 QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"));
    return networkRequest;
}

// Qt reports HTTP error statuses as reply errors too; those replies still carry the service's answer.
bool isTransportFailure(const QNetworkReply& reply)
{
    const QNetworkReply::NetworkError error = reply.error();
    if (error == QNetworkReply::NoError)
        return false;
    if (!reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return true;
    const bool restatesStatus =
        (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
        error == QNetworkReply::ProtocolInvalidOperationError ||
        (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
    return !restatesStatus;
}

// Qt's own texts may quote the whole address, secret included.
QString transportReason(const QNetworkReply& reply, const QUrl& url, const QStringList& secrets)
{
    switch (reply.error()) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("Connection refused");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("Server not found");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("The connection was closed before the reply was complete");
    default:
        break;
    }
    QString reason = reply.errorString();
    for (const QUrl::ComponentFormattingOptions format : {QUrl::FullyEncoded, QUrl::PrettyDecoded})
        reason.replace(url.toString(format), withoutQuery(url));
    for (const QString& secret : secrets) {
        if (!secret.isEmpty() && reason.contains(secret))
            return QStringLiteral("Network error %1").arg(int(reply.error()));
    }
    return reason;
}

QString secondsText(std::chrono::milliseconds duration)
{
    return QString::number(double(duration.count()) / 1000.0, 'g', 6);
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

Json parseJson(const QString& text, const QUrl& url)
{
    Json body = Json::parse(text.toStdString(), nullptr, false);
    if (body.is_discarded())
        throw DecodingError(
            QStringLiteral("The rewards service's reply is not JSON (%1)").arg(withoutQuery(url)));
    return body;
}

} // namespace

QString decodeBody(const QByteArray& body, const QByteArray& contentType)
{
    const QByteArray charset = charsetOf(contentType);
    QStringDecoder decoder(charset.constData(), QStringConverter::Flag::Stateless);
    if (charset.isEmpty() || !decoder.isValid())
        decoder = QStringDecoder(QStringConverter::Latin1, QStringConverter::Flag::Stateless);
    QString text = decoder(body);
    if (decoder.hasError())
        throw DecodingError(QStringLiteral("The rewards service's reply is not valid %1 text")
                                .arg(QString::fromLatin1(decoder.name())));
    return text;
}

QCoro::Task<Json> exchange(ServiceRequest request)
{
    const QUrl url = requestUrl(request);
    const QNetworkRequest outgoing = networkRequest(request, url);
    // A manager of its own per request: its connection is closed with it once the reply is read.
    const std::unique_ptr<QNetworkAccessManager, DeleteLater> manager(new QNetworkAccessManager);
    const std::unique_ptr<QNetworkReply, DeleteLater> reply(
        request.form ? manager->post(outgoing, *request.form) : manager->get(outgoing));
    bool timedOut = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply.get(), [&timedOut, replyPointer = reply.get()] {
        timedOut = true;
        replyPointer->abort();
    });
    deadline.start(request.endpoints.requestTimeout);
    co_await reply.get();
    co_await QCoro::sleepFor(0ms);
    deadline.stop();

    if (timedOut || isTransportFailure(*reply)) {
        const QString reason = timedOut ? QStringLiteral("No reply within %1 seconds")
                                              .arg(secondsText(request.endpoints.requestTimeout))
                                        : transportReason(*reply, url, request.secrets);
        throw TransportError(
            QStringLiteral("Could not reach the rewards service (%1): %2").arg(withoutQuery(url), reason));
    }
    const QByteArray body = reply->readAll();
    const QByteArray contentType = reply->rawHeader("Content-Type");
    co_return parseJson(decodeBody(body, contentType), url);
}
