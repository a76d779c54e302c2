/*
 * Exercises Journal directly on SQLite files in a temporary folder, without a window or a service.
 * Each test starts with a new folder and an empty journal, records entries built by change() or
 * sampleEntry(), and reads them back through the same object, a second object on the same file, or
 * a reopened one. The time zone is set once before the first journal is opened, because days and
 * totals follow local time. Beyond stored values, the tests pin down which changes of outcome are
 * allowed, file permissions, failures on unusable files, and what is left after a writing process
 * is killed.
 */
#include "journal/journal.h"
#include "sample_entry.h"
#include "support/journal_entries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

// Lets the test tables carry the two enums: addColumn() and QFETCH need the types known to Qt's
// meta-type system.
Q_DECLARE_METATYPE(ChangeKind)
Q_DECLARE_METATYPE(ChangeOutcome)

namespace {

const QDate testDay(2026, 3, 10);

// The result depends on the process's time zone, so it must not be called before initTestCase()
// has set TZ, for instance from a namespace-level constant.
QDateTime localTime(QDate date, QTime time)
{
    return QDateTime(date, time, Qt::LocalTime);
}

// The default time is worked out at each call, hence in the zone initTestCase() sets. Points carry
// their sign: removals and redemptions are passed as negative numbers.
JournalEntry change(qint64 points, ChangeOutcome outcome, ChangeKind kind = ChangeKind::Adjustment,
                    const QDateTime& time = localTime(testDay, QTime(12, 0)))
{
    const AccountHolder holder{QStringLiteral("C1001"), QStringLiteral("A5001"), QStringLiteral("Ada Park")};
    JournalEntry entry = pointsChange(holder, points, QStringLiteral("Test"), outcome, time);
    // Set afterwards because pointsChange() is not given a kind; without this line the redemption
    // and enrollment rows would not test their own kind.
    entry.kind = kind;
    return entry;
}

// The fields a caller gives, and the outcome; not the id or the derived link.
void compareFields(const JournalEntry& actual, const JournalEntry& expected)
{
    // Equal QDateTimes name the same instant even in different zones, so the next line checks
    // separately that the time came back as UTC. A failed QCOMPARE leaves this helper only; the
    // calling test is marked as failed but runs on.
    QCOMPARE(actual.time, expected.time);
    QCOMPARE(actual.time.timeSpec(), Qt::UTC);
    QCOMPARE(actual.kind, expected.kind);
    QCOMPARE(actual.customerId, expected.customerId);
    QCOMPARE(actual.accountId, expected.accountId);
    QCOMPARE(actual.customerName, expected.customerName);
    QCOMPARE(actual.points, expected.points);
    QCOMPARE(actual.reason, expected.reason);
    QCOMPARE(actual.rewardTitle, expected.rewardTitle);
    QCOMPARE(actual.messageId, expected.messageId);
    QCOMPARE(actual.outcome, expected.outcome);
    QCOMPARE(actual.balanceBefore, expected.balanceBefore);
    QCOMPARE(actual.balanceAfter, expected.balanceAfter);
    QCOMPARE(actual.reverses, expected.reverses);
}

// Keeps the order of the entries, so comparing the result with a list of ids also checks the
// sorting.
std::vector<qint64> idsOf(const std::vector<JournalEntry>& entries)
{
    std::vector<qint64> ids;
    for (const JournalEntry& entry : entries)
        ids.push_back(entry.id);
    return ids;
}

// Qt reports the owner's bits and, separately, what the current user may do, so both sets have to
// be in the expected value.
constexpr QFileDevice::Permissions ownerReadWrite =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;

// The permission bits of a file or folder, as ls shows them in octal: the suites run as root, for whom
// access tells nothing.
mode_t modeBits(const QString& path)
{
    // The mask drops the file type and keeps the permission bits with the sticky bit: a folder's
    // 040700 becomes 0700. A failed stat gives 0, which equals none of the modes the tests expect.
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? mode_t(info.st_mode & 07777) : mode_t(0);
}

} // namespace

class JournalTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void everyFieldRoundTrips_data();
    void everyFieldRoundTrips();
    void everyOutcomeRoundTrips_data();
    void everyOutcomeRoundTrips();
    void settleKeepsTheBalanceUnlessGiven();
    void settleFromWritesOnlyFromThatOutcome();
    void daysFollowLocalTime();
    void totalsCountAppliedOutcomes();
    void reversalIsTakenOnce_data();
    void reversalIsTakenOnce();
    void onlyAdditionsMayWait_data();
    void onlyAdditionsMayWait();
    void pruneRemovesOldSettledEntries();
    void filesAreReadableByTheUserAlone();
    void aSharedFolderIsLeftAsItIs_data();
    void aSharedFolderIsLeftAsItIs();
    void secondObjectSeesTheFirstsWrites();
    void unusableFileGivesStorageError_data();
    void unusableFileGivesStorageError();
    void killedWriterLeavesWholeEntries_data();
    void killedWriterLeavesWholeEntries();

private:
    // The test does not make the "data" folder; opening the journal has to, which is what lets
    // filesAreReadableByTheUserAlone() check the mode of a folder the journal made.
    QString journalPath() const { return directory->filePath(QStringLiteral("data/journal.sqlite")); }

    // Declared before the journal so that it is destroyed after it: the folder must outlive the
    // database open inside it.
    std::unique_ptr<QTemporaryDir> directory;
    std::unique_ptr<Journal> journal;
};

// Runs once, before the first init(), so that the local times of every test are worked out in the
// same zone wherever the suite runs.
void JournalTest::initTestCase()
{
    // Far from UTC, so that a local day and a UTC day differ for most of their hours.
    qputenv("TZ", "Pacific/Auckland");
}

void JournalTest::init()
{
    directory = std::make_unique<QTemporaryDir>();
    QVERIFY(directory->isValid());
    journal = std::make_unique<Journal>(journalPath());
}

void JournalTest::cleanup()
{
    // Closes the database before its folder is deleted.
    journal.reset();
    directory.reset();
}

void JournalTest::everyFieldRoundTrips_data()
{
    QTest::addColumn<ChangeKind>("kind");
    QTest::addColumn<qint64>("points");
    QTest::addColumn<QString>("rewardTitle");
    QTest::addColumn<QString>("messageId");
    QTest::addColumn<bool>("balances");
    QTest::newRow("adjustment") << ChangeKind::Adjustment << qint64(25) << ""
                                << "" << true;
    QTest::newRow("removal without balances") << ChangeKind::Adjustment << qint64(-40) << ""
                                              << "" << false;
    // The title holds a dash outside ASCII, so this row also shows that such text comes back
    // unchanged.
    QTest::newRow("redemption") << ChangeKind::Redemption << qint64(-100) << "Free coffee – any size"
                                << "M-17" << true;
    QTest::newRow("enrollment") << ChangeKind::Enrollment << qint64(0) << ""
                                << "" << false;
    // Beyond 32 bits, and the balance afterwards is twice as much, 18'000'000'000'000, so a
    // narrower type anywhere on the way would show.
    QTest::newRow("large numbers") << ChangeKind::Adjustment << qint64(9'000'000'000'000) << ""
                                   << "" << true;
}

void JournalTest::everyFieldRoundTrips()
{
    QFETCH(ChangeKind, kind);
    QFETCH(qint64, points);
    QFETCH(QString, rewardTitle);
    QFETCH(QString, messageId);
    QFETCH(bool, balances);
    JournalEntry written = sampleEntry(0);
    written.kind = kind;
    written.points = points;
    written.rewardTitle = rewardTitle;
    written.messageId = messageId;
    // A negative balance must survive as it is, and a missing one must come back as missing, not
    // as 0. For the redemption row the pair is -3 and -200.
    written.balanceBefore = balances ? std::optional<qint64>(-3) : std::nullopt;
    written.balanceAfter = balances ? std::optional<qint64>(points * 2) : std::nullopt;

    const qint64 id = journal->record(written);
    QVERIFY(id > 0);
    const std::optional<JournalEntry> read = journal->entry(id);
    QVERIFY(read);
    QCOMPARE(read->id, id);
    compareFields(*read, written);
    // Nobody gives this field: it is derived from other entries, and none reverses this one.
    QCOMPARE(read->reversedBy, std::nullopt);
    // The time keeps its milliseconds and is stored as UTC text.
    QCOMPARE(read->time.time().msec(), 123);
    // Looking up an id that does not exist gives an empty result, whereas settle() throws for one.
    QCOMPARE(journal->entry(id + 1), std::nullopt);
}

