#include "api/endpoints.h"

#include <QtGlobal>

namespace {

constexpr auto defaultServiceUrl = "https://api.tallygrove.com/v1/";
constexpr auto defaultEnrollmentUrl = "https://app.tallygrove.com/app/";
constexpr std::chrono::milliseconds defaultRequestTimeout{25000};

// Operation paths are appended to the base URL as they are, so the base must end in "/".
QUrl baseUrl(const char* variable, const char* fallback)
{
    const QString configured = qEnvironmentVariable(variable);
    QUrl url(configured.isEmpty() ? QString::fromLatin1(fallback) : configured, QUrl::StrictMode);
    if (url.isValid() && !url.path().endsWith(u'/'))
        url.setPath(url.path() + u'/');
    return url;
}

std::chrono::milliseconds configuredTimeout()
{
    bool ok = false;
    const qint64 configured = qEnvironmentVariable("TALLYGROVE_REQUEST_TIMEOUT_MS").toLongLong(&ok);
    return ok && configured > 0 ? std::chrono::milliseconds(configured) : defaultRequestTimeout;
}

// An address that does not parse has no display form: show the setting as it was written.
QString problemOf(const char* variable, const QUrl& url)
{
    const QString shown =
        url.isValid() ? url.adjusted(QUrl::RemoveUserInfo).toDisplayString() : qEnvironmentVariable(variable);
    return QStringLiteral("%1 must be an https address with a host and without query or fragment, not \"%2\"")
        .arg(QString::fromLatin1(variable), shown);
}

} // namespace

bool isUsableBaseUrl(const QUrl& url)
{
    return url.isValid() && url.scheme().compare(u"https", Qt::CaseInsensitive) == 0 &&
           !url.host().isEmpty() && !url.hasQuery() && !url.hasFragment();
}

Endpoints Endpoints::fromEnvironment()
{
    return Endpoints{baseUrl("TALLYGROVE_SERVICE_URL", defaultServiceUrl),
                     baseUrl("TALLYGROVE_ENROLLMENT_URL", defaultEnrollmentUrl),
                     qEnvironmentVariable("TALLYGROVE_CA_FILE"), configuredTimeout()};
}

QStringList Endpoints::problems() const
{
    QStringList found;
    if (!isUsableBaseUrl(serviceBaseUrl))
        found.append(problemOf("TALLYGROVE_SERVICE_URL", serviceBaseUrl));
    if (!isUsableBaseUrl(enrollmentBaseUrl))
        found.append(problemOf("TALLYGROVE_ENROLLMENT_URL", enrollmentBaseUrl));
    return found;
}
