#pragma once

#include <QProcess>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <chrono>

// The real rewards-sandbox binary, started on a data directory with any further options, for the
// lifetime of this object; on a port the system chooses unless one is given (to start a service again
// where it was). The constructor returns once the service has printed its start lines ("Listening on
// ..." last); the destructor stops it with SIGTERM.
class SandboxProcess final
{
    Q_DISABLE_COPY_MOVE(SandboxProcess)

public:
    // `options` go to the service after the data directory, port and latency. With a `chosenPassword`,
    // the demo merchant's dashboard password is that one, handed over on standard input, and the
    // service neither prints nor stores it.
    explicit SandboxProcess(QString dataDirectory, std::chrono::milliseconds latency = {},
                            QStringList options = {}, quint16 port = 0, const QString& chosenPassword = {});
    ~SandboxProcess();

    // Sends SIGTERM and waits for the end; the exit code, or -1 when it crashed or did not end.
    int stop();
    bool isRunning() const;

    const QStringList& startLines() const { return lines; }
    // The rest of the first start line that begins with `prefix`; empty when there is none.
    QString startValue(const QString& prefix) const;

    QString businessName() const;
    QString dashboardEmail() const;
    QString dashboardPassword() const;
    QUrl serviceUrl() const;
    QString caFile() const;
    quint16 port() const;
    QString dataDirectory() const { return directory; }
    QString databaseFile() const;

    // Points every API object created from now on at this service (TALLYGROVE_* variables).
    void pointClientHere() const;

    // A client-side TLS configuration that trusts the service's certificate authority.
    QSslConfiguration clientTls() const;

private:
    QString directory;
    QString password;
    QProcess process;
    QStringList lines;
};
