/*
 * Runs a sandboxed service process for tests and controls its faults through a file in a temporary
 * directory. The constructor writes an empty fault file, starts the process, opens a database
 * reader and registers a client, throwing if a step fails. Later restarts reuse the directory and
 * port, while the reader made at construction stays in use.
 */
#include "journal/switchable_service.h"

#include "api/api.h"
#include "platform/storage/credential_store.h"
#include "support/task_runner.h"

#include <QFile>
#include <QSaveFile>
#include <stdexcept>

namespace {

const QString faultFile = QStringLiteral("faults");

CredentialStore credentials()
{
    return CredentialStore(QStringLiteral("TallyGrove"));
}

} // namespace

SwitchableService::SwitchableService()
{
    if (!directory.isValid())
        throw std::runtime_error("cannot create a directory for the rewards service");
    switchOff();
    start();
    reader = std::make_unique<DatabaseReader>(service->databaseFile());
    const std::shared_ptr<API> api = API::create();
    if (!runTask(api->registerDesktop(QStringLiteral("Journal suite"), service->dashboardEmail(),
                                      service->dashboardPassword())))
        throw std::runtime_error("the rewards service refused the registration");
}

SwitchableService::~SwitchableService()
{
    reader.reset();
    service.reset();
    // An exception leaving a destructor ends the program, so a failed removal is only logged.
    try {
        CredentialStore store = credentials();
        runTask(store.remove(QStringLiteral("TallyGrove_Secret")));
    } catch (const std::exception& error) {
        qWarning("could not remove the registration's secret: %s", error.what());
    }
}

void SwitchableService::stop()
{
    if (service->stop() != 0)
        throw std::runtime_error("the rewards service did not stop cleanly");
}

void SwitchableService::start()
{
    // The old process object goes first; otherwise the new one would be constructed while the old
    // still existed, with the same directory and port.
    service.reset();
    service = std::make_unique<SandboxProcess>(
        directory.filePath(QStringLiteral("service")), std::chrono::milliseconds{},
        QStringList{QStringLiteral("--faults"), directory.filePath(faultFile)}, port);
    // Zero before the first start; keeping the reported port lets the next start ask for the same
    // one.
    port = service->port();
    service->pointClientHere();
}

void SwitchableService::switchOn(const QString& word, const QString& mode, std::chrono::milliseconds delay)
{
    // For example, "adjustpoints", "refuse" and 0 ms give the line "adjustpoints refuse 0". The
    // write replaces the whole file, which drops any earlier fault.
    _writeFaults(word.toUtf8() + ' ' + mode.toUtf8() + ' ' + QByteArray::number(qint64(delay.count())) +
                 '\n');
}

void SwitchableService::switchOff()
{
    _writeFaults({});
}

int SwitchableService::faultedRequests(const QString& word) const
{
    QFile log(directory.filePath(faultFile + QStringLiteral(".log")));
    if (!log.open(QIODevice::ReadOnly))
        return 0;
    int count = 0;
    for (const QByteArray& line : log.readAll().split('\n')) {
        // The leading space makes the whole last word match, not just its ending.
        if (line.endsWith(' ' + word.toUtf8()))
            ++count;
    }
    return count;
}

QVariant SwitchableService::query(const QString& sql, const QVariantList& values) const
{
    return reader->scalar(sql, values);
}

void SwitchableService::_writeFaults(const QByteArray& content)
{
    // QSaveFile replaces the target only on commit, so a reader never meets a half-written plan.
    QSaveFile file(directory.filePath(faultFile));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw std::runtime_error("cannot write the fault file");
}
