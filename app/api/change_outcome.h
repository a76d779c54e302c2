#pragma once

#include "api/json.h"

#include <QString>
#include <exception>

// The failures of a request that may change the service, sorted by what the cashier must do next.
// Whatever the service itself refused (ServiceError) changed nothing, and whatever never left
// (NotSentError) cannot have reached it; every other failure after the request was written leaves the
// outcome unknown, to be learned by reading back.

// Judges a reply that carries neither "data" nor "error" by its status: one of 400 to 499 is a refusal in
// front of the service (ServiceError), one of 500 or above a gateway's answer after the request went
// through it (UnknownOutcomeError).
void requireServiceAnswer(const Json& reply, int status, const QString& operation);

// Rethrows `failure` as it is when it tells a refusal, a request not sent, an unknown outcome or a local
// storage failure; anything else (a reply that is unreadable or not of the expected shape) as
// UnknownOutcomeError.
[[noreturn]] void rethrowChangeFailure(std::exception_ptr failure);
