#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// A request the service refuses. It becomes an "error" envelope with this HTTP status and text, so the
// text must never contain a secret.
class RequestError final : public std::exception
{
public:
    RequestError(int status, QString text);

    int status() const noexcept { return httpStatus; }
    const QString& text() const noexcept { return message; }
    const char* what() const noexcept override { return utf8.constData(); }

private:
    int httpStatus;
    QString message;
    QByteArray utf8;
};
