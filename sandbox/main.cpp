/*
 * Starts the service in a fixed order: data directory, lock, TLS files, database, demo data,
 * service, HTTP front, listening socket. The objects are locals of run(), so they are destroyed in
 * reverse and the lock is released after the database has closed. Failures travel as exceptions
 * and become a message and an exit code in main().
 */
#include "database.h"
#include "demo_login.h"
#include "guarded_ssl_server.h"
#include "http_front.h"
#include "options.h"
#include "rewards_service.h"
#include "seed.h"
#include "signal_quitter.h"
#include "tls_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QTextStream>
#include <stdexcept>
#include <sys/stat.h>

namespace {

// Returns the absolute path with links resolved, so that the paths printed at the start work from
// another working directory. Permissions are set on a new directory and left alone on one that was
// there.
QString prepareDirectory(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        if (!QDir().mkpath(path))
            throw std::runtime_error("cannot create the data directory " + path.toStdString());
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    } else if (!info.isDir() || !info.isWritable()) {
        throw std::runtime_error(path.toStdString() + " is not a writable directory");
    }
    return QFileInfo(path).canonicalFilePath();
}

// The caller's own choice of the dashboard password, when it gives one.
std::optional<QString> chosenPassword(const Options& options)
{
    if (!options.passwordOnStdin)
        return std::nullopt;
    // readLine() drops the line end; an empty line and a closed input look the same here, and both
    // are refused.
    const QString password = QTextStream(stdin).readLine();
    if (password.isEmpty())
        throw std::runtime_error("no dashboard password on standard input");
    return password;
}

// The listening line comes last and Qt::endl flushes it, so a program reading the output has the
// settings complete when it arrives. The port is the one in use, which differs from the option
// when that was 0.
void printStartLines(const DemoLogin& login, bool showPassword, const QString& directory, quint16 port)
{
    const QString origin = QStringLiteral("https://127.0.0.1:%1").arg(port);
    QTextStream out(stdout);
    out << "Demo merchant: " << login.merchant.businessName << '\n'
        << "Dashboard e-mail: " << login.merchant.email << '\n';
    if (showPassword)
        out << "Dashboard password: " << login.password << '\n';
    for (const SampleCustomer& sample : sampleCustomers)
        out << "Demo customer: " << sample.customerId << " (" << sample.note << ")\n";
    out << "export TALLYGROVE_SERVICE_URL=" << origin << "/v1/\n"
        << "export TALLYGROVE_ENROLLMENT_URL=" << origin << "/app/\n"
        << "export TALLYGROVE_CA_FILE=" << directory << "/ca.pem\n"
        << "Listening on 127.0.0.1:" << port << Qt::endl;
}

int run(QCoreApplication& app, const Options& options)
{
    const QString directory = prepareDirectory(options.dataDirectory);
    // Two services on one database would each believe they own it.
    QLockFile lock(directory + QStringLiteral("/rewards-sandbox.lock"));
    // Zero means no waiting: a second start on the same directory fails at once, before it touches
    // certificates or database.
    if (!lock.tryLock(0))
        throw std::runtime_error(directory.toStdString() + " is in use by another rewards-sandbox");
    const TlsFiles tls = ensureTlsFiles(directory);
    const Database database(directory + QStringLiteral("/rewards.sqlite"));
    const std::optional<QString> password = chosenPassword(options);
    const DemoLogin login = prepareDemoData(database, directory, options.guests, password);
    const RewardsService service(database);

    HttpFront front(service, options.latency, FaultPlan(options.faultsFile));
    // Bodies up to this size get the service's own 413 envelope; beyond it the connection is cut short.
    auto* server = new GuardedSslServer(16 * RewardsService::largestBody, &front);
    // Set before listen(), so that the first connection already finds the certificate.
    server->setSslConfiguration(serverTlsConfiguration(tls));
    if (!server->listen(QHostAddress::LocalHost, options.port))
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(options.port) + ": " +
                                 server->errorString().toStdString());
    front.bind(server);
    const SignalQuitter quitter;
    printStartLines(login, !password, directory, server->serverPort());
    return app.exec();
}

} // namespace

int main(int argc, char* argv[])
{
    // Everything the service writes (database, keys, demo login) is for its owner alone.
    ::umask(077);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("rewards-sandbox"));
    try {
        const std::optional<Options> options = parseOptions(QCoreApplication::arguments());
        // Without options the help text has been printed, which counts as success. An exception
        // from run() unwinds its locals, and so frees the lock, before a handler below writes the
        // message.
        return options ? run(app, *options) : 0;
    } catch (const UsageError& error) {
        QTextStream(stderr) << "rewards-sandbox: " << error.what() << "\n"
                            << "Usage: rewards-sandbox --data DIR [--port N] [--latency MS] [--guests N] "
                               "[--faults FILE] [--dashboard-password-stdin]"
                            << Qt::endl;
        // A wrong command line exits with 2, another failure with 1, so a script can tell them
        // apart.
        return 2;
    } catch (const std::exception& error) {
        QTextStream(stderr) << "rewards-sandbox: " << error.what() << Qt::endl;
        return 1;
    }
}
