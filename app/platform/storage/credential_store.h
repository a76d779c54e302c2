#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// The platform's protected credential store (Keychain on macOS, Secret Service on Linux). Failures
// are StorageError; a missing entry is not a failure. An operation keeps what it needs in its own
// frame, so the store object may go away while one is running.
class CredentialStore
{
public:
    explicit CredentialStore(QString serviceName);

    QCoro::Task<std::optional<QString>> read(QString key);
    QCoro::Task<> write(QString key, QString value);
    QCoro::Task<> remove(QString key);

private:
    QString service;
};