void JournalTest::everyOutcomeRoundTrips_data()
{
    QTest::addColumn<ChangeOutcome>("outcome");
    // The list is written out by hand, so a new outcome is tested only once it is added here.
    for (const ChangeOutcome outcome :
         {ChangeOutcome::Pending, ChangeOutcome::Applied, ChangeOutcome::Refused, ChangeOutcome::NotSent,
          ChangeOutcome::Unknown, ChangeOutcome::AppliedAfterReadBack, ChangeOutcome::NotAppliedAfterReadBack,
          ChangeOutcome::Waiting, ChangeOutcome::Cancelled})
        QTest::newRow(qPrintable(outcomeName(outcome))) << outcome;
}

// Uses an addition of 10 points because the Waiting row needs one: the journal refuses a waiting
// entry of any other sort.
void JournalTest::everyOutcomeRoundTrips()
{
    QFETCH(ChangeOutcome, outcome);
    QCOMPARE(outcomeFromName(outcomeName(outcome)), outcome);

    // Recorded with it ...
    const qint64 recorded = journal->record(change(10, outcome));
    QCOMPARE(journal->entry(recorded)->outcome, outcome);
    // ... and settled to it.
    const qint64 settled = journal->record(change(10, ChangeOutcome::Pending));
    // Goes from Pending to each outcome in turn, Pending itself included, and the balance is
    // stored whichever outcome it is.
    journal->settle(settled, outcome, 1260);
    const std::optional<JournalEntry> read = journal->entry(settled);
    QCOMPARE(read->outcome, outcome);
    QCOMPARE(read->balanceAfter, qint64(1260));
}

void JournalTest::settleKeepsTheBalanceUnlessGiven()
{
    const qint64 id = journal->record(change(25, ChangeOutcome::Pending));
    journal->settle(id, ChangeOutcome::Applied, 1275);
    // No balance is given here, which means "leave the stored one": 1275 stays while the outcome
    // changes.
    journal->settle(id, ChangeOutcome::AppliedAfterReadBack);
    QCOMPARE(journal->entry(id)->balanceAfter, qint64(1275));
    QCOMPARE(journal->entry(id)->outcome, ChangeOutcome::AppliedAfterReadBack);

    try {
        // The entry above is the only one, so the next id is missing. The error has to name the
        // journal's path, since its text is what a user gets to see.
        journal->settle(id + 1, ChangeOutcome::Applied);
        QFAIL("settling a missing entry was taken");
    } catch (const StorageError& error) {
        QVERIFY2(error.displayText().contains(journalPath()), qPrintable(error.displayText()));
    }
}

void JournalTest::settleFromWritesOnlyFromThatOutcome()
{
    const qint64 id = journal->record(change(25, ChangeOutcome::Waiting));
    // A cancel that comes after the change was taken for sending changes nothing, and the reverse.
    QVERIFY(journal->settleFrom(id, ChangeOutcome::Waiting, ChangeOutcome::Pending));
    // The entry is Pending by now, so the expected outcome no longer matches; the call returns
    // false and writes nothing. This is how two parties after the same waiting change are kept
    // from both getting it.
    QVERIFY(!journal->settleFrom(id, ChangeOutcome::Waiting, ChangeOutcome::Cancelled));
    QCOMPARE(journal->entry(id)->outcome, ChangeOutcome::Pending);
    QVERIFY(journal->settleFrom(id, ChangeOutcome::Pending, ChangeOutcome::Applied, 1275));
    QCOMPARE(journal->entry(id)->outcome, ChangeOutcome::Applied);
    QCOMPARE(journal->entry(id)->balanceAfter, qint64(1275));
    // A missing entry gives false here, not the StorageError that settle() throws.
    QVERIFY(!journal->settleFrom(id + 1, ChangeOutcome::Pending, ChangeOutcome::Applied));
}

