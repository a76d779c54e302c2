/*
 * Fills a journal file with made-up entries that follow from a running number and the current
 * date, with no randomness, so that runs on the same day seed the same data. Journal first creates
 * the file and its schema, plain SQL then inserts the rows and empties the write-ahead log, and
 * Journal finally reads the file back to check it and count today's entries. Failures on the way
 * end the process through qFatal() instead of reaching the caller.
 */
#include "busy_year.h"

#include "journal/journal.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>
#include <array>

namespace {

const QString seedConnection = QStringLiteral("busy-year-seed");

struct Change
{
    const char* kind; // as the journal stores it
    qint64 points;
    QString reason;
    QString rewardTitle;
};

// Of each hundred consecutive numbers, two are enrollments (0 and 50), ten are redemptions (1, 11,
// ...), ten take off 100 points for a reward (2, 12, ...) and the other 78 get a reason by number
// % 4.
Change changeNumber(int number)
{
    static const std::array<const char*, 4> reasons{"Purchase", "Till correction", "Birthday bonus",
                                                    "Returned goods"};
    const QString coffee = QStringLiteral("Free coffee");
    if (number % 50 == 0)
        return {"enrollment", 0, {}, {}};
    if (number % 10 == 1)
        return {"redemption", 0, QStringLiteral("Redeeming: ") + coffee, coffee};
    if (number % 10 == 2)
        return {"adjustment", -100, QStringLiteral("Redeeming: ") + coffee, coffee};
    const QString reason = QString::fromLatin1(reasons[std::size_t(number) % reasons.size()]);
    // The remainder is taken before the 1 is added, so points run from 1 to 200 and are never 0.
    // Number 7 gives 259 % 200 + 1 = 60; as 7 % 4 picks "Returned goods", it is stored as -60.
    const qint64 points = 1 + qint64(number) * 37 % 200;
    return {"adjustment", reason == QLatin1String("Returned goods") ? -points : points, reason, {}};
}

// The divisors are all multiples of 100 and the remainders 7, 13, 21 and 33 differ, so no number
// passes two tests and their order does not matter. Among numbers 0 to 999, five are refused: 7,
// 207, 407, 607 and 807.
ChangeOutcome outcomeNumber(int number)
{
    if (number % 200 == 7)
        return ChangeOutcome::Refused;
    if (number % 500 == 13)
        return ChangeOutcome::NotSent;
    if (number % 700 == 21)
        return ChangeOutcome::AppliedAfterReadBack;
    if (number % 900 == 33)
        return ChangeOutcome::NotAppliedAfterReadBack;
    return ChangeOutcome::Applied;
}

void run(QSqlQuery& query, const char* what)
{
    if (!query.exec())
        qFatal("cannot %s the journal: %s", what, qPrintable(query.lastError().text()));
}

// One transaction for the whole year: the journal's own record() syncs every entry to the disk, which
// for a year of entries would take minutes that say nothing about the counter.
void insertYear(QSqlDatabase& db, int entries, int days)
{
    if (!db.transaction())
        qFatal("cannot write to the journal: %s", qPrintable(db.lastError().text()));
    QSqlQuery insert(db);
    // COALESCE: Qt binds an empty QString as NULL.
    insert.prepare(QStringLiteral(
        "INSERT INTO entry (time, day, kind, customer_id, account_id, customer_name, points, reason, "
        "reward_title, message_id, outcome, balance_before, balance_after) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, COALESCE(?, ''), COALESCE(?, ''), COALESCE(?, ''), ?, ?, ?)"));
    const QDate today = QDate::currentDate();
    constexpr qint64 openingMs = 12 * 3600 * 1000;
    int number = 0;
    for (int day = 0; day < days; ++day) {
        // The last pass lands on today and the first on days - 1 days ago.
        const QDate date = today.addDays(day - (days - 1));
        // Each count is the difference of two rounded-down running totals, so the counts add up to
        // exactly `entries`: 10 entries over 4 days give 2, 3, 2, 3. With fewer entries than days
        // some counts are 0, and the inner loop, which divides by count, is skipped.
        const int count = int((qint64(day) + 1) * entries / days - qint64(day) * entries / days);
        for (int slot = 0; slot < count; ++slot, ++number) {
            // Spreads the day's entries evenly over the twelve hours from 8:00; three entries fall
            // at 8:00, 12:00 and 16:00.
            const QDateTime time(date, QTime(8, 0).addMSecs(int(slot * openingMs / count)));
            const Change change = changeNumber(number);
            const ChangeOutcome outcome = outcomeNumber(number);
            // 7919 and 3000 share no factor, so neighbouring entries jump between customers (0,
            // 1919, 838, ...) and 3000 in a row reach each customer once.
            const int customer = number * 7919 % 3000;
            const qint64 before = 1000 + number % 500;
            // An entry that was not applied leaves the balance as it was. Balances start at 1000
            // or more and a change takes off at most 200, so none turns negative.
            const QVariant after = isApplied(outcome) ? QVariant(before + change.points) : QVariant(before);
            // The time is stored in UTC but the day is the local date: 8:00 in a zone ten hours
            // ahead is still the previous day in UTC. The values stand in the order of the
            // INSERT's columns, since they are bound by position.
            const QVariantList values{time.toUTC().toString(Qt::ISODateWithMs),
                                      date.toString(Qt::ISODate),
                                      QString::fromLatin1(change.kind),
                                      QStringLiteral("Y%1").arg(customer, 5, 10, QLatin1Char('0')),
                                      QStringLiteral("B%1").arg(customer, 5, 10, QLatin1Char('0')),
                                      QStringLiteral("Customer %1").arg(customer),
                                      change.points,
                                      change.reason,
                                      change.rewardTitle,
                                      change.rewardTitle.isEmpty() ? QString()
                                                                   : QStringLiteral("M%1").arg(number),
                                      outcomeName(outcome),
                                      before,
                                      after};
            for (int column = 0; column < values.size(); ++column)
                insert.bindValue(column, values[column]);
            run(insert, "write to");
        }
    }
    if (!db.commit())
        qFatal("cannot write to the journal: %s", qPrintable(db.lastError().text()));
}

} // namespace

int seedBusyYear(const QString& path, int entries, int days)
{
    try {
        // Created with its schema as the counter makes it.
        const Journal created(path);
    } catch (const std::exception& error) {
        qFatal("cannot open the journal: %s", error.what());
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), seedConnection);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open())
            qFatal("cannot open the journal: %s", qPrintable(db.lastError().text()));
        insertYear(db, entries, days);
        // As a year of use leaves it: every entry in the database file, none in the write-ahead log.
        QSqlQuery checkpoint(db);
        checkpoint.prepare(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        run(checkpoint, "checkpoint");
        db.close();
    }
    // Has to follow the block above: Qt wants the connection's handle and queries destroyed before
    // the connection is removed.
    QSqlDatabase::removeDatabase(seedConnection);

    // Read back through the journal itself, which refuses entries it cannot read.
    int today = 0;
    try {
        const Journal journal(path);
        if (journal.days().size() < std::size_t(days))
            qFatal("the journal holds fewer than %d days", days);
        today = int(journal.day(QDate::currentDate()).size());
    } catch (const std::exception& error) {
        qFatal("cannot read the seeded journal: %s", error.what());
    }
    return today;
}
