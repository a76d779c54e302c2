/*
 * Each operation builds one keychain job, suspends until it finishes, then turns its error code
 * into a result or a StorageError. The job is owned by the coroutine's frame, so its error and
 * text can still be read after the wait. The service name is used only while the job is made,
 * before the wait.
 */
#include "platform/storage/credential_store.h"

#include "failure/failure.h"

#include <QCoro/QCoroSignal>
#include <memory>
#include <qt6keychain/keychain.h>
#include <utility>

namespace {

struct DeleteLater
{
    // The coroutine may resume while finished() is still being emitted, so the job is left to the
    // event loop rather than destroyed inside its own signal.
    void operator()(QObject* object) const { object->deleteLater(); }
};

template <typename JobType>
using JobPointer = std::unique_ptr<JobType, DeleteLater>;

template <typename JobType>
JobPointer<JobType> makeJob(const QString& service, const QString& key)
{
    JobPointer<JobType> job(new JobType(service));
    // The job must outlive its finished() signal: this code owns it, not the job itself.
    job->setAutoDelete(false);
    job->setKey(key);
    return job;
}

// Starts the job from the event loop, after the wait for its finished() signal is in place.
QCoro::Task<> run(QKeychain::Job* job)
{
    // A job that finished within a direct start() would emit before anyone waits, and the
    // coroutine would never resume.
    QMetaObject::invokeMethod(
        job, [job] { job->start(); }, Qt::QueuedConnection);
    co_await qCoro(job, &QKeychain::Job::finished);
}

[[noreturn]] void fail(const char* action, const QKeychain::Job& job)
{
    throw StorageError(QStringLiteral("Could not %1 \"%2\" in the credential store: %3")
                           .arg(QString::fromLatin1(action), job.key(), job.errorString()));
}

} // namespace

CredentialStore::CredentialStore(QString serviceName) : service(std::move(serviceName)) {}

QCoro::Task<std::optional<QString>> CredentialStore::read(QString key)
{
    const auto job = makeJob<QKeychain::ReadPasswordJob>(service, key);
    co_await run(job.get());
    // An empty optional lets callers tell a missing entry from a stored empty text.
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        fail("read", *job);
    co_return job->textData();
}

QCoro::Task<> CredentialStore::write(QString key, QString value)
{
    const auto job = makeJob<QKeychain::WritePasswordJob>(service, key);
    job->setTextData(value);
    co_await run(job.get());
    if (job->error() != QKeychain::NoError)
        fail("store", *job);
}

QCoro::Task<> CredentialStore::remove(QString key)
{
    const auto job = makeJob<QKeychain::DeletePasswordJob>(service, key);
    co_await run(job.get());
    // Removing an absent key counts as success, so remove() can be repeated.
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        fail("remove", *job);
}
