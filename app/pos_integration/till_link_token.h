#pragma once

#include <QByteArrayView>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <exception>
#include <optional>

// The bearer token that a till presents to the counter. It is generated once, kept in the credential
// store beside the shared secret, and read from there by every later run. Failures are StorageError;
// the token is never written anywhere else.
class TillLinkToken final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TillLinkToken)

public:
    // The token, generated and stored first when the store holds none. Callers that ask while the
    // store is being read wait for that one read, so that only one token is ever made.
    static QCoro::Task<QString> get();

    // The token as last read, made or replaced in this process; none before the first get().
    static std::optional<QString> current();

    // Makes a new token and stores it in place of the old one, which from then on admits no request.
    // When the store fails, the old token stays in force and the failure is thrown.
    static QCoro::Task<QString> replace();

    // Whether `authorization` (the value of an Authorization field) is "Bearer" followed by `token`.
    // The comparison takes the same time wherever the two differ.
    static bool authorizes(QByteArrayView authorization, const QString& token);

Q_SIGNALS:
    void settled();

private:
    TillLinkToken() = default;
    static TillLinkToken& _instance();
    QCoro::Task<QString> _get();
    QCoro::Task<QString> _replace();

    std::optional<QString> token;
    bool reading = false;
    std::exception_ptr failure;
};
