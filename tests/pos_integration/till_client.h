#pragma once

#include "api/json.h"

#include <QByteArray>
#include <QString>
#include <optional>

// One answer of the till link as a client reads it; status 0 when no whole answer came in time.
struct TillAnswer
{
    int status = 0;
    QByteArray body;
    QByteArray contentType;

    // The body as JSON; discarded when it is none.
    Json json() const;
    // The body as compact JSON text, to compare with canonical().
    QString text() const;
    // The value at a dot path of the body as compact JSON text; "(none)" when there is none.
    QString at(const QString& path) const;
    // The "error" member of the body, or empty.
    QString error() const;
};

// JSON text in the compact form that TillAnswer::text() gives.
QString canonical(const char* json);

// A request as a till sends it to the link on `port`: the token as a bearer token when given, the body
// with its length.
QByteArray tillRequest(quint16 port, const QByteArray& method, const QByteArray& body,
                       const std::optional<QString>& token, const QByteArray& target = "/customer",
                       const QByteArray& extraFields = {});

// The Host field of a request to the link on `port`.
QByteArray tillHost(quint16 port);

// Sends `bytes` to 127.0.0.1:`port` and reads one answer, keeping the event loop running meanwhile (the
// link answers from this thread).
TillAnswer exchangeWithTill(quint16 port, const QByteArray& bytes, int limitMs = 15000);

// A loopback port that nothing listened on a moment ago.
quint16 freeLoopbackPort();
