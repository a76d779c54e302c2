#pragma once

#include <QSslConfiguration>
#include <QString>

// The service's own certificate authority and the server certificate it signed for 127.0.0.1 and
// localhost. Clients trust the authority through TALLYGROVE_CA_FILE; nothing turns verification off.
struct TlsFiles
{
    QString caCertificate;
    QString serverCertificate;
    QString serverKey;
};

// Generates the four files (keys mode 0600) in `dataDirectory` with the openssl command when they are
// missing or the server certificate is about to expire; otherwise returns the existing ones.
TlsFiles ensureTlsFiles(const QString& dataDirectory);

// The configuration that QSslServer presents to clients. Throws when a file cannot be read.
QSslConfiguration serverTlsConfiguration(const TlsFiles& files);
