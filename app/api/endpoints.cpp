/*
 * Builds the client's addresses, CA file path and request time limit from environment variables,
 * with compiled-in values for the addresses and the limit. Reading raises no error: an unusable
 * address is stored as it is, and an unusable time limit gives way to the default while its text
 * is kept aside. problems() later judges these stored values, so it has to be asked before the
 * addresses are relied on.
 */
#include "api/endpoints.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <optional>

namespace {

constexpr auto defaultServiceUrl = "https://api.tallygrove.com/v1/";
constexpr auto defaultEnrollmentUrl = "https://app.tallygrove.com/app/";
constexpr std::chrono::milliseconds defaultRequestTimeout{25000};
constexpr std::chrono::milliseconds shortestRequestTimeout{1000};

// Operation paths are appended to the base URL as they are, so the base must end in "/".
QUrl baseUrl(const char* variable, const char* fallback)
{
    const QString configured = qEnvironmentVariable(variable);
    QUrl url(configured.isEmpty() ? QString::fromLatin1(fallback) : configured, QUrl::StrictMode);
    // An invalid URL stays untouched for problems() to report. A path of "/v1" becomes "/v1/", and
    // an empty one becomes "/".
    if (url.isValid() && !url.path().endsWith(u'/'))
        url.setPath(url.path() + u'/');
    return url;
}

// Below a second, requests to a service that is merely far away or busy would all fail as unreachable.
std::optional<std::chrono::milliseconds> usableTimeout(const QString& configured)
{
    bool ok = false;
    const qint64 milliseconds = configured.toLongLong(&ok);
    // "999" and "25s" are both refused, while "1000" gives one second. Empty text fails the
    // conversion too, so the caller has to tell unset from wrong.
    if (!ok || milliseconds < shortestRequestTimeout.count())
        return std::nullopt;
    return std::chrono::milliseconds(milliseconds);
}

// An address that does not parse has no display form: show the setting as it was written.
QString problemOf(const char* variable, const QUrl& url)
{
    // A user name or password in a valid address is kept out of the message.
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
    const QString timeout = qEnvironmentVariable("TALLYGROVE_REQUEST_TIMEOUT_MS");
    const std::optional<std::chrono::milliseconds> usable = usableTimeout(timeout);
    // The last field is filled only for a timeout that was set and refused: "500" gives 25000 ms
    // and the text "500", an unset variable 25000 ms and no text.
    return Endpoints{baseUrl("TALLYGROVE_SERVICE_URL", defaultServiceUrl),
                     baseUrl("TALLYGROVE_ENROLLMENT_URL", defaultEnrollmentUrl),
                     qEnvironmentVariable("TALLYGROVE_CA_FILE"), usable.value_or(defaultRequestTimeout),
                     usable || timeout.isEmpty() ? QString() : timeout};
}

QStringList Endpoints::problems() const
{
    QStringList found;
    if (!isUsableBaseUrl(serviceBaseUrl))
        found.append(problemOf("TALLYGROVE_SERVICE_URL", serviceBaseUrl));
    if (!isUsableBaseUrl(enrollmentBaseUrl))
        found.append(problemOf("TALLYGROVE_ENROLLMENT_URL", enrollmentBaseUrl));
    if (!unusableTimeout.isEmpty())
        found.append(QCoreApplication::translate("Endpoints",
                                                 "TALLYGROVE_REQUEST_TIMEOUT_MS must be a whole "
                                                 "number of milliseconds, %1 or more, not \"%2\"")
                         .arg(QString::number(shortestRequestTimeout.count()), unusableTimeout));
    return found;
}
