/*
 * Turns a parsed reply into its "data" or an exception, and gives checked access to what "data"
 * holds. judge() comes first and tells success, service error and malformed reply apart.
 * objectData() then narrows its result to an object, from which the optional readers take single
 * members, throwing MalformedReply themselves when a shape is wrong.
 */
#include "api/envelope.h"

#include "failure/failure.h"

#include <QCoreApplication>

void throwMalformed(const QString& operation, const QString& detail)
{
    throw MalformedReply(QCoreApplication::translate(
                             "ServiceExchange", "The rewards service's reply to %1 is not as expected: %2")
                             .arg(operation, detail));
}

namespace {

bool isSuccessStatus(int status)
{
    return status >= 200 && status <= 299;
}

// A gateway or proxy in front of the service answers with its own body: its "message" when it gave
// one as a text, otherwise the status.
[[noreturn]] void throwStatusFailure(const Json& reply, int status)
{
    const auto message = reply.find("message");
    if (message != reply.end() && message->is_string())
        throw ServiceError(textForm(*message));
    throw ServiceError(QStringLiteral("HTTP %1").arg(status));
}

} // namespace

std::optional<Json> judge(const Json& reply, int status, const Envelope& envelope)
{
    // This comes before the look at the status, so a JSON array sent with status 502 is a
    // malformed reply, not an "HTTP 502" failure.
    if (!reply.is_object())
        throwMalformed(envelope.operation, QStringLiteral("it is not a JSON object"));
    const auto data = reply.find("data");
    const auto error = reply.find("error");
    const bool hasData = data != reply.end();
    const bool hasError = error != reply.end();
    // Without this, ErrorAbsent would take a 502 with {"message": "Bad gateway"} for a success
    // without data. DataPresent refuses such a reply below, as malformed.
    if (envelope.test == Envelope::Test::ErrorAbsent && !hasData && !hasError && !isSuccessStatus(status))
        throwStatusFailure(reply, status);
    // When both members are present, DataPresent succeeds and ignores "error", while ErrorAbsent
    // fails.
    const bool failed = envelope.test == Envelope::Test::DataPresent ? !hasData : hasError;
    if (failed) {
        if (!hasError)
            throwMalformed(envelope.operation, QStringLiteral("it holds neither \"data\" nor \"error\""));
        if (!error->is_object())
            throwMalformed(envelope.operation, QStringLiteral("\"error\" is not an object"));
        throw ServiceError(memberText(*error, envelope.errorMember));
    }
    // Only ErrorAbsent gets here without "data". A "data" that is null counts as present and is
    // returned as a JSON null.
    if (!hasData)
        return std::nullopt;
    return *data;
}

// The result refers into `data`, so the optional passed in must outlive it.
const Json& objectData(const std::optional<Json>& data, const QString& operation)
{
    if (!data)
        throwMalformed(operation, QStringLiteral("it holds no \"data\""));
    if (!data->is_object())
        throwMalformed(operation, QStringLiteral("\"data\" is not an object"));
    return *data;
}

std::optional<Json> optionalMember(const Json& data, const char* name, bool (Json::*isKind)() const noexcept,
                                   const QString& operation)
{
    const auto member = data.find(name);
    if (member == data.end() || member->is_null())
        return std::nullopt;
    if (!((*member).*isKind)())
        throwMalformed(operation, QStringLiteral("\"data\".\"%1\" is not of the expected kind").arg(name));
    return *member;
}

std::optional<QString> optionalText(const Json& data, const char* name, const QString& operation)
{
    const auto member = data.find(name);
    if (member == data.end() || member->is_null())
        return std::nullopt;
    // An identifier sent as 42 or as "42" is accepted either way; true, an array or an object is
    // malformed.
    if (!member->is_string() && !member->is_number())
        throwMalformed(operation, QStringLiteral("\"data\".\"%1\" is neither a text nor a number").arg(name));
    return textForm(*member);
}