void JournalTest::daysFollowLocalTime()
{
    const QDate next = testDay.addDays(1);
    // The last millisecond of the day is recorded before its first one, so that the order of ids
    // and the order of times differ.
    const qint64 lastOfDay = journal->record(change(1, ChangeOutcome::Applied, ChangeKind::Adjustment,
                                                    localTime(testDay, QTime(23, 59, 59, 999))));
    const qint64 firstOfDay = journal->record(
        change(2, ChangeOutcome::Applied, ChangeKind::Adjustment, localTime(testDay, QTime(0, 0))));
    const qint64 firstOfNext = journal->record(
        change(3, ChangeOutcome::Applied, ChangeKind::Adjustment, localTime(next, QTime(0, 0))));
    // Midday in UTC on the test day is already the next day in Auckland.
    const qint64 utcMidday = journal->record(
        change(4, ChangeOutcome::Applied, ChangeKind::Adjustment, QDateTime(testDay, QTime(12, 0), Qt::UTC)));
    // Nine in the morning in Auckland is still the evening before in UTC, so grouping by UTC day
    // would file this entry a day early.
    const qint64 weekBefore = journal->record(change(5, ChangeOutcome::Applied, ChangeKind::Adjustment,
                                                     localTime(testDay.addDays(-7), QTime(9, 0))));

    // Newest first. In this list the lower id leads and in the next one the higher id does, so
    // sorting by id could not satisfy both.
    QCOMPARE(idsOf(journal->day(testDay)), (std::vector<qint64>{lastOfDay, firstOfDay}));
    QCOMPARE(idsOf(journal->day(next)), (std::vector<qint64>{utcMidday, firstOfNext}));
    QCOMPARE(idsOf(journal->day(testDay.addDays(-7))), std::vector<qint64>{weekBefore});
    // The entry at local midnight falls on this date in UTC, at 11:00, so the day would not be
    // empty if UTC days were used.
    QVERIFY(journal->day(testDay.addDays(-1)).empty());
    // Lists just the days that have entries, newest first, each once.
    QCOMPARE(journal->days(), (std::vector<QDate>{next, testDay, testDay.addDays(-7)}));
    // Adds the 1 and 2 points of the two entries at the edges of the day; the next day has 3 and
    // 4, the latter from midday UTC, which is 01:00 there.
    QCOMPARE(journal->totals(testDay).pointsAdded, qint64(3));
    QCOMPARE(journal->totals(next).pointsAdded, qint64(7));
}

void JournalTest::totalsCountAppliedOutcomes()
{
    // Every amount that must be left out would change a sum if it were counted, as would the 1000
    // points applied the day before.
    for (const JournalEntry& entry :
         {change(100, ChangeOutcome::Applied), change(50, ChangeOutcome::AppliedAfterReadBack),
          change(30, ChangeOutcome::Refused), change(31, ChangeOutcome::NotSent),
          change(32, ChangeOutcome::NotAppliedAfterReadBack), change(-20, ChangeOutcome::Applied),
          change(-5, ChangeOutcome::NotAppliedAfterReadBack),
          change(-100, ChangeOutcome::Applied, ChangeKind::Redemption),
          change(-150, ChangeOutcome::AppliedAfterReadBack, ChangeKind::Redemption),
          change(-300, ChangeOutcome::Unknown, ChangeKind::Redemption),
          change(-300, ChangeOutcome::Refused, ChangeKind::Redemption),
          change(0, ChangeOutcome::Applied, ChangeKind::Enrollment),
          change(0, ChangeOutcome::Refused, ChangeKind::Enrollment),
          change(0, ChangeOutcome::Pending, ChangeKind::Enrollment), change(7, ChangeOutcome::Pending),
          change(9, ChangeOutcome::Waiting), change(13, ChangeOutcome::Waiting),
          change(11, ChangeOutcome::Cancelled),
          change(1000, ChangeOutcome::Applied, ChangeKind::Adjustment,
                 localTime(testDay.addDays(-1), QTime(12, 0)))})
        journal->record(entry);

    const DayTotals totals = journal->totals(testDay);
    // 100 applied and 50 applied after read-back; refused, unsent, pending, waiting and cancelled
    // additions stay out.
    QCOMPARE(totals.pointsAdded, qint64(150));
    // Redemptions count as removals and the total is positive: 20 + 100 + 150.
    QCOMPARE(totals.pointsRemoved, qint64(270));
    QCOMPARE(totals.rewardsRedeemed, 2);
    QCOMPARE(totals.customersEnrolled, 1);
    // Pending entries count as unknown too: the unknown redemption, the pending enrollment and the
    // pending 7 points. Waiting ones have their own count.
    QCOMPARE(totals.unknown, 3);
    QCOMPARE(totals.waiting, 2);

    const DayTotals empty = journal->totals(testDay.addDays(1));
    QCOMPARE(empty.pointsAdded, qint64(0));
    QCOMPARE(empty.pointsRemoved, qint64(0));
    // Counts cannot be negative, so one sum of 0 shows that each is 0.
    QCOMPARE(empty.rewardsRedeemed + empty.customersEnrolled + empty.unknown + empty.waiting, 0);
}

