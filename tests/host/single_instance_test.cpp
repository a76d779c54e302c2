// One counter per desktop session: the real program started again in the same session brings the
// running window to the front and ends, and a counter that ended without closing its socket does not
// block the next start.

#include "single_instance.h"
#include "support/scripted_server.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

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

} // namespace

class SingleInstanceTest final : public QObject
{
    Q_OBJECT

private:
    ScriptedServer service;
    std::unique_ptr<QTemporaryDir> session;

    // The desktop session of the counters that a test starts: a runtime folder of its own, and a home
    // with no preferences, so that the counter opens on its Register screen without asking the service.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        variables.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        variables.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
        variables.insert(QStringLiteral("XDG_CONFIG_HOME"), session->filePath(QStringLiteral("config")));
        return variables;
    }

    QString runtimeFolder() const { return session->filePath(QStringLiteral("run")); }

    // The socket a counter holding the session listens on, once it does.
    QStringList sockets() const
    {
        return QDir(runtimeFolder()).entryList({QStringLiteral("*.socket")}, QDir::System | QDir::Files);
    }

    // The process ID recorded in the session's claim, or 0 when there is none.
    qint64 claimHolder() const
    {
        const QStringList claims = QDir(runtimeFolder()).entryList({QStringLiteral("*.lock")}, QDir::Files);
        if (claims.size() != 1)
            return 0;
        QFile claim(QDir(runtimeFolder()).filePath(claims.constFirst()));
        return claim.open(QIODevice::ReadOnly) ? claim.readLine().trimmed().toLongLong() : 0;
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
        session = std::make_unique<QTemporaryDir>();
        QVERIFY(session->isValid());
        // As the desktop makes it: the user's own.
        QVERIFY(QDir(session->path())
                    .mkdir(QStringLiteral("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    void cleanup() { session.reset(); }

    void aSecondStartBringsTheRunningWindowToTheFront()
    {
        const std::unique_ptr<Counter> first = startFirst();
        QVERIFY(first);
        startAgainAndHandOverTo(*first);
        // Once more: the first still answers.
        startAgainAndHandOverTo(*first);
        QCOMPARE(first->console().count(broughtToFront), 2);
        QVERIFY(service.requests().isEmpty());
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
