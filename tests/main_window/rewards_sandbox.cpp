/*
 * Runs the rewards service as a child process and registers a workstation with it. The service's
 * standard output carries its settings and dashboard login: the settings go into this process's
 * environment, the login into members. Registration uses that login, so it has to come after
 * _start().
 */
#include "main_window/rewards_sandbox.h"

#include "api/api.h"
#include "platform/storage/credential_store.h"
#include "support/task_runner.h"

#include <QDeadlineTimer>
#include <stdexcept>

namespace {

constexpr int startLimitMs = 20000;

QString sandboxProgram()
{
    return qEnvironmentVariable("TALLY_BINARY_DIR") + QStringLiteral("/sandbox/rewards-sandbox");
}

} // namespace

RewardsSandbox::RewardsSandbox()
{
    if (!directory.isValid())
        throw std::runtime_error("cannot create a directory for the rewards service");
    _start();
    registerWorkstation();
}

RewardsSandbox::~RewardsSandbox()
{
    try {
        CredentialStore credentials(QStringLiteral("TallyGrove"));
        runTask(credentials.remove(QStringLiteral("TallyGrove_Secret")));
    } catch (const std::exception& error) {
        qWarning("could not remove the registration's secret: %s", error.what());
    }
    // The service gets five seconds to end by itself before it is killed.
    service.terminate();
    if (!service.waitForFinished(5000))
        service.kill();
}

void RewardsSandbox::_start()
{
    service.setProgram(sandboxProgram());
    service.setArguments({QStringLiteral("--data"), directory.filePath(QStringLiteral("service"))});
    service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    service.start();
    if (!service.waitForStarted(startLimitMs))
        throw std::runtime_error("the rewards service did not start: " + service.errorString().toStdString());

    const QDeadlineTimer deadline(startLimitMs);
    bool listening = false;
    while (!listening && !deadline.hasExpired()) {
        // Buffered lines are checked first, because waitForReadyRead() waits for new data and
        // could sit out the deadline with a line already there.
        if (!service.canReadLine() && !service.waitForReadyRead(int(deadline.remainingTime())))
            break;
        while (service.canReadLine()) {
            const QString line = QString::fromUtf8(service.readLine()).trimmed();
            if (line.startsWith(QLatin1StringView("export "))) {
                // "export A=b=c" gives the name A and the value b=c, as the split is at the first
                // equals sign.
                const QString assignment = line.mid(7);
                const qsizetype equals = assignment.indexOf(u'=');
                qputenv(assignment.left(equals).toLatin1(), assignment.mid(equals + 1).toUtf8());
            } else if (line.startsWith(QLatin1StringView("Dashboard e-mail: "))) {
                // Taking everything from the first separator on keeps a later ": " in the value.
                email = line.section(QStringLiteral(": "), 1);
            } else if (line.startsWith(QLatin1StringView("Dashboard password: "))) {
                password = line.section(QStringLiteral(": "), 1);
            } else if (line.startsWith(QLatin1StringView("Listening on "))) {
                listening = true;
            }
        }
    }
    // The login is required too, since the listening line alone would end the loop without it.
    if (!listening || email.isEmpty() || password.isEmpty())
        throw std::runtime_error("the rewards service did not report where it listens");
    // Dropped after the loop, so that a value exported by the service does not stay either.
    qunsetenv("TALLYGROVE_REQUEST_TIMEOUT_MS");
}

void RewardsSandbox::registerWorkstation()
{
    const std::shared_ptr<API> api = API::create();
    if (!runTask(api->registerDesktop(QStringLiteral("Counter test"), email, password)))
        throw std::runtime_error("the rewards service refused the registration");
}
