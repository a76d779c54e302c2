// The journal used from a thread of its own: the order of the work given, what comes back to the
// caller, and the writes still queued when it goes.
#include "failure/failure.h"
#include "journal/journal_thread.h"
#include "sample_entry.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// What the task threw, or nothing: QCoro's waitFor does not come back from a task that throws.
template <typename T>
QCoro::Task<std::optional<QString>> failureOf(QCoro::Task<T> task)
{
    try {
        co_await task;
    } catch (const StorageError& error) {
        co_return error.displayText();
    }
    co_return std::nullopt;
}

// What a caller learns from recording the n-th sample entry: its id, the thread the work ran on, and the
// thread the caller's coroutine went on in once it had the id.
struct Recorded
{
    qint64 id = 0;
    QThread* ranOn = nullptr;
    QThread* resumedOn = nullptr;
};

QCoro::Task<Recorded> recordFrom(JournalThread& journal, int n)
{
    const auto work = [n](Journal& opened) {
        return std::make_pair(opened.record(sampleEntry(n)), QThread::currentThread());
    };
    QCoro::Task<std::pair<qint64, QThread*>> recording = journal.run(work);
    const std::pair<qint64, QThread*> recorded = co_await recording;
    co_return Recorded{recorded.first, recorded.second, QThread::currentThread()};
}

} // namespace

class JournalThreadTest final : public QObject
{
    Q_OBJECT

private:
    QString path() const { return folder->filePath(QStringLiteral("journal.sqlite")); }

    std::unique_ptr<QTemporaryDir> folder;

private Q_SLOTS:
    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
    }

    // Work given without waiting in between runs in the order given, on the journal's one thread away
    // from the caller, and each caller's coroutine resumes with its own result on the caller's thread.
    void workRunsInOrderAwayFromTheCaller()
    {
        JournalThread journal(path());
        std::vector<QCoro::Task<Recorded>> records;
        for (int n = 0; n < 20; ++n)
            records.push_back(recordFrom(journal, n));

        std::vector<Recorded> done;
        for (QCoro::Task<Recorded>& record : records)
            done.push_back(QCoro::waitFor(record));
        QThread* const journalThread = done.front().ranOn;
        QVERIFY(journalThread != QThread::currentThread());
        std::vector<qint64> ids;
        for (const Recorded& recorded : done) {
            QCOMPARE(recorded.ranOn, journalThread);
            QCOMPARE(recorded.resumedOn, QThread::currentThread());
            ids.push_back(recorded.id);
        }
        QVERIFY(std::is_sorted(ids.begin(), ids.end()));
        const std::optional<JournalEntry> last = Journal(path()).entry(ids.back());
        QVERIFY(last);
        QCOMPARE(last->reason, sampleEntry(19).reason);
    }

    // A journal that cannot be opened says why to every caller, and is tried again by the next one.
    void failureReachesEveryCaller()
    {
        QVERIFY(QDir().mkpath(path()));
        JournalThread journal(path());
        for (int attempt = 0; attempt < 2; ++attempt) {
            const std::optional<QString> failure = QCoro::waitFor(failureOf(journal.opened()));
            QVERIFY2(failure && failure->contains(path()), qPrintable(failure.value_or(QString())));
        }
        QVERIFY(QDir().rmdir(path()));
        QCoro::waitFor(journal.opened());
        QVERIFY(QFile::exists(path()));
    }

    // What the work throws reaches its caller as it was thrown, and the journal goes on.
    void workFailureReachesItsCaller()
    {
        JournalThread journal(path());
        const auto settleMissing = [](Journal& opened) { opened.settle(404, ChangeOutcome::Applied); };
        QVERIFY(QCoro::waitFor(failureOf(journal.run(settleMissing))));
        const qint64 id =
            QCoro::waitFor(journal.run([](Journal& opened) { return opened.record(sampleEntry(1)); }));
        QVERIFY(id > 0);
    }

    // A write given just before the counter ends is on the disk when it has ended.
    void writesGivenBeforeTheEndAreKept()
    {
        std::vector<QCoro::Task<>> writes;
        {
            JournalThread journal(path());
            for (int n = 0; n < 5; ++n)
                writes.push_back(journal.run([n](Journal& opened) { opened.record(sampleEntry(n)); }));
        }
        QCOMPARE(Journal(path()).day(sampleEntry(0).time.toLocalTime().date()).size(), size_t(5));
        for (QCoro::Task<>& write : writes)
            QCoro::waitFor(write);
    }
};

QTEST_GUILESS_MAIN(JournalThreadTest)
#include "journal_thread_test.moc"
