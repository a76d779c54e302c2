/*
 * Turns a raw request into a JSON reply by means of one table of operations. handle() looks up the
 * first path word; _run() then checks method, path values, form type, parameters and credentials
 * in that order before it calls the registry, directory, ledger or integrations. A refusal on the
 * way is a thrown RequestError, which handle() turns into the error envelope. The table row holds
 * what differs between operations, so a new operation needs an enumerator, a row and a case in the
 * switch.
 */
#include "rewards_service.h"

#include "database.h"
#include "request_error.h"

#include <QTextStream>
#include <array>

namespace {

enum class Op
{
    Customer,
    SearchCustomer,
    CustomerPoints,
    Redeemable,
    Reward,
    InterestingPurchases,
    AdjustPoints,
    MarkRedeemed,
    Enroll,
    AppName,
    RegisterDesktop,
    Integrations,
};

// Decides which registry call yields the Caller and, through refusal(), which error is sent when
// credentials are refused.
enum class Access
{
    Workstation, // schema, role "desktop", secret and machine
    Schema,      // the schema alone
    Open,
};

} // namespace

// Stands outside the unnamed namespace because the header declares it for the signature of _run().
struct Operation
{
    Op op;
    QLatin1StringView word;
    bool post;
    // A path key found in neither list makes the whole path unknown, which is a 404.
    QList<QLatin1StringView> required; // path keys, as in "/id:"
    QList<QLatin1StringView> optional;
    Access access;
    ErrorMember errorMember;
};

