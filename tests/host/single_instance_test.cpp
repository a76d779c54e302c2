// One counter per desktop session: the real program started again in the same session brings the
// running window to the front and ends, and a counter that ended without closing its socket does not
// block the next start. Without a runtime folder of the user's own, the hand-over goes through a folder
// of the user's cache that only the user can enter, and never through a name that others could take.

#include "single_instance.h"
#include "support/scripted_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// Start-up of the whole program on a machine that builds beside the tests.
constexpr int startLimitMs = 60000;

const QString alreadyRuns = QStringLiteral("already runs in this desktop session");
const QString broughtToFront = QStringLiteral("was started again: its window is brought to the front");

// The counter program in a process of its own, its console merged into one stream.
class Counter final
{
    Q_DISABLE_COPY_MOVE(Counter)

public:
    explicit Counter(const QProcessEnvironment& environment)
    {
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(COUNTERSIDE_PROGRAM), QStringList());
        process.waitForStarted(startLimitMs);
    }

    ~Counter()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(startLimitMs);
        }
    }

    QString console()
    {
        output += process.readAll();
        return QString::fromUtf8(output);
    }

    bool running() const { return process.state() == QProcess::Running; }
    qint64 pid() const { return process.processId(); }

    // Ends it as a crash would: nothing of it gets to clean up.
    bool crash()
    {
        process.kill();
        return process.waitForFinished(startLimitMs);
    }

    bool waitForEnd() { return process.waitForFinished(startLimitMs); }
    bool endedWell() const { return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0; }

private:
    QProcess process;
    QByteArray output;
};

