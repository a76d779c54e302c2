/*
 * Runs the counter's customer and reward operations against the service. Each first awaits
 * waitForSettings(), because the schema, and for the counter operations the secret too, is read
 * from members which that load fills. Lookups then go through call() with a request marked
 * readOnly, while operations that alter something go through change(), which sorts a failure by
 * whether the service may have applied it. What comes back is the reply's "data", from which the
 * operation takes the one member it needs and checks its JSON kind.
 */
#include "api/api.h"
#include "api/api_requests.h"
#include "api/change_outcome.h"
#include "failure/failure.h"
#include "api/request_encoding.h"

namespace {

// Sent as the path segment "/limit:5", between the account id and the query.
constexpr int interestingPurchasesLimit = 5;

} // namespace

QCoro::Task<std::optional<Json>> API::customer(QString customerId)
{
    co_await waitForSettings();
    const Envelope envelope = dataEnvelope("customer");
    const std::optional<Json> data =
        co_await call(readOnly(_counterRequest("customer", customerId)), envelope);
    co_return optionalMember(objectData(data, envelope.operation), "customer", &Json::is_object,
                             envelope.operation);
}

// The text travels as a query parameter and not as an "/id:" segment, so the request is put
// together here instead of by _counterRequest(). The matches come back under "accounts", which has
// to be an array.
QCoro::Task<std::optional<Json>> API::searchCustomer(QString text)
{
    co_await waitForSettings();
    const Envelope envelope = dataEnvelope("searchcustomer");
    const QString machine = _machineValue();
    // The search parameter opens the query and ';' joins the counter's parameters to it: text
    // "ann" and schema "s1" give
    // searchcustomer/xSx:s1?search=ann;role=desktop;secret=...;machine=...
    ServiceRequest request =
        readOnly(_request(schemaPath("searchcustomer", schemaValue) + "?search=" + encodeUriComponent(text) +
                          ';' + counterQuery(secret, machine)));
    const std::optional<Json> data = co_await call(std::move(request), envelope);
    co_return optionalMember(objectData(data, envelope.operation), "accounts", &Json::is_array,
                             envelope.operation);
}

QCoro::Task<qint64> API::points(QString accountId)
{
    co_await waitForSettings();
    // An empty account id yields 0 without a request. The test follows the wait, so a failed
    // settings load is raised even then.
    if (accountId.isEmpty())
        co_return 0;
    const Envelope envelope = dataEnvelope("customerpoints");
    const std::optional<Json> data =
        co_await call(readOnly(_counterRequest("customerpoints", accountId)), envelope);
    const Json& object = objectData(data, envelope.operation);
    const auto member = object.find("points");
    // Absent and null both count as 0 points. A value that is present but not a whole number
    // raises an error below, so an unreadable balance is not mistaken for an empty one.
    if (member == object.end() || member->is_null())
        co_return 0;
    const std::optional<qint64> value = wholeNumber(*member);
    if (!value)
        throwMalformed(envelope.operation, QStringLiteral("\"data\".\"points\" is not a whole number"));
    co_return *value;
}

QCoro::Task<std::optional<Json>> API::redeemable(QString accountId)
{
    co_await waitForSettings();
    const Envelope envelope = dataEnvelope("redeemable");
    const std::optional<Json> data =
        co_await call(readOnly(_counterRequest("redeemable", accountId)), envelope);
    co_return optionalMember(objectData(data, envelope.operation), "rewards", &Json::is_array,
                             envelope.operation);
}

// Sends only the schema, without secret or machine, and its envelope looks for the error text
// under "message" instead of the default "errortext".
QCoro::Task<Json> API::rewards()
{
    co_await waitForSettings();
    const Envelope envelope = dataEnvelope("reward", "message");
    const std::optional<Json> data =
        co_await call(readOnly(_request(schemaPath("reward", schemaValue))), envelope);
    // Here "data" is itself the list, not an object around it. The optional is dereferenced
    // unchecked, which relies on the DataPresent test having rejected a reply without "data".
    if (!data->is_array())
        throwMalformed(envelope.operation, QStringLiteral("\"data\" is not a list"));
    co_return *data;
}

QCoro::Task<std::optional<Json>> API::interestingPurchases(QString accountId)
{
    co_await waitForSettings();
    const Envelope envelope = dataEnvelope("interestingpurchases");
    const QByteArray limit = "/limit:" + encodeVerbatim(QString::number(interestingPurchasesLimit));
    const std::optional<Json> data =
        co_await call(readOnly(_counterRequest("interestingpurchases", accountId, limit)), envelope);
    co_return optionalMember(objectData(data, envelope.operation), "purchases", &Json::is_array,
                             envelope.operation);
}

QCoro::Task<> API::adjustPoints(QString accountId, qint64 points, QString reason)
{
    co_await waitForSettings();
    // The secret and the machine travel in the form body here, not in the query. The points keep
    // their sign: -50 is sent as "-50".
    const FormFields fields{{QStringLiteral("points"), QString::number(points)},
                            {QStringLiteral("reason"), reason},
                            {QStringLiteral("role"), QStringLiteral("desktop")},
                            {QStringLiteral("secret"), secret},
                            {QStringLiteral("accountid"), accountId},
                            {QStringLiteral("machine"), _machineValue()}};
    // With the ErrorAbsent test the reply needs no "data", and the result is dropped: returning
    // without an exception is the success signal.
    co_await change(_request(schemaPath("adjustpoints", schemaValue), formBody(fields)),
                    errorEnvelope("adjustpoints", "errortext"));
}

// The message id takes the "/id:" place that customer and account ids have elsewhere. The request
// is not marked readOnly, since it alters the service.
QCoro::Task<> API::markRedeemed(QString messageId)
{
    co_await waitForSettings();
    co_await change(_counterRequest("markredeemed", messageId), dataEnvelope("markredeemed"));
}

QCoro::Task<Json> API::enroll(QString customerId)
{
    co_await waitForSettings();
    const Envelope envelope = dataEnvelope("enroll");
    const std::optional<Json> data = co_await change(_counterRequest("enroll", customerId), envelope);
    // change() has already sorted its own failures; this block covers only the inspection of a
    // reply that has arrived. A missing "enroll" thrown inside it is therefore also reported as an
    // unknown outcome.
    try {
        const std::optional<Json> enrollment = optionalMember(objectData(data, envelope.operation), "enroll",
                                                              &Json::is_object, envelope.operation);
        if (!enrollment)
            throwMalformed(envelope.operation, QStringLiteral("\"data\".\"enroll\" is missing"));
        co_return *enrollment;
    } catch (...) {
        // The service answered, but not as it does for an enrolment: whether it enrolled is unknown.
        rethrowChangeFailure(std::current_exception());
    }
}

QCoro::Task<QString> API::appName()
{
    co_await waitForSettings();
    const Envelope envelope = dataEnvelope("appname");
    const std::optional<Json> data =
        co_await call(readOnly(_request(schemaPath("appname", schemaValue))), envelope);
    // An absent name becomes an empty string, so callers cannot tell the two apart.
    co_return optionalText(objectData(data, envelope.operation), "app_name", envelope.operation)
        .value_or(QString());
}
