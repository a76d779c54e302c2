/*
 * Sorts the failures of changing requests into those that surely altered nothing and those whose
 * outcome is unknown. The first function looks at the reply's status, the second at the exception
 * raised.
 */
#include "api/change_outcome.h"

#include "failure/failure.h"

#include <QCoreApplication>

void requireServiceAnswer(const Json& reply, int status, const QString& operation)
{
    // A 404 with an "error" member passes, leaving the verdict to the envelope.
    if (status < 400 || (reply.is_object() && (reply.contains("error") || reply.contains("data"))))
        return;
    if (status < 500) {
        // Refused in front of the service: nothing was applied.
        const auto message = reply.is_object() ? reply.find("message") : reply.end();
        // A 403 with the message "Closed" raises that text; without a text message it raises "HTTP
        // 403".
        if (reply.is_object() && message != reply.end() && message->is_string())
            throw ServiceError(textForm(*message));
        throw ServiceError(QStringLiteral("HTTP %1").arg(status));
    }
    throw UnknownOutcomeError(
        QCoreApplication::translate(
            "ServiceExchange",
            "The rewards service may have applied the change, but a gateway answered %1 to %2")
            .arg(QString::number(status), operation));
}

void rethrowChangeFailure(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ServiceError&) {
        throw;
    } catch (const NotSentError&) {
        throw;
    } catch (const UnknownOutcomeError&) {
        throw;
    } catch (const StorageError&) {
        throw;
    } catch (const std::exception& error) {
        // The original error survives only as text inside the new message.
        throw UnknownOutcomeError(
            QStringLiteral(
                "The rewards service may have applied the change, but its reply could not be read: %1")
                .arg(displayText(error)));
    }
}
