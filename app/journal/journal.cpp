/*
 * Keeps change entries in a SQLite table through Qt's SQL module. Each Journal owns one named
 * connection: _open() sets it up, _close() removes it, and the other methods fetch it through
 * _database(). Writes run inside a WriteTransaction and count only once commit() is reached;
 * settle() and settleFrom() share _update(), which reads the entry before changing it. Reads of
 * whole entries start from selectEntries and pass through entryFrom(), while days() and totals()
 * run queries of their own.
 */
#include "journal/journal.h"

#include "journal/journal_file.h"
#include "journal/journal_schema.h"
#include "journal/journal_sql.h"

#include <QStandardPaths>
#include <QUuid>
#include <array>
#include <utility>

namespace {

// The outcomes after which the service holds the change, or may still come to: a reversal with one of
// them counts. The same list is in the schema's unique index of reversals.
const QString liveOutcomes =
    QStringLiteral("('pending', 'applied', 'unknown', 'applied-after-read-back', 'waiting')");
// Must name the same outcomes as isApplied(), or the day's totals and the reversal rule would
// disagree.
const QString appliedOutcomes = QStringLiteral("('applied', 'applied-after-read-back')");

// entryFrom() reads these columns by position, so a column added or moved here must be matched
// there. Callers append a condition that uses the alias e. The subquery gives the id of a live
// reversal, or NULL when there is none; a refused reversal is passed over, which leaves the
// original reversible again.
const QString selectEntries =
    QStringLiteral("SELECT e.id, e.time, e.kind, e.customer_id, e.account_id, e.customer_name, e.points, "
                   "e.reason, e.reward_title, e.message_id, e.outcome, e.balance_before, e.balance_after, "
                   "e.reverses, (SELECT r.id FROM entry r WHERE r.reverses = e.id AND r.reverses IS NOT NULL "
                   "AND r.outcome IN %1) FROM entry e ")
        .arg(liveOutcomes);

// These names are stored in the file, and totals() spells two of them out in its SQL.
constexpr std::array<std::pair<ChangeKind, const char*>, 3> kindNames{{
    {ChangeKind::Adjustment, "adjustment"},
    {ChangeKind::Redemption, "redemption"},
    {ChangeKind::Enrollment, "enrollment"},
}};

QString kindName(ChangeKind kind)
{
    for (const auto& [value, name] : kindNames) {
        if (value == kind)
            return QString::fromLatin1(name);
    }
    return {};
}

std::optional<ChangeKind> kindFromName(const QString& name)
{
    for (const auto& [value, stored] : kindNames) {
        if (name == QLatin1StringView(stored))
            return value;
    }
    return std::nullopt;
}

// UTC text with milliseconds has a fixed width, as in 2024-03-01T09:05:00.000Z, so comparing or
// sorting the text in day() and prune() follows time order.
QString storedTime(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

QString storedDay(QDate date)
{
    return date.toString(Qt::ISODate);
}

// Keeps an absent number apart from 0: nullopt is stored as NULL, which _update() relies on to
// leave an earlier balance alone.
QVariant storedNumber(std::optional<qint64> number)
{
    return number ? QVariant(*number) : QVariant(QMetaType::fromType<qint64>());
}

std::optional<qint64> numberFrom(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toLongLong();
}

// An addition of points: the only change that may wait to be sent, since a removal or a redemption
// depends on a balance the counter cannot see meanwhile.
bool mayWait(ChangeKind kind, qint64 points)
{
    return kind == ChangeKind::Adjustment && points > 0;
}

// Being noreturn, it lets entryFrom() dereference its optionals after the check. The entry's id
// comes from column 0 of the current row.
[[noreturn]] void throwUnreadable(const QSqlQuery& query, const QString& path)
{
    throwUseFailure(
        path,
        Journal::tr("entry %1 is not in a form this version can read").arg(query.value(0).toLongLong()));
}

// Needs a query built from selectEntries and standing on a row. An unknown kind or outcome, or a
// time that cannot be parsed, throws instead of being replaced by a default.
JournalEntry entryFrom(const QSqlQuery& query, const QString& path)
{
    const std::optional<ChangeKind> kind = kindFromName(query.value(2).toString());
    const std::optional<ChangeOutcome> outcome = outcomeFromName(query.value(10).toString());
    QDateTime time = QDateTime::fromString(query.value(1).toString(), Qt::ISODateWithMs);
    if (!kind || !outcome || !time.isValid())
        throwUnreadable(query, path);
    // Labels the clock reading as UTC without shifting it.
    time.setTimeSpec(Qt::UTC);
    JournalEntry entry;
    entry.id = query.value(0).toLongLong();
    entry.time = std::move(time);
    entry.kind = *kind;
    entry.customerId = query.value(3).toString();
    entry.accountId = query.value(4).toString();
    entry.customerName = query.value(5).toString();
    entry.points = query.value(6).toLongLong();
    entry.reason = query.value(7).toString();
    entry.rewardTitle = query.value(8).toString();
    entry.messageId = query.value(9).toString();
    entry.outcome = *outcome;
    entry.balanceBefore = numberFrom(query.value(11));
    entry.balanceAfter = numberFrom(query.value(12));
    entry.reverses = numberFrom(query.value(13));
    entry.reversedBy = numberFrom(query.value(14));
    return entry;
}

// Runs on the caller's connection, so inside a WriteTransaction it sees the state that the
// following write will act on.
std::optional<JournalEntry> readEntry(const QSqlDatabase& db, qint64 id)
{
    QSqlQuery query = runSql(db, selectEntries + QStringLiteral("WHERE e.id = ?"), {id});
    if (!query.next())
        return std::nullopt;
    return entryFrom(query, db.databaseName());
}

bool reversible(const std::optional<JournalEntry>& original)
{
    return original && isReversible(*original);
}

} // namespace

// Qt's connection names are shared by the whole process, so a fresh UUID keeps several journals on
// one file apart.
Journal::Journal(const QString& path)
    : connectionName(QStringLiteral("journal-") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
      filePath(path)
{
    try {
        _open();
    } catch (...) {
        // The destructor does not run when a constructor throws, so the connection has to be
        // removed here.
        _close();
        throw;
    }
}

Journal::~Journal()
{
    _close();
}

QString Journal::defaultPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/journal.sqlite");
}

void Journal::_open()
{
    if (filePath.isEmpty())
        throwOpenFailure(filePath, tr("the system names no folder for application data"));
    prepareJournalFile(filePath);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(filePath);
    // Lets SQLite wait up to 5000 ms for a lock held by another connection before it reports the
    // file busy. Qt reads the options when opening, so they are set before open().
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        throwOpenFailure(filePath, sqlReason(db.lastError()));
    {
        // Write-ahead logging with a sync at every commit: a committed entry survives a power loss, and
        // a write cut short by a kill or a power loss is rolled back whole at the next opening.
        QSqlQuery mode = runSql(db, QStringLiteral("PRAGMA journal_mode = WAL"));
        if (!mode.next() || mode.value(0).toString() != QStringLiteral("wal"))
            throwOpenFailure(filePath, tr("its write-ahead log cannot be used"));
    }
    // This setting belongs to the connection and is not kept in the file, so it is made at each
    // opening.
    runSql(db, QStringLiteral("PRAGMA synchronous = FULL"));
    prepareJournalSchema(db);
}

void Journal::_close() noexcept
{
    {
        // The handle must be gone before removeDatabase(), which expects no copy of the connection
        // in use; hence the inner block. If _open() failed before adding the connection, both
        // steps do nothing.
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

QSqlDatabase Journal::_database() const
{
    return QSqlDatabase::database(connectionName, false);
}

qint64 Journal::record(const JournalEntry& entry)
{
    // A Waiting entry with points 0 or below is refused here, before a transaction is begun.
    if (entry.outcome == ChangeOutcome::Waiting && !mayWait(entry.kind, entry.points))
        throw RefusedEntry(tr("Only an addition of points can be kept to be sent later."));
    // Time and day both derive from this one value. With local time an hour ahead of UTC,
    // 2024-01-01T23:30Z keeps that time but gets the day 2024-01-02.
    const QDateTime time = entry.time.isValid() ? entry.time.toUTC() : QDateTime::currentDateTimeUtc();
    const QSqlDatabase db = _database();
    // Begun before the original is read, so that the answer still holds when the insert runs.
    WriteTransaction transaction(db);
    if (entry.reverses && !reversible(readEntry(db, *entry.reverses)))
        throw RefusedEntry(tr("Change %1 cannot be reversed: it was not applied, or it is already reversed.")
                               .arg(*entry.reverses));
    qint64 id = 0;
    {
        // COALESCE: Qt binds a null QString as NULL.
        QSqlQuery insert = runSql(
            db,
            QStringLiteral(
                "INSERT INTO entry (time, day, kind, customer_id, account_id, customer_name, points, "
                "reason, reward_title, message_id, outcome, balance_before, balance_after, "
                "reverses) VALUES (?, ?, ?, COALESCE(?, ''), COALESCE(?, ''), COALESCE(?, ''), ?, "
                "COALESCE(?, ''), COALESCE(?, ''), COALESCE(?, ''), ?, ?, ?, ?)"),
            {storedTime(time), storedDay(time.toLocalTime().date()), kindName(entry.kind), entry.customerId,
             entry.accountId, entry.customerName, entry.points, entry.reason, entry.rewardTitle,
             entry.messageId, outcomeName(entry.outcome), storedNumber(entry.balanceBefore),
             storedNumber(entry.balanceAfter), storedNumber(entry.reverses)});
        id = insert.lastInsertId().toLongLong();
    }
    transaction.commit();
    return id;
}

// Passes no expected outcome, so whatever outcome the entry has is overwritten; settleFrom() is
// the one to use when another counter may have changed it.
void Journal::settle(qint64 id, ChangeOutcome outcome, std::optional<qint64> balanceAfter)
{
    if (!_update(id, std::nullopt, outcome, balanceAfter))
        throwUseFailure(filePath, tr("it has no entry %1").arg(id));
}

bool Journal::settleFrom(qint64 id, ChangeOutcome from, ChangeOutcome to, std::optional<qint64> balanceAfter)
{
    return _update(id, from, to, balanceAfter);
}

// Compares and writes in one transaction. If two counters both call settleFrom(7, Waiting,
// Pending), the first finds Waiting and writes Pending; the second then reads Pending and gets
// false, so only one sends the change.
bool Journal::_update(qint64 id, std::optional<ChangeOutcome> from, ChangeOutcome to,
                      std::optional<qint64> balanceAfter)
{
    const QSqlDatabase db = _database();
    WriteTransaction transaction(db);
    const std::optional<JournalEntry> current = readEntry(db, id);
    if (!current || (from && current->outcome != *from))
        return false;
    // Judged by the stored kind and points, since the caller gives only an id.
    if (to == ChangeOutcome::Waiting && !mayWait(current->kind, current->points))
        throw RefusedEntry(tr("Only an addition of points can be kept to be sent later."));
    // With no new balance, COALESCE(NULL, 120) keeps a stored 120.
    runSql(db,
           QStringLiteral(
               "UPDATE entry SET outcome = ?, balance_after = COALESCE(?, balance_after) WHERE id = ?"),
           {outcomeName(to), storedNumber(balanceAfter), id});
    transaction.commit();
    return true;
}

std::optional<JournalEntry> Journal::entry(qint64 id) const
{
    return readEntry(_database(), id);
}

// The condition becomes part of the SQL text, so variable data belongs in `values`, which are
// bound. One unreadable row makes the whole call throw.
std::vector<JournalEntry> Journal::_select(const QString& condition, const QVariantList& values) const
{
    const QSqlDatabase db = _database();
    QSqlQuery query = runSql(db, selectEntries + condition, values);
    std::vector<JournalEntry> entries;
    while (query.next())
        entries.push_back(entryFrom(query, filePath));
    return entries;
}

std::vector<JournalEntry> Journal::day(QDate date) const
{
    // The id settles the order of entries made in the same millisecond.
    return _select(QStringLiteral("WHERE e.day = ? ORDER BY e.time DESC, e.id DESC"), {storedDay(date)});
}

// With entries on 1 and 3 March, the recursion starts at 3 March, steps to 1 March, then gets
// NULL, which ends it and is filtered out. An empty table starts with NULL and gives no days.
std::vector<QDate> Journal::days() const
{
    // One index step per day, rather than a pass over every entry of the year.
    QSqlQuery query =
        runSql(_database(),
               QStringLiteral("WITH RECURSIVE days(day) AS (SELECT MAX(day) FROM entry UNION ALL "
                              "SELECT (SELECT MAX(day) FROM entry WHERE day < days.day) FROM days "
                              "WHERE days.day IS NOT NULL) SELECT day FROM days WHERE day IS NOT NULL"));
    std::vector<QDate> found;
    while (query.next())
        found.push_back(QDate::fromString(query.value(0).toString(), Qt::ISODate));
    return found;
}

// Applied +50 and -20, a refused +30 and an unknown +10 give 50 added, 20 removed and 1 unknown. A
// reversal counts as a change of its own and does not cancel the original's figure. SUM over no
// rows is NULL, hence the COALESCE; COUNT skips the NULL of a CASE that does not match.
DayTotals Journal::totals(QDate date) const
{
    QSqlQuery query =
        runSql(_database(),
               QStringLiteral("SELECT "
                              "COALESCE(SUM(CASE WHEN points > 0 AND outcome IN %1 THEN points END), 0), "
                              "COALESCE(SUM(CASE WHEN points < 0 AND outcome IN %1 THEN -points END), 0), "
                              "COUNT(CASE WHEN kind = 'redemption' AND outcome IN %1 THEN 1 END), "
                              "COUNT(CASE WHEN kind = 'enrollment' AND outcome IN %1 THEN 1 END), "
                              "COUNT(CASE WHEN outcome IN ('pending', 'unknown') THEN 1 END), "
                              "COUNT(CASE WHEN outcome = 'waiting' THEN 1 END) "
                              "FROM entry WHERE day = ?")
                   .arg(appliedOutcomes),
               {storedDay(date)});
    DayTotals totals;
    if (!query.next())
        return totals;
    totals.pointsAdded = query.value(0).toLongLong();
    totals.pointsRemoved = query.value(1).toLongLong();
    totals.rewardsRedeemed = query.value(2).toInt();
    totals.customersEnrolled = query.value(3).toInt();
    totals.unknown = query.value(4).toInt();
    totals.waiting = query.value(5).toInt();
    return totals;
}

std::vector<JournalEntry> Journal::unsettled(const QString& customerId) const
{
    // The outcome list must stay in step with isUnsettled().
    return _select(
        QStringLiteral("WHERE e.customer_id = ? AND e.outcome IN ('pending', 'unknown') ORDER BY e.id"),
        {customerId});
}

// WaitingChanges sends the first of these. A change put back to Waiting keeps its id, and so its
// place in the order.
std::vector<JournalEntry> Journal::waiting() const
{
    return _select(QStringLiteral("WHERE e.outcome = 'waiting' ORDER BY e.id"), {});
}

// Holds only for the moment of reading; record() checks again within its own transaction.
bool Journal::canReverse(qint64 id) const
{
    return reversible(readEntry(_database(), id));
}

int Journal::prune(int days, const QDateTime& now, int limit)
{
    // SQLite takes a negative LIMIT as no limit, so such a value must not reach the query.
    if (days < 1 || limit < 1)
        return 0;
    const QSqlDatabase db = _database();
    WriteTransaction transaction(db);
    int removed = 0;
    {
        // With `days` 30 and `now` 2024-03-31T12:00Z, entries before 2024-03-01T12:00Z go and one
        // at exactly that time stays.
        QSqlQuery deletion = runSql(
            db,
            QStringLiteral("DELETE FROM entry WHERE id IN (SELECT id FROM entry WHERE time < ? AND outcome "
                           "NOT IN ('pending', 'unknown', 'waiting') ORDER BY time LIMIT ?)"),
            {storedTime(now.toUTC().addDays(-days)), limit});
        removed = deletion.numRowsAffected();
    }
    transaction.commit();
    return removed;
}
