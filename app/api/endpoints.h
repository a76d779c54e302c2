#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <chrono>

// Where the rewards service and its enrollment web app live. Compiled-in defaults; the environment
// overrides them (TALLYGROVE_SERVICE_URL, TALLYGROVE_ENROLLMENT_URL, TALLYGROVE_CA_FILE,
// TALLYGROVE_REQUEST_TIMEOUT_MS) so that the client can be pointed at the local service.
struct Endpoints
{
    QUrl serviceBaseUrl;    // https, path ends in "/v1/"
    QUrl enrollmentBaseUrl; // https, path ends in "/app/"
    QString caFile; // PEM file of the authorities to trust instead of the system's; empty for the system's
    std::chrono::milliseconds requestTimeout;
    // The TALLYGROVE_REQUEST_TIMEOUT_MS text when it is set but no usable time limit; requestTimeout then
    // holds the compiled-in one.
    QString unusableTimeout;

    static Endpoints fromEnvironment();

    // One sentence for each setting that cannot be used, naming its environment variable; empty when
    // all can.
    QStringList problems() const;
};

// True for an https URL with a host and without query or fragment: everything appended to it stays
// on that host, in its path.
bool isUsableBaseUrl(const QUrl& url);
