#pragma once

#include "json.h"

#include <QByteArray>
#include <QString>

// The service's answer: an HTTP status and a JSON envelope holding "data" or "error".
struct Reply
{
    int status = 200;
    QByteArray body;
};

// Where an operation's client reads the error text.
enum class ErrorMember
{
    ErrorText, // "errortext"
    Message,   // "message"
    Both,      // for requests that name no known operation
};

Reply dataReply(const Json& data);
Reply errorReply(int status, const QString& text, ErrorMember member);
