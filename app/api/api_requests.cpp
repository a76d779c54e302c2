/*
 * Builds the request paths and queries and carries requests to the service and back. A request
 * passes through exchange() and its reply through judge(), which applies the envelope's test;
 * change() adds a sorting of failures around the same two steps.
 */
#include "api/api_requests.h"

#include "api/api.h"
#include "api/change_outcome.h"
#include "api/request_encoding.h"

QByteArray schemaPath(const char* operationWord, const QString& schema)
{
    return QByteArray(operationWord) + "/xSx:" + encodeVerbatim(schema);
}

// Parameters are separated by ';', not '&', and there is no leading separator, so the caller
// supplies the '?' or ';' in front.
QByteArray counterQuery(const QString& secret, const QString& machine)
{
    return "role=desktop;secret=" + encodeVerbatim(secret) + ";machine=" + encodeVerbatim(machine);
}

QCoro::Task<std::optional<Json>> call(ServiceRequest request, Envelope envelope)
{
    const ServiceReply reply = co_await exchange(std::move(request));
    co_return judge(reply.body, reply.status, envelope);
}

QCoro::Task<std::optional<Json>> change(ServiceRequest request, Envelope envelope)
{
    try {
        const ServiceReply reply = co_await exchange(std::move(request));
        // Must precede judge(): a gateway's error page is then classified by its status before the
        // envelope can reject it merely for its shape.
        requireServiceAnswer(reply.body, reply.status, envelope.operation);
        co_return judge(reply.body, reply.status, envelope);
    } catch (...) {
        rethrowChangeFailure(std::current_exception());
    }
}

ServiceRequest readOnly(ServiceRequest request)
{
    request.readOnly = true;
    return request;
}

Envelope dataEnvelope(const char* operation, const char* errorMember)
{
    return Envelope{QString::fromLatin1(operation), Envelope::Test::DataPresent, errorMember};
}

Envelope errorEnvelope(const char* operation, const char* errorMember)
{
    return Envelope{QString::fromLatin1(operation), Envelope::Test::ErrorAbsent, errorMember};
}

// The leading :: picks the free function; without it the name would find this member.
void API::prepareConnections(int count) const
{
    ::prepareConnections(serviceEndpoints, count);
}

ServiceRequest API::_request(QByteArray operationPath, std::optional<QByteArray> form) const
{
    return ServiceRequest{serviceEndpoints, std::move(operationPath), std::move(form)};
}

// Reads schemaValue and secret, so the caller must have awaited waitForSettings(). Not const,
// because _machineValue() may generate and store an identifier. Customer "7" and schema "s1" give
// customer/xSx:s1/id:7?role=desktop;secret=...;machine=...
ServiceRequest API::_counterRequest(const char* operationWord, const QString& identifier,
                                    const QByteArray& extraSegment)
{
    const QString machine = _machineValue();
    return _request(schemaPath(operationWord, schemaValue) + "/id:" + encodeUriComponent(identifier) +
                    extraSegment + '?' + counterQuery(secret, machine));
}