void JournalTest::reversalIsTakenOnce_data()
{
    QTest::addColumn<ChangeKind>("kind");
    QTest::addColumn<qint64>("points");
    QTest::addColumn<ChangeOutcome>("outcome");
    QTest::addColumn<bool>("reversible");
    QTest::newRow("applied addition")
        << ChangeKind::Adjustment << qint64(25) << ChangeOutcome::Applied << true;
    QTest::newRow("removal applied after read-back")
        << ChangeKind::Adjustment << qint64(-25) << ChangeOutcome::AppliedAfterReadBack << true;
    QTest::newRow("applied redemption")
        << ChangeKind::Redemption << qint64(-100) << ChangeOutcome::Applied << true;
    QTest::newRow("refused") << ChangeKind::Adjustment << qint64(25) << ChangeOutcome::Refused << false;
    QTest::newRow("pending") << ChangeKind::Adjustment << qint64(25) << ChangeOutcome::Pending << false;
    QTest::newRow("unknown") << ChangeKind::Adjustment << qint64(25) << ChangeOutcome::Unknown << false;
    QTest::newRow("waiting") << ChangeKind::Adjustment << qint64(25) << ChangeOutcome::Waiting << false;
    // Applied, yet not reversible: the kind decides here, not the outcome.
    QTest::newRow("enrollment") << ChangeKind::Enrollment << qint64(0) << ChangeOutcome::Applied << false;
}

void JournalTest::reversalIsTakenOnce()
{
    QFETCH(ChangeKind, kind);
    QFETCH(qint64, points);
    QFETCH(ChangeOutcome, outcome);
    QFETCH(bool, reversible);
    const qint64 original = journal->record(change(points, outcome, kind));
    QCOMPARE(journal->canReverse(original), reversible);
    // The opposite change, always an Adjustment whatever the original was: a redemption of -100 is
    // reversed by adding 100.
    JournalEntry reversal = change(-points, ChangeOutcome::Pending);
    reversal.reverses = original;
    if (!reversible) {
        QVERIFY_THROWS_EXCEPTION(RefusedEntry, journal->record(reversal));
        // The refused reversal must leave no entry behind, so the original is still alone.
        QCOMPARE(journal->day(testDay).size(), size_t(1));
        return;
    }

    const qint64 first = journal->record(reversal);
    QCOMPARE(journal->entry(first)->reverses, original);
    // The link back is derived: recording the reversal is enough for the original to show it.
    QCOMPARE(journal->entry(original)->reversedBy, first);
    QVERIFY(!journal->canReverse(original));
    // Not again, through this object or another one on the same file.
    QVERIFY_THROWS_EXCEPTION(RefusedEntry, journal->record(reversal));
    // A second object has no memory of what the first did, so its refusal shows that the rule is
    // checked against the file.
    Journal other(journalPath());
    QVERIFY(!other.canReverse(original));
    QVERIFY_THROWS_EXCEPTION(RefusedEntry, other.record(reversal));
    QCOMPARE(journal->day(testDay).size(), size_t(2));

    // A reversal that was refused leaves the change to be reversed again; an unknown one does not.
    journal->settle(first, ChangeOutcome::Unknown);
    // An unknown reversal may have gone through, so allowing another could take the same points
    // back twice.
    QVERIFY(!journal->canReverse(original));
    journal->settle(first, ChangeOutcome::Refused);
    QCOMPARE(journal->entry(original)->reversedBy, std::nullopt);
    QVERIFY(journal->canReverse(original));
    // Recorded through the other object and then read through the first, which must see that the
    // change is taken again.
    const qint64 second = other.record(reversal);
    QCOMPARE(journal->entry(original)->reversedBy, second);
    QVERIFY(!journal->canReverse(original));
}

