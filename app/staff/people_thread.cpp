#include "staff/people_thread.h"

#include <QFile>
#include <QtConcurrent/QtConcurrentRun>
#include <sys/stat.h>

namespace {

// The file's identity on disk, so that one removed or replaced under the open connection is noticed:
// SQLite would go on reading and writing the removed one.
struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;

    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> identityOf(const QString& path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

} // namespace

struct PeopleThread::State
{
    QString path;
    StaffClock clock;
    std::unique_ptr<PeopleStore> open;
    std::optional<FileIdentity> openIdentity;

    // Drops a connection whose file is no longer the one at the path.
    void forgetMovedFile()
    {
        if (open && identityOf(path) != openIdentity) {
            open.reset();
            openIdentity.reset();
        }
    }
};

PeopleThread::PeopleThread(QString path, StaffClock clock)
    : filePath(std::move(path)), state(std::make_shared<State>())
{
    state->path = filePath;
    state->clock = std::move(clock);
    // One thread that stays: the file's connection may be used only on the thread that opened it.
    thread.setMaxThreadCount(1);
    thread.setExpiryTimeout(-1);
    thread.setObjectName(QStringLiteral("people"));
}

PeopleThread::~PeopleThread()
{
    thread.start([state = state] { state->open.reset(); });
    thread.waitForDone();
}

PeopleStore& PeopleThread::_open(State& state)
{
    state.forgetMovedFile();
    if (!state.open) {
        state.open = std::make_unique<PeopleStore>(state.path, state.clock);
        state.openIdentity = identityOf(state.path);
    }
    return *state.open;
}

PeopleStore* PeopleThread::_present(State& state)
{
    state.forgetMovedFile();
    if (!state.open && !identityOf(state.path))
        return nullptr;
    return &_open(state);
}

QFuture<std::exception_ptr> PeopleThread::_post(std::function<void(State&)> work)
{
    auto job = [state = state, work = std::move(work)] {
        try {
            work(*state);
        } catch (...) {
            return std::current_exception();
        }
        return std::exception_ptr();
    };
    return QtConcurrent::run(&thread, std::move(job));
}
