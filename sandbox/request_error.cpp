/*
 * Stores a refusal's status and text.
 */
#include "request_error.h"

// utf8 is made from message, so message must stay declared before it.
RequestError::RequestError(int status, QString text)
    : httpStatus(status), message(std::move(text)), utf8(message.toUtf8())
{}
