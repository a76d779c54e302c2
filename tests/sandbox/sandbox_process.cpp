/*
 * Runs a child process for as long as the object lives and turns the text it prints at startup
 * into values for tests. The constructor starts the child, hands over a password if there is one,
 * and collects standard output line by line until "Listening on " appears, or throws. The other
 * getters look up their value in those collected lines by prefix, so they keep giving the same
 * answers after stop(), and nothing printed later reaches them.
 */
#include "sandbox/sandbox_process.h"

#include <QDeadlineTimer>
#include <QSslCertificate>
#include <stdexcept>

namespace {

constexpr int startLimitMs = 60'000;
constexpr int stopLimitMs = 15'000;

} // namespace

SandboxProcess::SandboxProcess(QString dataDirectory, std::chrono::milliseconds latency, QStringList options,
                               quint16 port, const QString& chosenPassword)
    : directory(std::move(dataDirectory)), password(chosenPassword)
{
    QStringList arguments{QStringLiteral("--data"),    directory,
                          QStringLiteral("--port"),    QString::number(port),
                          QStringLiteral("--latency"), QString::number(latency.count())};
    if (!password.isEmpty())
        arguments.append(QStringLiteral("--dashboard-password-stdin"));
    // Standard error goes straight to the test's own output, which leaves standard output for the
    // start lines read below.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral(REWARDS_SANDBOX_BINARY), arguments + options);
    if (!process.waitForStarted(startLimitMs))
        throw std::runtime_error("rewards-sandbox did not start: " + process.errorString().toStdString());
    if (!password.isEmpty()) {
        process.write(password.toUtf8() + '\n');
        // Closing the channel takes effect once the password has been written, and gives the child
        // an end of input after that one line.
        process.closeWriteChannel();
    }
    // This limit starts after waitForStarted(), so the two waits together can take up to twice
    // startLimitMs.
    const QDeadlineTimer deadline(startLimitMs);
    while (lines.isEmpty() || !lines.back().startsWith(u"Listening on ")) {
        // Complete lines are taken before the state is checked, so output of a child that has
        // already ended is still read. The chopped character is the newline.
        if (process.canReadLine()) {
            lines.append(QString::fromUtf8(process.readLine()).chopped(1));
            continue;
        }
        // A throw here skips ~SandboxProcess(), but the QProcess member is still destroyed, and
        // that kills the child.
        if (process.state() != QProcess::Running || deadline.hasExpired() ||
            !process.waitForReadyRead(int(deadline.remainingTime())))
            throw std::runtime_error("rewards-sandbox ended or printed no \"Listening on\" line");
    }
}

SandboxProcess::~SandboxProcess()
{
    if (isRunning())
        stop();
}

int SandboxProcess::stop()
{
    process.terminate();
    // Call this on a running child: waitForFinished() also returns false for one that has already
    // ended, which gives -1.
    if (!process.waitForFinished(stopLimitMs)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

bool SandboxProcess::isRunning() const
{
    return process.state() == QProcess::Running;
}

QString SandboxProcess::startValue(const QString& prefix) const
{
    for (const QString& line : lines) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    }
    return {};
}

QString SandboxProcess::businessName() const
{
    return startValue(QStringLiteral("Demo merchant: "));
}

QString SandboxProcess::dashboardEmail() const
{
    return startValue(QStringLiteral("Dashboard e-mail: "));
}

QString SandboxProcess::dashboardPassword() const
{
    return password.isEmpty() ? startValue(QStringLiteral("Dashboard password: ")) : password;
}

QUrl SandboxProcess::serviceUrl() const
{
    return QUrl(startValue(QStringLiteral("export TALLYGROVE_SERVICE_URL=")));
}

QString SandboxProcess::caFile() const
{
    return startValue(QStringLiteral("export TALLYGROVE_CA_FILE="));
}

quint16 SandboxProcess::port() const
{
    return quint16(startValue(QStringLiteral("Listening on 127.0.0.1:")).toUInt());
}

QString SandboxProcess::databaseFile() const
{
    return directory + QStringLiteral("/rewards.sqlite");
}

void SandboxProcess::pointClientHere() const
{
    // These variables belong to the test process and stay set after this object is gone, until
    // something else sets or unsets them.
    qputenv("TALLYGROVE_SERVICE_URL", startValue(QStringLiteral("export TALLYGROVE_SERVICE_URL=")).toUtf8());
    qputenv("TALLYGROVE_ENROLLMENT_URL",
            startValue(QStringLiteral("export TALLYGROVE_ENROLLMENT_URL=")).toUtf8());
    qputenv("TALLYGROVE_CA_FILE", caFile().toUtf8());
    qputenv("TALLYGROVE_REQUEST_TIMEOUT_MS", "20000");
}

QSslConfiguration SandboxProcess::clientTls() const
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // The certificates are added to a copy of the default configuration, so other connections in
    // the process are unaffected.
    configuration.addCaCertificates(QSslCertificate::fromPath(caFile()));
    return configuration;
}