namespace {

using namespace Qt::StringLiterals;

// Lookup goes by word, so the order of rows is free. The array size must equal the number of rows:
// a larger one would leave a blank row whose empty word matches the path "/v1/".
const std::array<Operation, 12> operations = {{
    {Op::Customer,
     "customer"_L1,
     false,
     {"xSx"_L1, "id"_L1},
     {},
     Access::Workstation,
     ErrorMember::ErrorText},
    {Op::SearchCustomer,
     "searchcustomer"_L1,
     false,
     {"xSx"_L1},
     {},
     Access::Workstation,
     ErrorMember::ErrorText},
    {Op::CustomerPoints,
     "customerpoints"_L1,
     false,
     {"xSx"_L1, "id"_L1},
     {},
     Access::Workstation,
     ErrorMember::ErrorText},
    {Op::Redeemable,
     "redeemable"_L1,
     false,
     {"xSx"_L1, "id"_L1},
     {},
     Access::Workstation,
     ErrorMember::ErrorText},
    {Op::Reward, "reward"_L1, false, {"xSx"_L1}, {}, Access::Schema, ErrorMember::Message},
    {Op::InterestingPurchases,
     "interestingpurchases"_L1,
     false,
     {"xSx"_L1, "id"_L1, "limit"_L1},
     {},
     Access::Workstation,
     ErrorMember::ErrorText},
    {Op::AdjustPoints, "adjustpoints"_L1, true, {"xSx"_L1}, {}, Access::Workstation, ErrorMember::ErrorText},
    {Op::MarkRedeemed,
     "markredeemed"_L1,
     false,
     {"xSx"_L1, "id"_L1},
     {},
     Access::Workstation,
     ErrorMember::ErrorText},
    {Op::Enroll, "enroll"_L1, false, {"xSx"_L1, "id"_L1}, {}, Access::Workstation, ErrorMember::ErrorText},
    {Op::AppName, "appname"_L1, false, {"xSx"_L1}, {}, Access::Schema, ErrorMember::ErrorText},
    {Op::RegisterDesktop, "registerdesktop"_L1, true, {}, {}, Access::Open, ErrorMember::Message},
    {Op::Integrations, "integrations"_L1, false, {}, {"system"_L1}, Access::Open, ErrorMember::ErrorText},
}};

const QByteArray servicePrefix = QByteArrayLiteral("/v1/");

struct Route
{
    const Operation* operation = nullptr;
    QList<QByteArray> segments; // after the operation word, still encoded
};

Route findRoute(const QByteArray& encodedPath)
{
    // A Route with a null operation stands for an unknown path; handle() answers it with 404.
    if (!encodedPath.startsWith(servicePrefix))
        return {};
    // "/v1/customer/xSx:s/id:C1001" gives "customer", "xSx:s" and "id:C1001". Splitting comes
    // before decoding, so "%2F" inside a value is not a separator.
    QList<QByteArray> segments = encodedPath.sliced(servicePrefix.size()).split('/');
    const QByteArray word = segments.takeFirst();
    for (const Operation& operation : operations) {
        // The word is compared as sent, so a percent-encoded spelling of it matches no row.
        if (word == operation.word)
            return {&operation, segments};
    }
    return {};
}

RequestError unknownPath()
{
    return RequestError(404, QStringLiteral("The rewards service has no such operation."));
}

// "key:value" segments, values percent-decoded.
Params pathValues(const Operation& operation, const QList<QByteArray>& segments)
{
    Params values;
    for (const QByteArray& segment : segments) {
        const qsizetype colon = segment.indexOf(':');
        // Catches a segment without a colon, one that begins with it, and the empty segment left
        // by a trailing slash.
        if (colon <= 0)
            throw unknownPath();
        // key is only a view of these bytes, so keyBytes must live as long as key is used.
        const QByteArray keyBytes = segment.first(colon);
        const QLatin1StringView key(keyBytes);
        if (!operation.required.contains(key) && !operation.optional.contains(key))
            throw unknownPath();
        // Only the first colon separates, so "id:a:b" has the value "a:b". A "+" stays a plus.
        const auto value = percentDecode(QByteArrayView(segment).sliced(colon + 1), false);
        if (!value)
            throw RequestError(400, QStringLiteral("The operation path is not valid percent-encoded UTF-8."));
        if (values.contains(key))
            throw RequestError(400, QStringLiteral("The operation path names \"%1\" twice.").arg(key));
        values.insert(key, *value);
    }
    // Keys may come in any order, so a missing one shows only after the loop.
    for (const QLatin1StringView key : operation.required) {
        if (!values.contains(key))
            throw unknownPath();
    }
    return values;
}

void checkMethod(const Operation& operation, const QByteArray& method)
{
    const QByteArray expected = operation.post ? QByteArrayLiteral("POST") : QByteArrayLiteral("GET");
    if (method != expected)
        throw RequestError(405, QStringLiteral("The operation \"%1\" takes %2 requests.")
                                    .arg(operation.word, QLatin1StringView(expected)));
}

void checkFormType(const QByteArray& contentType)
{
    const QList<QByteArray> parts = contentType.split(';');
    // split() returns at least one piece, so front() exists even for an empty content type, which
    // then ends in the 415.
    const bool form = parts.front().trimmed().toLower() == "application/x-www-form-urlencoded";
    bool utf8 = true;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray parameter = parts[i].trimmed().toLower();
        // utf8 stays true when no charset is given. The 8 is the length of "charset=", and quotes
        // are dropped, so charset="UTF-8" passes as well.
        if (parameter.startsWith("charset="))
            utf8 = parameter.sliced(8).replace('"', "") == "utf-8";
    }
    if (!form || !utf8)
        throw RequestError(415,
                           QStringLiteral("The form must be sent as application/x-www-form-urlencoded in "
                                          "UTF-8."));
}

// What the credential check of the operation answers when it refuses.
RequestError refusal(const Operation& operation)
{
    switch (operation.access) {
    case Access::Workstation:
        return WorkstationRegistry::notPaired();
    case Access::Schema:
        return WorkstationRegistry::unknownSchema();
    case Access::Open:
        break;
    }
    return operation.op == Op::RegisterDesktop ? WorkstationRegistry::wrongLogin()
                                               : WorkstationRegistry::noCredentials();
}

int purchaseLimit(const QString& text)
{
    bool ok = false;
    const int limit = text.toInt(&ok);
    // The last test refuses spellings that toInt() accepts: "007" is read as 7, but "7" differs
    // from "007".
    if (!ok || limit < 1 || limit > 100 || text != QString::number(limit))
        throw RequestError(400, QStringLiteral("The limit must be a whole number from 1 to 100."));
    return limit;
}

} // namespace

