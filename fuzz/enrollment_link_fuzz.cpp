// The enrollment link, built from arbitrary pieces of an enrolment reply: the input holds the account
// identifier, the customer identifier, the enrollment code, the schema and the enrollment secret,
// separated by NUL bytes (a missing account field is absent). The link is the code when a piece is
// missing; otherwise it reads back as exactly the pieces it was made of, whatever characters they hold,
// its console form shows neither the secret nor a code standing in for the link, and it fits a QR code
// or is refused.

#include "api/endpoints.h"
#include "fuzz/fuzz_support.h"
#include "platform/printing/qr_raster.h"
#include "services/enroll_printer_service.h"
#include "services/enrollment_receipt.h"

#include <QGuiApplication>
#include <QUrl>

namespace {

struct LinkPieces
{
    QString schema;
    QString secret;
    QString accountId;
    QString customerId;

    bool operator==(const LinkPieces&) const = default;
};

// Reads a link as the mobile app does: <base><schema>/#s=<secret>;id=<account>;no=<customer>, each piece
// percent-decoded.
std::optional<LinkPieces> readLink(const QString& link, const QString& base)
{
    if (!link.startsWith(base))
        return std::nullopt;
    const QString rest = link.sliced(base.size());
    const qsizetype fragment = rest.indexOf(QStringLiteral("/#"));
    if (fragment < 0)
        return std::nullopt;
    const QStringList parameters = rest.sliced(fragment + 2).split(u';');
    if (parameters.size() != 3)
        return std::nullopt;
    QStringList values;
    const QStringList names{QStringLiteral("s="), QStringLiteral("id="), QStringLiteral("no=")};
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (!parameters[i].startsWith(names[i]))
            return std::nullopt;
        values.append(QUrl::fromPercentEncoding(parameters[i].sliced(names[i].size()).toUtf8()));
    }
    return LinkPieces{QUrl::fromPercentEncoding(rest.first(fragment).toUtf8()), values[0], values[1],
                      values[2]};
}

bool present(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzFields fields(data, size, '\0');
    const std::optional<QByteArray> accountField = fields.next();
    const std::optional<QString> accountId =
        accountField ? std::optional<QString>(QString::fromUtf8(*accountField)) : std::nullopt;
    const QString customerId = QString::fromUtf8(fields.nextOrEmpty());
    const QString code = QString::fromUtf8(fields.nextOrEmpty());
    const QString schema = QString::fromUtf8(fields.nextOrEmpty());
    const QString secret = QString::fromUtf8(fields.nextOrEmpty());

    const QString link =
        EnrollPrinterService::_generateEnrollmentUrl(accountId, customerId, code, schema, secret);
    const bool complete =
        present(accountId) && !customerId.isEmpty() && !schema.isEmpty() && !secret.isEmpty();
    if (!complete) {
        require(link == code, QStringLiteral("a link made without all of its pieces"));
        // The link is the code itself then, which the console must not show.
        require(code.isEmpty() || !EnrollmentReceiptForms::payloadForConsole(link, code).contains(code),
                QStringLiteral("the console form shows the code"));
        return 0;
    }

    const QString base = Endpoints::fromEnvironment().enrollmentBaseUrl.toString();
    const LinkPieces pieces{schema, secret, *accountId, customerId};
    require(readLink(link, base) == pieces,
            QStringLiteral("the link reads back as other pieces: %1").arg(link));

    // The console may show the link only without its secret: what it shows must not depend on the
    // secret at all. (A plain search for the secret's text would also find it, by chance, in the
    // percent-encoded form of another piece.)
    const QString shown = EnrollmentReceiptForms::payloadForConsole(link, code);
    const QString otherSecret =
        secret == QStringLiteral("other") ? QStringLiteral("another") : QStringLiteral("other");
    const QString otherLink =
        EnrollPrinterService::_generateEnrollmentUrl(accountId, customerId, code, schema, otherSecret);
    require(EnrollmentReceiptForms::payloadForConsole(otherLink, code) == shown,
            QStringLiteral("the console form shows the secret: %1").arg(shown));

    try {
        QrRaster::render(link.toUtf8(), 200);
    } catch (const QrRasterError&) {
    }
    return 0;
}
