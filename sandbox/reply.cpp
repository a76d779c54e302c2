/*
 * Wraps an answer in its envelope object and serialises that as the body of a Reply.
 */
#include "reply.h"

namespace {

QByteArray serialise(const Json& envelope)
{
    return QByteArray::fromStdString(envelope.dump());
}

} // namespace

Reply dataReply(const Json& data)
{
    Json envelope = Json::object();
    envelope["data"] = data;
    return {200, serialise(envelope)};
}

Reply errorReply(int status, const QString& text, ErrorMember member)
{
    Json error = Json::object();
    // Each test rules out a single choice, so Both passes the two and fills both members.
    if (member != ErrorMember::Message)
        error["errortext"] = utf8(text);
    if (member != ErrorMember::ErrorText)
        error["message"] = utf8(text);
    Json envelope = Json::object();
    envelope["error"] = error;
    return {status, serialise(envelope)};
}
