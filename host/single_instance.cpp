#include "single_instance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

const QByteArray showRequest = QByteArrayLiteral("show\n");
const QByteArray shownAnswer = QByteArrayLiteral("shown\n");
// Longer than either line: a caller that sends more has nothing to say to us.
constexpr qint64 lineLimit = 16;
// A caller that has not asked by then is dropped, so that it holds nothing open.
constexpr auto callerLimit = 2s;
// Between attempts while the holder is still starting or already ending.
constexpr auto retryPause = 50ms;

int remainingMs(const QDeadlineTimer& deadline)
{
    return int(std::clamp<qint64>(deadline.remainingTime(), 0, std::numeric_limits<int>::max()));
}

// Whether `folder` is a folder itself (not a link to one) that belongs to this user and that nobody
// else may enter; one of the user's that others may enter is narrowed first when `narrow` says so.
bool userOnly(const QString& folder, bool narrow)
{
    const QByteArray path = QFile::encodeName(folder);
    struct stat info = {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) == 0)
        return true;
    return narrow && ::chmod(path.constData(), S_IRWXU) == 0;
}

QString inFolder(const QString& folder, const QString& name)
{
    return folder.isEmpty() ? QString() : QDir(folder).filePath(name);
}

} // namespace

SingleInstance::SingleInstance(const QString& folder, const QString& session, QObject* parent)
    : QObject(parent), socketPath(inFolder(folder, session + QStringLiteral(".socket"))),
      claim(inFolder(folder, session + QStringLiteral(".lock")))
{
    // The claim lasts as long as its process, however long that is: only a holder that no longer runs
    // loses it.
    claim.setStaleLockTime(0ms);
    server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* caller = server.nextPendingConnection())
            _answer(caller);
    });
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::sessionFolder()
{
    // The runtime folder is the desktop's to set up: it is used as it is or not at all.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && userOnly(runtime, false))
        return runtime;
    // Not a folder in the shared temporary folder, whose name anyone could take first.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty() || !QDir().mkpath(cache))
        return {};
    const QString folder = QDir(cache).filePath(QStringLiteral("counterside"));
    ::mkdir(QFile::encodeName(folder).constData(), S_IRWXU);
    return userOnly(folder, true) ? folder : QString();
}

QString SingleInstance::sessionName()
{
    // The folder is the user's own; the machine tells apart the computers that share a home (and so its
    // cache), and the display two desktops of the user.
    const QByteArray session = QByteArray::number(qulonglong(::getuid())) + '\n' +
                               QSysInfo::machineHostName().toUtf8() + '\n' + qgetenv("WAYLAND_DISPLAY") +
                               '\n' + qgetenv("DISPLAY");
    const QByteArray digest = QCryptographicHash::hash(session, QCryptographicHash::Sha256).toHex();
    return QStringLiteral("counterside-") + QString::fromLatin1(digest.left(16));
}

SingleInstance::Start SingleInstance::start(std::chrono::milliseconds limit)
{
    if (socketPath.isEmpty()) {
        qWarning().noquote() << QCoreApplication::translate(
            "counterside",
            "Cannot tell whether Tally Grove Rewards already runs in this desktop session: there "
            "is no folder that only this user can enter. It runs without that check.");
        return Start::First;
    }
    const QDeadlineTimer deadline(limit);
    for (;;) {
        if (_claim()) {
            _listen();
            return Start::First;
        }
        if (_askToShow(deadline))
            return Start::Shown;
        if (deadline.hasExpired())
            return Start::Unanswered;
        // The holder has not opened its socket yet, or has closed it and is about to give up its claim.
        std::this_thread::sleep_for(retryPause);
    }
}

bool SingleInstance::_claim()
{
    if (claim.tryLock(0ms))
        return true;
    if (claim.error() == QLockFile::LockFailedError)
        return false;
    // A folder that cannot hold the claim must not keep the counter from starting.
    qWarning().noquote() << QStringLiteral("Cannot tell whether the counter already runs in this desktop "
                                           "session: %1 cannot be created.")
                                .arg(QDir::toNativeSeparators(claim.fileName()));
    return true;
}

void SingleInstance::_listen()
{
    // Left behind by a holder that ended without closing it: the claim shows that nobody answers on it.
    QLocalServer::removeServer(socketPath);
    if (!server.listen(socketPath))
        qWarning().noquote() << QStringLiteral("A second start of the counter cannot reach this one: ") +
                                    server.errorString();
}

bool SingleInstance::_askToShow(const QDeadlineTimer& deadline)
{
    QLocalSocket holder;
    holder.connectToServer(socketPath);
    if (!holder.waitForConnected(remainingMs(deadline)))
        return false;
    holder.write(showRequest);
    while (!holder.canReadLine()) {
        if (!holder.waitForReadyRead(remainingMs(deadline)))
            return false;
    }
    return holder.readLine(lineLimit) == shownAnswer;
}

void SingleInstance::_answer(QLocalSocket* caller)
{
    connect(caller, &QLocalSocket::disconnected, caller, &QObject::deleteLater);
    QTimer::singleShot(callerLimit, caller, &QObject::deleteLater);
    connect(caller, &QLocalSocket::readyRead, this, [this, caller] {
        if (caller->state() != QLocalSocket::ConnectedState)
            return;
        if (!caller->canReadLine() && caller->bytesAvailable() < lineLimit)
            return;
        const bool asked = caller->readLine(lineLimit) == showRequest;
        if (asked) {
            Q_EMIT showRequested();
            caller->write(shownAnswer);
        }
        // Once the answer has gone out.
        caller->disconnectFromServer();
    });
}
