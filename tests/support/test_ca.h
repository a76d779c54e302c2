#pragma once

#include <QSslConfiguration>
#include <QString>
#include <QTemporaryDir>

// A certificate authority made for one test process with the openssl command, and a server
// certificate it signed for 127.0.0.1 and localhost. Nothing outside the process trusts it: clients
// trust it through TALLYGROVE_CA_FILE (see pointClientAt in scripted_server.h).
class TestCa final
{
    Q_DISABLE_COPY_MOVE(TestCa)

public:
    // The process's test CA, made on first use. Throws std::runtime_error when openssl fails.
    static const TestCa& shared();

    QString caCertificateFile() const;     // PEM
    QString serverCertificateFile() const; // PEM, subjectAltName IP:127.0.0.1, DNS:localhost
    QString serverKeyFile() const;         // PEM, EC P-256

    // A server-side TLS configuration with the server certificate and key.
    QSslConfiguration serverConfiguration() const;

private:
    TestCa();
    QString _path(const char* name) const;
    void _openssl(const QStringList& arguments) const;

    QTemporaryDir directory;
};

// A server-side TLS configuration with the certificate and EC key in these PEM files. Throws
// std::runtime_error when one cannot be read.
QSslConfiguration serverTlsConfiguration(const QString& certificateFile, const QString& keyFile);
