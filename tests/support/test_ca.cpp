/*
 * Makes a certificate authority for tests and a server certificate signed by it, using the openssl
 * command line tool, and builds TLS configurations from such files. The constructor works in a
 * fixed order: the CA's key and self-signed certificate, the server's key and signing request,
 * then the signature that needs both. shared() does this once for the whole process.
 */
#include "support/test_ca.h"

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <stdexcept>

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

} // namespace

QSslConfiguration serverTlsConfiguration(const QString& certificateFile, const QString& keyFile)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(readFile(certificateFile), QSsl::Pem));
    // The algorithm is fixed here, so the file must hold an EC key, as the one made by the
    // constructor does.
    configuration.setPrivateKey(QSslKey(readFile(keyFile), QSsl::Ec, QSsl::Pem));
    // The server asks its clients for no certificate.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    return configuration;
}

const TestCa& TestCa::shared()
{
    // Made on the first call; if the constructor throws, the next call tries again.
    static const TestCa ca;
    return ca;
}

TestCa::TestCa()
{
    if (!directory.isValid())
        throw std::runtime_error("cannot create a temporary directory for the test CA");
    // "-nodes" leaves the keys unencrypted, so that neither openssl nor QSslKey needs a
    // passphrase.
    const QStringList ecKey{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
    _openssl(QStringList{"req", "-x509"} + ecKey +
             QStringList{"-keyout", _path("ca.key"), "-out", caCertificateFile(), "-days", "2", "-subj",
                         "/CN=Tally Grove Test CA", "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                         "keyUsage=critical,keyCertSign,cRLSign"});
    _openssl(QStringList{"req"} + ecKey +
             QStringList{"-keyout", serverKeyFile(), "-out", _path("server.csr"), "-subj", "/CN=localhost"});
    QFile extensions(_path("server.ext"));
    if (!extensions.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the server certificate's extensions");
    extensions.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n"
                     "basicConstraints=CA:FALSE\n"
                     "keyUsage=critical,digitalSignature\n"
                     "extendedKeyUsage=serverAuth\n");
    // Writes out what QFile still buffers before openssl opens the file by its name.
    extensions.close();
    _openssl({"x509", "-req", "-in", _path("server.csr"), "-CA", caCertificateFile(), "-CAkey",
              _path("ca.key"), "-CAcreateserial", "-out", serverCertificateFile(), "-days", "2", "-extfile",
              _path("server.ext")});
}

QString TestCa::caCertificateFile() const
{
    return _path("ca.pem");
}

QString TestCa::serverCertificateFile() const
{
    return _path("server.pem");
}

QString TestCa::serverKeyFile() const
{
    return _path("server.key");
}

QSslConfiguration TestCa::serverConfiguration() const
{
    return serverTlsConfiguration(serverCertificateFile(), serverKeyFile());
}

QString TestCa::_path(const char* name) const
{
    return directory.filePath(QString::fromLatin1(name));
}

void TestCa::_openssl(const QStringList& arguments) const
{
    QProcess openssl;
    // Error output is merged in, so the exception below can quote what openssl complained about.
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"), arguments);
    // The wait also fails when openssl cannot be started or runs past 30 seconds.
    if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit ||
        openssl.exitCode() != 0)
        throw std::runtime_error("openssl " + arguments.first().toStdString() +
                                 " failed: " + openssl.readAll().toStdString());
}
