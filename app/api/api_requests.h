#pragma once

#include "api/envelope.h"
#include "api/json.h"
#include "api/service_exchange.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// The pieces every API operation builds its request and judges its reply from. Shared by the files
// that implement API only.

// The operation word followed by "/xSx:" and the schema.
QByteArray schemaPath(const char* operationWord, const QString& schema);

// The counter's query parameters after "?" (or after the search parameter).
QByteArray counterQuery(const QString& secret, const QString& machine);

// Sends `request` and returns the reply's "data" as `envelope` judges it.
QCoro::Task<std::optional<Json>> call(ServiceRequest request, Envelope envelope);

// Sends a request that may change the service and returns the reply's "data" as `envelope` judges it. A
// failure says whether the service refused it, never had it, or may have applied it (change_outcome.h):
// the caller learns an unknown outcome by reading back.
QCoro::Task<std::optional<Json>> change(ServiceRequest request, Envelope envelope);

// A request that changes nothing on the service (see ServiceRequest::readOnly).
ServiceRequest readOnly(ServiceRequest request);

Envelope dataEnvelope(const char* operation, const char* errorMember = "errortext");
Envelope errorEnvelope(const char* operation, const char* errorMember);
