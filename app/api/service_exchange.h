#pragma once

#include "api/endpoints.h"
#include "api/json.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <optional>

// One request to the rewards service.
struct ServiceRequest
{
    Endpoints endpoints;
    QByteArray operationPath;       // encoded; appended to the service base URL as it is
    std::optional<QByteArray> form; // a form POST with this body when present, a GET otherwise
};

// Sends `request` on a connection of its own, within the request time limit, and returns the reply's
// body read as JSON. The HTTP status is never examined. Throws TransportError (refused address, no
// connection, TLS, lost connection, out of time) and DecodingError (charset, not JSON).
QCoro::Task<Json> exchange(ServiceRequest request);

// The body as text in the charset that `contentType` names; ISO-8859-1 when it names none or one that
// is not known. Throws DecodingError when the bytes are not valid in that charset.
QString decodeBody(const QByteArray& body, const QByteArray& contentType);
