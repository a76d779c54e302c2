/*
 * Keeps a private certificate authority and a server certificate on disk and builds the server's
 * TLS configuration from them. ensureTlsFiles keeps the present set when usable accepts it;
 * otherwise generate runs openssl in a temporary subdirectory and moveInto puts each result in
 * place. serverTlsConfiguration reads the server's certificate and key back, so the files must
 * exist by then. A failing openssl command ends in std::runtime_error.
 */
#include "tls_files.h"

#include "secrets.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

// Applies to the start and to the finish separately, for each openssl command.
constexpr int opensslTimeoutMs = 60'000;

// Read by the signing step through -extfile, since the certificate request itself carries no
// extensions. Clients compare the host they connect to with subjectAltName, so an address missing
// here fails their check.
const QString serverExtensions = QStringLiteral("basicConstraints = critical, CA:FALSE\n"
                                                "keyUsage = critical, digitalSignature\n"
                                                "extendedKeyUsage = serverAuth\n"
                                                "subjectAltName = IP:127.0.0.1, DNS:localhost\n"
                                                "subjectKeyIdentifier = hash\n"
                                                "authorityKeyIdentifier = keyid, issuer\n");

TlsFiles filesIn(const QString& directory)
{
    return {directory + QStringLiteral("/ca.pem"), directory + QStringLiteral("/server.pem"),
            directory + QStringLiteral("/server-key.pem")};
}

QString caKeyIn(const QString& directory)
{
    return directory + QStringLiteral("/ca-key.pem");
}

// True when the set can stay as it is. The authority's key must exist too, though its content is
// not read. A certificate with 20 hours left counts as expired, because it must outlast the next
// day.
bool usable(const TlsFiles& files, const QString& directory)
{
    for (const QString& path :
         {files.caCertificate, files.serverCertificate, files.serverKey, caKeyIn(directory)}) {
        if (!QFile::exists(path))
            return false;
    }
    const QList<QSslCertificate> server = QSslCertificate::fromPath(files.serverCertificate);
    const QList<QSslCertificate> ca = QSslCertificate::fromPath(files.caCertificate);
    const QDateTime soon = QDateTime::currentDateTimeUtc().addDays(1);
    // A file that holds no readable certificate gives an empty list, and the size checks come
    // first so that front() is not called on it.
    return server.size() == 1 && ca.size() == 1 && server.front().expiryDate() > soon &&
           ca.front().expiryDate() > soon;
}

// Runs one openssl command to its end. The first argument is the subcommand and names the failure,
// so the list must not be empty.
void openssl(const QString& workDirectory, const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(workDirectory);
    // Puts error output into the same stream, so that readAll below includes openssl's own
    // explanation.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForStarted(opensslTimeoutMs))
        throw std::runtime_error("cannot run openssl: " + process.errorString().toStdString());
    if (!process.waitForFinished(opensslTimeoutMs)) {
        process.kill();
        // Waits for the killed process to end before QProcess is destroyed.
        process.waitForFinished();
        throw std::runtime_error("openssl did not finish in time");
    }
    // The exit code means nothing after a crash, so both are checked.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error("openssl " + arguments.front().toStdString() +
                                 " failed: " + process.readAll().trimmed().toStdString());
}

void writeText(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0)
        throw std::runtime_error("cannot write " + path.toStdString());
}

void generate(const QString& work)
{
    // Shared by both key-making commands. With -nodes the keys are written unencrypted, so openssl
    // asks for no passphrase and QSslKey can load the key without one.
    const QStringList ecKey = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                               QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    // The self-signed authority comes first, because the last command signs with its certificate
    // and key. File names are relative to the working directory.
    openssl(work,
            QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ecKey +
                QStringList{QStringLiteral("-keyout"), QStringLiteral("ca-key.pem"), QStringLiteral("-out"),
                            QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("3650"),
                            QStringLiteral("-subj"), QStringLiteral("/CN=Tally Grove rewards sandbox CA"),
                            QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                            QStringLiteral("-addext"),
                            QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")});
    openssl(work, QStringList{QStringLiteral("req"), QStringLiteral("-new")} + ecKey +
                      QStringList{QStringLiteral("-keyout"), QStringLiteral("server-key.pem"),
                                  QStringLiteral("-out"), QStringLiteral("server.csr"),
                                  QStringLiteral("-subj"), QStringLiteral("/CN=localhost")});
    writeText(work + QStringLiteral("/server.ext"), serverExtensions);
    // The serial is passed as random hexadecimal, which needs no serial file. The server
    // certificate lasts 825 days against the authority's 3650, so it is the one that runs out
    // first; the renewal then replaces the authority as well, and clients need the new ca.pem.
    openssl(work, {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                   QStringLiteral("server.csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
                   QStringLiteral("-CAkey"), QStringLiteral("ca-key.pem"), QStringLiteral("-set_serial"),
                   QStringLiteral("0x") + randomHex(16), QStringLiteral("-days"), QStringLiteral("825"),
                   QStringLiteral("-extfile"), QStringLiteral("server.ext"), QStringLiteral("-out"),
                   QStringLiteral("server.pem")});
}

void moveInto(const QString& from, const QString& directory, const QString& name, bool isKey)
{
    const QString target = directory + u'/' + name;
    // QFile::rename does not overwrite an existing file, so an earlier one is removed first.
    QFile::remove(target);
    if (!QFile::rename(from + u'/' + name, target))
        throw std::runtime_error("cannot move " + name.toStdString() + " into " + directory.toStdString());
    const QFileDevice::Permissions keyMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Keys end up as 0600, certificates as 0644.
    const QFileDevice::Permissions publicMode = keyMode | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QFile::setPermissions(target, isKey ? keyMode : publicMode);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
    return file.readAll();
}

} // namespace

TlsFiles ensureTlsFiles(const QString& dataDirectory)
{
    const TlsFiles files = filesIn(dataDirectory);
    if (usable(files, dataDirectory))
        return files;
    // Generated aside and moved in together, so that an interrupted run leaves no half-made set.
    QTemporaryDir work(dataDirectory + QStringLiteral("/tls-XXXXXX"));
    if (!work.isValid())
        throw std::runtime_error("cannot create a working directory in " + dataDirectory.toStdString());
    generate(work.path());
    moveInto(work.path(), dataDirectory, QStringLiteral("ca-key.pem"), true);
    moveInto(work.path(), dataDirectory, QStringLiteral("server-key.pem"), true);
    moveInto(work.path(), dataDirectory, QStringLiteral("server.pem"), false);
    moveInto(work.path(), dataDirectory, QStringLiteral("ca.pem"), false);
    return files;
}

QSslConfiguration serverTlsConfiguration(const TlsFiles& files)
{
    const QSslCertificate certificate(readAll(files.serverCertificate), QSsl::Pem);
    // The algorithm must match the elliptic-curve key that generate asks for; another kind would
    // load as null.
    const QSslKey key(readAll(files.serverKey), QSsl::Ec, QSsl::Pem);
    if (certificate.isNull() || key.isNull())
        throw std::runtime_error("cannot load the server certificate or its key");
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate);
    configuration.setPrivateKey(key);
    // The peer here is the client: the server asks it for no certificate. How clients check the
    // server is not affected.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    configuration.setProtocol(QSsl::TlsV1_2OrLater);
    return configuration;
}
