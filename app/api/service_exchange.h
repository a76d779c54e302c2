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
    // Changes nothing on the service, so that it may be sent once more when a kept connection turns
    // out closed before any byte of the reply. A request that may change something goes out once, on
    // a connection of its own.
    bool readOnly = false;
};

struct ServiceReply
{
    int status; // the HTTP status code
    Json body;
};

// Sends `request` within the request time limit, on a connection kept from an earlier request when it is
// read-only, and returns the reply's status and its body read as JSON, whatever the status. Throws
// NotSentError when no byte of the request left (refused address, no connection, TLS, out of time before
// it was written); once it was written, a lost, late or broken reply throws TransportError for a read-only
// request and UnknownOutcomeError for one that may change something. Throws DecodingError (charset, not
// JSON) and MalformedReply (JSON nested too deep) for a reply that arrived whole.
QCoro::Task<ServiceReply> exchange(ServiceRequest request);

// Opens connections to the service until `count` exist, so that as many requests sent together find one
// ready. Does nothing for an address that is not usable.
void prepareConnections(const Endpoints& endpoints, int count);

// The body as text in the charset that `contentType` names. Without a charset: UTF-8 when the bytes
// are valid UTF-8, otherwise ISO-8859-1; with one that is not known: ISO-8859-1. Throws DecodingError
// when the bytes are not valid in the charset named.
QString decodeBody(const QByteArray& body, const QByteArray& contentType);

// The decoded body as JSON. Throws DecodingError when it is not JSON and MalformedReply when it is
// nested deeper than largestJsonDepth; `url` is named in the failure, without its query.
Json parseReplyJson(const QString& text, const QUrl& url);
