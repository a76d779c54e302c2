/*
 * Builds the texts that failures carry and gets a display text back from whatever was thrown.
 */
#include "failure/failure.h"

#include <utility>

// `utf8` is made from `text`, which must stay declared before it; what() points into `utf8`, so
// its result lives no longer than the failure.
Failure::Failure(QString displayText) : text(std::move(displayText)), utf8(text.toUtf8()) {}

ServiceError::ServiceError(std::optional<QString> message)
    : Failure(message ? QStringLiteral("Exception: ") + *message : QStringLiteral("Exception")),
      serviceMessage(std::move(message))
{}

QString displayText(const std::exception& error)
{
    if (const auto* failure = dynamic_cast<const Failure*>(&error))
        return failure->displayText();
    return QString::fromUtf8(error.what());
}

QString failureText(std::exception_ptr failure)
{
    // Rethrowing is how the type is found; the pointer must not be null.
    try {
        std::rethrow_exception(std::move(failure));
    } catch (const std::exception& error) {
        return displayText(error);
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}