void restoreVariable(const char* name, const QByteArray& value)
{
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

// A variable of this process set to `value` (unset when null) while it lives.
class Variable final
{
    Q_DISABLE_COPY_MOVE(Variable)

public:
    Variable(const char* name, const QByteArray& value) : name(name), saved(qgetenv(name))
    {
        restoreVariable(name, value);
    }
    ~Variable() { restoreVariable(name, saved); }

private:
    const char* name;
    const QByteArray saved;
};

// The mode bits of a file or folder (not of what a link points to), with its owner.
struct Mode
{
    mode_t bits = 0;
    uid_t owner = 0;
};

Mode modeOf(const QString& path)
{
    struct stat info = {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {mode_t(info.st_mode & 07777), info.st_uid};
}

// An account other than the one the suite runs as.
constexpr uid_t otherUser = 65534;

} // namespace

class SingleInstanceTest final : public QObject
{
    Q_OBJECT

private:
    ScriptedServer service;
    std::unique_ptr<QTemporaryDir> session;

    // Whether the desktop gives the counters a runtime folder; without one, they use their cache.
    bool withRuntimeFolder = true;

    // The desktop session of the counters that a test starts: a runtime folder (or a cache) of its own,
    // and a home with no preferences, so that the counter opens on its Register screen without asking
    // the service.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        variables.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (withRuntimeFolder)
            variables.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
        else
            variables.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        variables.insert(QStringLiteral("XDG_CONFIG_HOME"), session->filePath(QStringLiteral("config")));
        variables.insert(QStringLiteral("XDG_CACHE_HOME"), cacheFolder());
        return variables;
    }

    QString runtimeFolder() const { return session->filePath(QStringLiteral("run")); }
    QString cacheFolder() const { return session->filePath(QStringLiteral("cache")); }
    // Where the counters of the session keep their claim and socket.
    QString sessionFolder() const
    {
        return withRuntimeFolder ? runtimeFolder()
                                 : QDir(cacheFolder()).filePath(QStringLiteral("counterside"));
    }

    // The socket a counter holding the session listens on, once it does.
    QStringList sockets() const
    {
        return QDir(sessionFolder()).entryList({QStringLiteral("*.socket")}, QDir::System | QDir::Files);
    }

    // The process ID recorded in the session's claim, or 0 when there is none.
    qint64 claimHolder() const
    {
        const QStringList claims = QDir(sessionFolder()).entryList({QStringLiteral("*.lock")}, QDir::Files);
        if (claims.size() != 1)
            return 0;
        QFile claim(QDir(sessionFolder()).filePath(claims.constFirst()));
        return claim.open(QIODevice::ReadOnly) ? claim.readLine().trimmed().toLongLong() : 0;
    }

    // What the shared temporary folder holds that a counter could have made there.
    static QStringList sharedTemporaryNames()
    {
        return QDir(QDir::tempPath())
            .entryList({QStringLiteral("counterside-*"), QStringLiteral("runtime-*")},
                       QDir::System | QDir::Files | QDir::Dirs | QDir::Hidden);
    }

    // Starts a counter and waits until it holds the session.
    [[nodiscard]] std::unique_ptr<Counter> startFirst()
    {
        auto counter = std::make_unique<Counter>(environment());
        if (!QTest::qWaitFor([&] { return !sockets().isEmpty() || !counter->running(); }, startLimitMs) ||
            !counter->running()) {
            qWarning("%s", qPrintable(counter->console()));
            return nullptr;
        }
        return counter;
    }

    // Starts the counter again in the same session and checks that it hands over to `first`.
    void startAgainAndHandOverTo(Counter& first)
    {
        const qsizetype shownBefore = first.console().count(broughtToFront);
        Counter second(environment());
        QVERIFY2(second.waitForEnd(), qPrintable(second.console()));
        QVERIFY2(second.endedWell(), qPrintable(second.console()));
        QVERIFY2(second.console().contains(alreadyRuns), qPrintable(second.console()));
        QTRY_VERIFY2_WITH_TIMEOUT(first.console().count(broughtToFront) == shownBefore + 1,
                                  qPrintable(first.console()), startLimitMs);
        QVERIFY(first.running());
    }

private Q_SLOTS:
    void initTestCase() { pointClientAt(service); }

    void init()
    {
        withRuntimeFolder = true;
        session = std::make_unique<QTemporaryDir>();
        QVERIFY(session->isValid());
        // As the desktop makes it: the user's own.
        QVERIFY(QDir(session->path())
                    .mkdir(QStringLiteral("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    void cleanup() { session.reset(); }

    void aSecondStartBringsTheRunningWindowToTheFront_data()
    {
        QTest::addColumn<bool>("runtimeFolder");
        QTest::newRow("in the runtime folder") << true;
        QTest::newRow("without a runtime folder") << false;
    }

    void aSecondStartBringsTheRunningWindowToTheFront()
    {
        QFETCH(bool, runtimeFolder);
        withRuntimeFolder = runtimeFolder;
        const QStringList sharedBefore = sharedTemporaryNames();
        const std::unique_ptr<Counter> first = startFirst();
        QVERIFY(first);
        startAgainAndHandOverTo(*first);
        // Once more: the first still answers.
        startAgainAndHandOverTo(*first);
        QCOMPARE(first->console().count(broughtToFront), 2);
        QVERIFY(service.requests().isEmpty());

        // Claim and socket are where only the user can go, and nothing was left where others can.
        QCOMPARE(claimHolder(), first->pid());
        QCOMPARE(sockets().size(), 1);
        QCOMPARE(modeOf(sessionFolder()).bits, mode_t(0700));
        QCOMPARE(sharedTemporaryNames(), sharedBefore);
    }

    // The folder of the hand-over, as each desktop leaves the runtime folder and the cache.
    void theSessionFolderIsTheUsersAlone_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<QString>("cache");
        QTest::addColumn<QString>("expected");
        // The runtime folder as the desktop makes it; else "counterside" in the cache, made or narrowed
        // to the user; else none at all.
        QTest::newRow("runtime folder") << "private"
                                        << "missing"
                                        << "runtime";
        QTest::newRow("no runtime folder") << "unset"
                                           << "missing"
                                           << "cache";
        QTest::newRow("runtime folder named but missing") << "missing"
                                                          << "missing"
                                                          << "cache";
        QTest::newRow("runtime folder that others may enter") << "open"
                                                              << "missing"
                                                              << "cache";
        QTest::newRow("runtime folder of another user") << "another's"
                                                        << "missing"
                                                        << "cache";
        QTest::newRow("runtime folder as a link") << "link"
                                                  << "missing"
                                                  << "cache";
        QTest::newRow("runtime folder named relatively") << "relative"
                                                         << "missing"
                                                         << "cache";
        QTest::newRow("cache folder already private") << "unset"
                                                      << "private"
                                                      << "cache";
        QTest::newRow("cache folder left open") << "unset"
                                                << "open"
                                                << "cache";
        QTest::newRow("cache folder of another user") << "unset"
                                                      << "another's"
                                                      << "none";
        QTest::newRow("cache folder as a link") << "unset"
                                                << "link"
                                                << "none";
    }

    void theSessionFolderIsTheUsersAlone()
    {
        QFETCH(QString, runtime);
        QFETCH(QString, cache);
        QFETCH(QString, expected);
        if ((runtime == QLatin1String("another's") || cache == QLatin1String("another's")) &&
            ::geteuid() != 0)
            QSKIP("Only root can give a folder to another user");
        const QDir place(session->path());
        const QString cacheFolder = place.filePath(QStringLiteral("cache/counterside"));
        QVERIFY(place.mkpath(QStringLiteral("cache")));
        // A folder of the user's that others may enter, one that is private, another user's, or a link.
        const auto make = [&](const QString& folder, const QString& kind) {
            const QByteArray path = QFile::encodeName(folder);
            if (kind == QLatin1String("link")) {
                const QString target = folder + QStringLiteral("-target");
                return place.mkpath(target) && ::chmod(QFile::encodeName(target).constData(), 0700) == 0 &&
                       QFile::link(target, folder);
            }
            const mode_t mode = kind == QLatin1String("open") ? 0755 : 0700;
            return place.mkpath(folder) && ::chmod(path.constData(), mode) == 0 &&
                   (kind != QLatin1String("another's") ||
                    ::chown(path.constData(), otherUser, otherUser) == 0);
        };
        QString runtimeFolder = place.filePath(QStringLiteral("runtime"));
        if (runtime == QLatin1String("relative"))
            runtimeFolder = QStringLiteral("runtime");
        else if (runtime != QLatin1String("unset") && runtime != QLatin1String("missing"))
            QVERIFY(make(runtimeFolder, runtime));
        if (cache != QLatin1String("missing"))
            QVERIFY(make(cacheFolder, cache));
        const Mode runtimeBefore = modeOf(runtimeFolder);
        const Variable runtimeVariable("XDG_RUNTIME_DIR", runtime == QLatin1String("unset")
                                                              ? QByteArray()
                                                              : QFile::encodeName(runtimeFolder));
        const Variable cacheVariable("XDG_CACHE_HOME",
                                     QFile::encodeName(place.filePath(QStringLiteral("cache"))));

        const QString folder = SingleInstance::sessionFolder();
        if (expected == QLatin1String("runtime"))
            QCOMPARE(folder, runtimeFolder);
        else if (expected == QLatin1String("cache"))
            QCOMPARE(folder, cacheFolder);
        else
            QCOMPARE(folder, QString());
        if (!folder.isEmpty()) {
            const Mode mode = modeOf(folder);
            QCOMPARE(mode.bits, mode_t(0700));
            QCOMPARE(mode.owner, ::geteuid());
        }
        // A runtime folder that is not used is left as the desktop made it.
        const Mode runtimeAfter = modeOf(runtimeFolder);
        QCOMPARE(runtimeAfter.bits, runtimeBefore.bits);
        QCOMPARE(runtimeAfter.owner, runtimeBefore.owner);
        // Another user's cache folder stays theirs.
        if (cache == QLatin1String("another's"))
            QCOMPARE(modeOf(cacheFolder).owner, otherUser);
    }

    // With no folder of the user's own, the counter starts on its own: it claims nothing and listens
    // nowhere, and a later start does not find it either.
    void withoutAFolderOfTheUsersOwnNothingIsShared()
    {
        const QStringList sharedBefore = sharedTemporaryNames();
        const QStringList workingBefore = QDir().entryList(QDir::AllEntries | QDir::System | QDir::Hidden);
        const QString name = SingleInstance::sessionName();
        SingleInstance first{QString(), name};
        QCOMPARE(first.start(300ms), SingleInstance::Start::First);
        SingleInstance second{QString(), name};
        QCOMPARE(second.start(300ms), SingleInstance::Start::First);
        QCOMPARE(sharedTemporaryNames(), sharedBefore);
        QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::System | QDir::Hidden), workingBefore);
        QLocalSocket probe;
        probe.connectToServer(name + QStringLiteral(".socket"));
        QVERIFY(!probe.waitForConnected(0));
    }

    void aCounterThatEndedWithoutClosingDoesNotBlockTheNext()
    {
        std::unique_ptr<Counter> crashed = startFirst();
        QVERIFY(crashed);
        const qint64 crashedPid = crashed->pid();
        QVERIFY(crashed->crash());
        // Its claim and its socket are still there.
        QCOMPARE(claimHolder(), crashedPid);
        QCOMPARE(sockets().size(), 1);

        const auto next = std::make_unique<Counter>(environment());
        QTRY_VERIFY2_WITH_TIMEOUT(claimHolder() == next->pid() || !next->running(),
                                  qPrintable(next->console()), startLimitMs);
        QVERIFY2(next->running(), qPrintable(next->console()));
        startAgainAndHandOverTo(*next);
        QVERIFY2(!next->console().contains(alreadyRuns), qPrintable(next->console()));
    }

    void aHolderThatDoesNotAnswerIsNotAwaitedBeyondTheLimit()
    {
        const QDir folder(runtimeFolder());
        QLockFile claim(folder.filePath(QStringLiteral("quiet.lock")));
        QVERIFY(claim.tryLock());
        QLocalServer silent;
        QVERIFY(silent.listen(folder.filePath(QStringLiteral("quiet.socket"))));

        SingleInstance later(folder.path(), QStringLiteral("quiet"));
        QCOMPARE(later.start(300ms), SingleInstance::Start::Unanswered);
        // It did ask.
        QVERIFY(silent.waitForNewConnection(startLimitMs));
    }

    void eachDisplayIsADesktopSessionOfItsOwn()
    {
        const QByteArray display = qgetenv("DISPLAY");
        const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
        qunsetenv("WAYLAND_DISPLAY");
        qputenv("DISPLAY", ":1");
        const QString firstX = SingleInstance::sessionName();
        QCOMPARE(SingleInstance::sessionName(), firstX);
        qputenv("DISPLAY", ":2");
        const QString secondX = SingleInstance::sessionName();
        qputenv("WAYLAND_DISPLAY", "wayland-0");
        const QString wayland0 = SingleInstance::sessionName();
        restoreVariable("DISPLAY", display);
        restoreVariable("WAYLAND_DISPLAY", wayland);
        QVERIFY(secondX != firstX);
        QVERIFY(wayland0 != secondX);
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