void JournalTest::onlyAdditionsMayWait_data()
{
    QTest::addColumn<ChangeKind>("kind");
    QTest::addColumn<qint64>("points");
    QTest::addColumn<bool>("taken");
    QTest::newRow("addition") << ChangeKind::Adjustment << qint64(25) << true;
    QTest::newRow("removal") << ChangeKind::Adjustment << qint64(-25) << false;
    QTest::newRow("nothing") << ChangeKind::Adjustment << qint64(0) << false;
    QTest::newRow("redemption") << ChangeKind::Redemption << qint64(-100) << false;
    QTest::newRow("enrollment") << ChangeKind::Enrollment << qint64(0) << false;
}

void JournalTest::onlyAdditionsMayWait()
{
    QFETCH(ChangeKind, kind);
    QFETCH(qint64, points);
    QFETCH(bool, taken);
    if (taken) {
        const qint64 id = journal->record(change(points, ChangeOutcome::Waiting, kind));
        QCOMPARE(idsOf(journal->waiting()), std::vector<qint64>{id});
        // Taken for sending and put back, as after an attempt that did not go out: an addition may
        // return to Waiting.
        journal->settle(id, ChangeOutcome::Pending);
        journal->settle(id, ChangeOutcome::Waiting);
        QCOMPARE(idsOf(journal->waiting()), std::vector<qint64>{id});
        return;
    }
    // Refused before anything is written, as the empty day shows.
    QVERIFY_THROWS_EXCEPTION(RefusedEntry, journal->record(change(points, ChangeOutcome::Waiting, kind)));
    QVERIFY(journal->day(testDay).empty());
    const qint64 id = journal->record(change(points, ChangeOutcome::NotSent, kind));
    // The rule holds for a change of outcome as well as for a new entry; otherwise an entry
    // recorded as NotSent could get into the queue by this way.
    QVERIFY_THROWS_EXCEPTION(RefusedEntry, journal->settle(id, ChangeOutcome::Waiting));
    QVERIFY(!journal->settleFrom(id, ChangeOutcome::Waiting, ChangeOutcome::Pending));
    QCOMPARE(journal->entry(id)->outcome, ChangeOutcome::NotSent);
    QVERIFY(journal->waiting().empty());
}

void JournalTest::pruneRemovesOldSettledEntries()
{
    const QDateTime now(QDate(2026, 12, 16), QTime(10, 0), Qt::UTC);
    // Each entry is one second older than its number of days. That puts the one from 90 days ago
    // just past a 90-day limit, and the one from 89 days ago well inside it.
    const auto at = [&](int daysAgo, ChangeOutcome outcome) {
        return journal->record(
            change(10, outcome, ChangeKind::Adjustment, now.addDays(-daysAgo).addSecs(-1)));
    };
    at(100, ChangeOutcome::Applied);
    at(91, ChangeOutcome::Refused);
    const qint64 cancelled = at(90, ChangeOutcome::Cancelled);
    const qint64 stillUnknown = at(100, ChangeOutcome::Unknown);
    const qint64 stillPending = at(100, ChangeOutcome::Pending);
    const qint64 stillWaiting = at(100, ChangeOutcome::Waiting);
    const qint64 recent = at(89, ChangeOutcome::Applied);
    const qint64 today = at(0, ChangeOutcome::Applied);

    // A retention of 0 days means keep everything, not remove everything.
    QCOMPARE(journal->prune(0, now), 0);
    // Four entries share the day 100 days back; the others have a day each: 91, 90, 89 and 0 days
    // back.
    QCOMPARE(journal->days().size(), size_t(5));
    // In slices, the oldest first.
    QCOMPARE(journal->prune(90, now, 2), 2);
    // Three settled entries are past the limit, 100, 91 and 90 days old. A slice of two takes the
    // older ones and leaves this for the next call.
    QVERIFY(journal->entry(cancelled));
    QCOMPARE(journal->prune(90, now, 2), 1);
    QVERIFY(!journal->entry(cancelled));
    // The three old entries without a settled result are still there, yet they are not counted as
    // left to remove, so a caller that repeats until 0 comes to an end.
    QCOMPARE(journal->prune(90, now), 0);
    for (const qint64 kept : {stillUnknown, stillPending, stillWaiting, recent, today})
        QVERIFY2(journal->entry(kept), qPrintable(QString::number(kept)));
    // The day 100 days back stays because of its unknown, pending and waiting entries, next to
    // those 89 and 0 days back.
    QCOMPARE(journal->days().size(), size_t(3));
    // Two, although prune() spared three old entries: being kept and being unsettled are not the
    // same rule.
    QCOMPARE(journal->unsettled(QStringLiteral("C1001")).size(), size_t(2));
}