RewardsService::RewardsService(const Database& database)
    : registry(database), directory(database), ledger(database), integrations(database)
{}

Reply RewardsService::handle(const IncomingRequest& request, Credentials credentials) const
{
    const Route route = findRoute(request.encodedPath);
    // Chosen before the try block so that both handlers can use it, also for an unknown path.
    const ErrorMember member = route.operation ? route.operation->errorMember : ErrorMember::Both;
    try {
        // Comes first, so an oversized body is refused before it is parsed; exactly 65536 bytes
        // still pass.
        if (request.body.size() > largestBody)
            throw RequestError(
                413, QStringLiteral("The request body is larger than %1 KiB.").arg(largestBody / 1024));
        if (!route.operation)
            throw unknownPath();
        return dataReply(_run(*route.operation, request, credentials));
    } catch (const RequestError& refusal) {
        // RequestError is itself a std::exception, so its handler must come first, or refusals
        // would turn into 500 replies.
        return errorReply(refusal.status(), refusal.text(), member);
    } catch (const std::exception& failure) {
        // The cause goes to standard error; the client gets a fixed sentence without details.
        QTextStream(stderr) << "rewards-sandbox: " << failure.what() << Qt::endl;
        return errorReply(500, QStringLiteral("The rewards service could not complete the request."), member);
    }
}

Json RewardsService::_run(const Operation& operation, const IncomingRequest& request,
                          Credentials credentials) const
{
    checkMethod(operation, request.method);
    const Params path = pathValues(operation, findRoute(request.encodedPath).segments);
    // Must precede the parsing below, which takes the body to be a UTF-8 form.
    if (operation.post)
        checkFormType(request.contentType);
    const Params params =
        operation.post ? parsePairs(request.body, '&', true) : parsePairs(request.encodedQuery, ';', false);
    // Both are empty for operations whose path has no such key.
    const QString schema = path.value(QStringLiteral("xSx"));
    const QString id = path.value(QStringLiteral("id"));
    // Comes after the parsing, so a malformed request gets its own error even when credentials are
    // refused, and no operation has run yet.
    if (credentials == Credentials::Refused)
        throw refusal(operation);
    // Stays default-constructed for open operations, whose cases below do not use it.
    Caller caller;
    if (operation.access == Access::Workstation)
        caller = registry.authenticate(schema, params);
    else if (operation.access == Access::Schema)
        caller = registry.merchantOf(schema);

    switch (operation.op) {
    case Op::Customer:
        return directory.customer(caller, id);
    case Op::SearchCustomer:
        return directory.search(caller, requiredField(params, QStringLiteral("search")));
    case Op::CustomerPoints:
        return directory.points(caller, id);
    case Op::Redeemable:
        return directory.redeemable(caller, id);
    case Op::Reward:
        return directory.catalogue(caller);
    case Op::InterestingPurchases:
        // The limit is checked here, after authentication, so a caller that fails the check learns
        // nothing about its limit.
        return directory.purchases(caller, id, purchaseLimit(path.value(QStringLiteral("limit"))));
    case Op::AdjustPoints:
        return ledger.adjustPoints(caller, params);
    case Op::MarkRedeemed:
        return ledger.markRedeemed(caller, id);
    case Op::Enroll:
        return ledger.enroll(caller, id);
    case Op::AppName:
        return directory.appName(caller);
    case Op::RegisterDesktop:
        return registry.registerDesktop(params);
    case Op::Integrations:
        // "/v1/integrations" lists the systems, and "/v1/integrations/system:Harbor%20Till" gives
        // the values of one.
        return path.contains(QStringLiteral("system"))
                   ? integrations.values(path.value(QStringLiteral("system")))
                   : integrations.systems();
    }
    // Each enumerator returns above, so this is reached only for a value outside Op.
    throw unknownPath();
}
