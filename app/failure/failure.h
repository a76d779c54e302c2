#pragma once

#include <QString>
#include <exception>
#include <optional>

// Base of every failure the client raises. Screens append displayText() to their own prefix.
class Failure : public std::exception
{
public:
    explicit Failure(QString displayText);

    const QString& displayText() const noexcept { return text; }
    const char* what() const noexcept override { return utf8.constData(); }

private:
    QString text;
    QByteArray utf8;
};

// The service's reply reported an error; `message` is the service's own error text, when it gave one.
class ServiceError final : public Failure
{
public:
    explicit ServiceError(std::optional<QString> message);

    const std::optional<QString>& message() const noexcept { return serviceMessage; }

private:
    std::optional<QString> serviceMessage;
};

// No connection, TLS failure, connection lost or out of time.
class TransportError : public Failure
{
public:
    using Failure::Failure;
};

// No byte of the request left the workstation (connection refused, name not found, TLS refused, out of
// time before the request was written): the service cannot have acted on it.
class NotSentError final : public TransportError
{
public:
    using TransportError::TransportError;
};

// A request that may change the service was written, and then its reply was cut, late or unreadable: the
// service may or may not have applied it. Only reading back tells; sending it again blindly could apply
// it twice.
class UnknownOutcomeError final : public Failure
{
public:
    using Failure::Failure;
};

// The body could not be decoded in its character set or is not JSON.
class DecodingError final : public Failure
{
public:
    using Failure::Failure;
};

// The reply is JSON but not of the shape the operation expects.
class MalformedReply final : public Failure
{
public:
    using Failure::Failure;
};

// The preferences store or the credential store could not be read or written.
class StorageError final : public Failure
{
public:
    using Failure::Failure;
};

// The display text of any exception: a Failure's own text, otherwise what() as UTF-8.
QString displayText(const std::exception& error);
// The display text of whatever was thrown, for a screen to put after its prefix: as above for an
// exception, a fixed text for anything else.
QString failureText(std::exception_ptr failure);