void JournalTest::filesAreReadableByTheUserAlone()
{
    // The folder was made by the journal; the file and its log are written.
    journal->record(change(10, ChangeOutcome::Pending));
    // The folder needs the execute bit as well, as it cannot be entered without it: 0700, against
    // 0600 for the files.
    QCOMPARE(QFileInfo(QFileInfo(journalPath()).absolutePath()).permissions(),
             ownerReadWrite | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    // The side files must be looked at while the journal is open, since SQLite normally removes
    // them when the last connection closes.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QFileInfo file(journalPath() + suffix);
        QVERIFY2(file.exists(), qPrintable(file.filePath()));
        QCOMPARE(file.permissions(), ownerReadWrite);
    }

    // A file and a folder left open to others are narrowed at the next opening.
    journal.reset();
    const QString folder = QFileInfo(journalPath()).absolutePath();
    QCOMPARE(modeBits(folder), mode_t(0700));
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
    QVERIFY(::chmod(QFile::encodeName(journalPath()).constData(), 0644) == 0);
    journal = std::make_unique<Journal>(journalPath());
    QCOMPARE(modeBits(folder), mode_t(0700));
    QCOMPARE(modeBits(journalPath()), mode_t(0600));
    // Narrowing the modes must not cost any content: the entry recorded at the start is still
    // there.
    QCOMPARE(journal->day(testDay).size(), size_t(1));
}

void JournalTest::aSharedFolderIsLeftAsItIs_data()
{
    QTest::addColumn<bool>("sticky");
    QTest::addColumn<uid_t>("owner");
    // As /tmp is: every user may make files in it, and only the files can be private.
    QTest::newRow("shared on purpose") << true << ::geteuid();
    // Not sticky, so the foreign owner is the one reason to leave this folder's mode alone.
    QTest::newRow("another user's") << false << uid_t(65534);
}

void JournalTest::aSharedFolderIsLeftAsItIs()
{
    QFETCH(bool, sticky);
    QFETCH(uid_t, owner);
    // The sticky row keeps the current user as owner and so is not skipped; the other row needs
    // root.
    if (owner != ::geteuid() && ::geteuid() != 0)
        QSKIP("Only root can give a folder to another user");
    const QString folder = directory->filePath(QStringLiteral("shared"));
    const QByteArray name = QFile::encodeName(folder);
    const mode_t mode = sticky ? 01777 : 0777;
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(::chown(name.constData(), owner, owner) == 0 && ::chmod(name.constData(), mode) == 0);

    const QString path = QDir(folder).filePath(QStringLiteral("journal.sqlite"));
    Journal(path).record(change(10, ChangeOutcome::Pending));
    // The folder keeps its wide mode while the file inside is private. Narrowing a shared folder
    // would lock out everyone else who uses it.
    QCOMPARE(modeBits(folder), mode);
    QCOMPARE(modeBits(path), mode_t(0600));
}

void JournalTest::secondObjectSeesTheFirstsWrites()
{
    // Opened before the entry is recorded, so it has to read the file anew and cannot rely on what
    // was there at opening.
    Journal second(journalPath());
    const qint64 id = journal->record(change(25, ChangeOutcome::Pending));
    QCOMPARE(second.entry(id)->outcome, ChangeOutcome::Pending);
    second.settle(id, ChangeOutcome::Applied, 1275);
    QCOMPARE(journal->entry(id)->outcome, ChangeOutcome::Applied);
    QCOMPARE(journal->entry(id)->balanceAfter, qint64(1275));
    QCOMPARE(second.path(), journal->path());
    QVERIFY(!Journal::defaultPath().isEmpty());
    QVERIFY(Journal::defaultPath().endsWith(QStringLiteral("/journal.sqlite")));
}

void JournalTest::unusableFileGivesStorageError_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("text") << QByteArray("This is not a journal.\n").repeated(200) << "not a database";
    QTest::newRow("zeros") << QByteArray(8192, '\0') << "not a database";
    QByteArray header("SQLite format 3");
    // Appended on its own because the constructor above stops at a zero byte. With it the file
    // starts with SQLite's 16-byte signature, so the damage lies behind a header that looks right.
    header.append('\0');
    QTest::newRow("damaged database") << header + QByteArray(4096, '\x7f') << "";
    QTest::newRow("newer version") << QByteArray() << "newer version";
    QTest::newRow("a folder") << QByteArray("folder") << "a folder";
}

void JournalTest::unusableFileGivesStorageError()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    journal.reset();
    const QString path = directory->filePath(QStringLiteral("unusable.sqlite"));
    // Here the content is a marker, not bytes to write: a folder is made in place of the file.
    if (content == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (content.isEmpty()) {
        Journal(path).record(change(1, ChangeOutcome::Applied));
        // Raises the version of a real journal through a plain connection, so the version is all
        // that is wrong with the file. The inner block ends the database object before
        // removeDatabase(), which needs the connection to be out of use.
        const QString connection = QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = 99")));
        }
        QSqlDatabase::removeDatabase(connection);
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
    }

    try {
        Journal unusable(path);
        // Some damage may show only at the first read, so the read belongs inside the try along
        // with the opening.
        unusable.day(testDay);
        QFAIL("the file was taken for a journal");
    } catch (const StorageError& error) {
        QVERIFY2(error.displayText().contains(path), qPrintable(error.displayText()));
        QVERIFY2(error.displayText().contains(reason), qPrintable(error.displayText()));
    }
    // Giving the folder a file's mode, 0600, would take away its owner's execute bit; the failed
    // opening must not have done that.
    if (content == "folder")
        QCOMPARE(QFileInfo(path).permissions() & QFileDevice::ExeOwner, QFileDevice::ExeOwner);
    // The journal's own file is untouched by the failure.
    QVERIFY(Journal(journalPath()).day(testDay).empty());
}

void JournalTest::killedWriterLeavesWholeEntries_data()
{
    QTest::addColumn<QString>("mode");
    // How many ids to wait for before the kill. In the second row the writer is meant to be still
    // busy when it is stopped.
    QTest::addColumn<int>("written");
    QTest::newRow("one entry, then waiting") << "one" << 1;
    QTest::newRow("while writing") << "many" << 20;
}

void JournalTest::killedWriterLeavesWholeEntries()
{
    QFETCH(QString, mode);
    QFETCH(int, written);
    // Closed so that the file is used by the writer process alone.
    journal.reset();
    QProcess writer;
    // The writer's errors go to the test's own output, while its standard output stays readable
    // here as a list of ids.
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer.start(QStringLiteral(JOURNAL_WRITER), {journalPath(), mode});
    QVERIFY(writer.waitForStarted());
    std::vector<qint64> reported;
    while (int(reported.size()) < written) {
        // Parses whole lines only; half a line would be read as a wrong id. The limit of 30
        // seconds applies to each wait for more output, not to the whole loop.
        if (!writer.canReadLine()) {
            QVERIFY2(writer.waitForReadyRead(30000), "the writer reported no entry");
            continue;
        }
        reported.push_back(writer.readLine().trimmed().toLongLong());
    }
    // On Unix this is SIGKILL, which the writer cannot catch, so it gets no chance to close the
    // journal.
    writer.kill();
    QVERIFY(writer.waitForFinished());
    // Shows that the writer was stopped by the kill and had not already finished by itself.
    QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

    journal = std::make_unique<Journal>(journalPath());
    for (const qint64 id : reported)
        QVERIFY2(journal->entry(id), qPrintable(QString::number(id)));
    // Every entry in the file, the ones written after the last report included, is whole.
    const std::vector<JournalEntry> found = journal->day(sampleEntry(0).time.toLocalTime().date());
    // There may be more entries than reports, because the writer can go on recording between its
    // last line read here and the kill.
    QVERIFY(found.size() >= reported.size());
    for (const JournalEntry& entry : found) {
        // The writer's entries differ by their points, which gives the sample number back: 7 more
        // than sampleEntry(0) means sampleEntry(7), and all other fields must match that one.
        const int n = int(entry.points - sampleEntry(0).points);
        compareFields(entry, sampleEntry(n));
    }
}

// Runs without a GUI application, so the suite needs no display, unlike the window tests.
QTEST_GUILESS_MAIN(JournalTest)
#include "journal_test.moc"
