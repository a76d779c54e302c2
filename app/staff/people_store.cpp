/*
 * Keeps people, their passcode hashes and wrong-guess counts, and the staff settings in an SQLite
 * file reached through one named connection. Methods that write take a PeopleTransaction, make
 * their checks inside it and commit last, so an exception on the way undoes the whole change.
 * Passcodes are hashed before the transaction begins, but check() compares them inside it.
 * Refusals a person can act on are thrown as StaffRefusal; trouble with the file comes up as
 * StorageError from the SQL helpers.
 */
#include "staff/people_store.h"

#include "staff/passcode.h"
#include "staff/people_file.h"
#include "staff/people_schema.h"
#include "staff/people_sql.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QStandardPaths>
#include <QUuid>
#include <algorithm>
#include <array>
#include <utility>

namespace {

// personFrom() reads these columns by position, and check() selects the same four first; a change
// of order must be made in all three places.
const QString selectPeople = QStringLiteral("SELECT id, name, role, active FROM person ");
const QString enabledSetting = QStringLiteral("enabled");
const QString idleSetting = QStringLiteral("idle_minutes");

QString roleName(StaffRole role)
{
    return role == StaffRole::Manager ? QStringLiteral("manager") : QStringLiteral("cashier");
}

Person personFrom(const QSqlQuery& query)
{
    Person person;
    person.id = query.value(0).toString();
    person.name = query.value(1).toString();
    // Anything but a manager's role counts as a cashier's: a damaged row grants nothing more.
    person.role = query.value(2).toString() == u"manager" ? StaffRole::Manager : StaffRole::Cashier;
    person.active = query.value(3).toInt() != 0;
    return person;
}

std::optional<Person> readPerson(const QSqlDatabase& db, const QString& id)
{
    QSqlQuery query = runPeopleSql(db, selectPeople + QStringLiteral("WHERE id = ?"), {id});
    if (!query.next())
        return std::nullopt;
    return personFrom(query);
}

// Milliseconds are kept so that a wait read back ends at the moment it was given, not up to a
// second earlier.
QString storedTime(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

// None for NULL and also for text that is not a time, so an unreadable wait counts as no wait.
std::optional<QDateTime> timeFrom(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    time.setTimeSpec(Qt::UTC);
    return time;
}

// The settings by name and where each lives in StaffSettings.
using LimitField = qint64 PointsLimits::*;
// The texts are the keys in the `setting` table. After renaming one, values stored under the old
// key are no longer read and the default applies.
constexpr std::array<std::pair<const char*, LimitField>, 4> limitSettings{{
    {"add_per_change", &PointsLimits::addPerChange},
    {"add_per_day", &PointsLimits::addPerDay},
    {"remove_per_change", &PointsLimits::removePerChange},
    {"remove_per_day", &PointsLimits::removePerDay},
}};

} // namespace

// The random connection name lets several stores exist in one process without replacing each
// other's connection. An empty `clock` means the system's UTC time.
PeopleStore::PeopleStore(const QString& path, StaffClock clock)
    : connectionName(QStringLiteral("people-") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
      filePath(path), clock(clock ? std::move(clock) : StaffClock(&QDateTime::currentDateTimeUtc))
{
    try {
        _open();
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the connection has to be
        // removed here.
        _close();
        throw;
    }
}

PeopleStore::~PeopleStore()
{
    _close();
}

QString PeopleStore::defaultPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/people.sqlite");
}

void PeopleStore::_open()
{
    if (filePath.isEmpty())
        throwPeopleOpenFailure(filePath, tr("the system names no folder for application data"));
    preparePeopleFile(filePath);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(filePath);
    // A statement that meets another connection's lock waits up to 5000 ms before it fails.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        throwPeopleOpenFailure(filePath, db.lastError().databaseText());
    {
        // SQLite answers with the mode now in force rather than with an error when it cannot
        // switch, so the answer has to be read. The inner block ends the query before the next
        // statements.
        QSqlQuery mode = runPeopleSql(db, QStringLiteral("PRAGMA journal_mode = WAL"));
        if (!mode.next() || mode.value(0).toString() != QStringLiteral("wal"))
            throwPeopleOpenFailure(filePath, tr("its write-ahead log cannot be used"));
    }
    // In WAL mode FULL syncs the log at each commit, so a committed change, such as a counted
    // wrong guess, outlasts a power cut.
    runPeopleSql(db, QStringLiteral("PRAGMA synchronous = FULL"));
    // A replaced passcode hash is overwritten, not left in a free page of the file.
    runPeopleSql(db, QStringLiteral("PRAGMA secure_delete = ON"));
    preparePeopleSchema(db);
}

void PeopleStore::_close() noexcept
{
    {
        // The handle lives in its own block because Qt expects no QSqlDatabase copy to be left
        // when removeDatabase() is called. `false` keeps the lookup from opening the connection.
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

QSqlDatabase PeopleStore::_database() const
{
    return QSqlDatabase::database(connectionName, false);
}

bool PeopleStore::enabled() const
{
    QSqlQuery query = runPeopleSql(_database(), QStringLiteral("SELECT value FROM setting WHERE name = ?"),
                                   {enabledSetting});
    // Without a row, as in a new file, sign-in is off.
    return query.next() && query.value(0).toLongLong() != 0;
}

void PeopleStore::setEnabled(bool on)
{
    const QSqlDatabase db = _database();
    PeopleTransaction transaction(db);
    _setSetting(db, enabledSetting, on ? 1 : 0);
    transaction.commit();
}

// Inserts the row or overwrites the one of that name. It opens no transaction itself; the caller's
// one covers it.
void PeopleStore::_setSetting(const QSqlDatabase& db, const QString& name, qint64 value)
{
    runPeopleSql(db,
                 QStringLiteral("INSERT INTO setting (name, value) VALUES (?, ?) "
                                "ON CONFLICT (name) DO UPDATE SET value = excluded.value"),
                 {name, value});
}

std::vector<Person> PeopleStore::people() const
{
    QSqlQuery query = runPeopleSql(_database(), selectPeople + QStringLiteral("ORDER BY name_key, id"));
    std::vector<Person> found;
    while (query.next())
        found.push_back(personFrom(query));
    return found;
}

std::optional<Person> PeopleStore::person(const QString& id) const
{
    return readPerson(_database(), id);
}

// Returns the name as it will be stored, or throws. Outer spaces go and inner runs become one: "
// Ann   Lee " is stored as "Ann Lee" and compared as "ann lee". Call it inside the write
// transaction, or another process could take the name between this check and the write.
QString PeopleStore::_checkedName(const QSqlDatabase& db, const QString& name, const QString& exceptId) const
{
    const QString shown = name.simplified();
    if (shown.isEmpty())
        throw StaffRefusal(tr("A person needs a name."));
    if (shown.size() > longestName)
        throw StaffRefusal(tr("A name has at most %Ln character(s).", nullptr, longestName));
    // A null `exceptId` is bound as NULL, and `id != NULL` is true for no row, which would hide a
    // taken name; COALESCE turns it into an empty text.
    QSqlQuery taken =
        runPeopleSql(db, QStringLiteral("SELECT 1 FROM person WHERE name_key = ? AND id != COALESCE(?, '')"),
                     {shown.toCaseFolded(), exceptId});
    if (taken.next())
        throw StaffRefusal(tr("Someone is already called %1.").arg(shown));
    return shown;
}

Person PeopleStore::_existing(const QSqlDatabase& db, const QString& id) const
{
    std::optional<Person> found = readPerson(db, id);
    if (!found)
        throw StaffRefusal(tr("That person is no longer on this workstation."));
    return std::move(*found);
}

// `changed` is the person as stored before the change. Someone who is not an active manager can be
// changed freely, as that takes no active manager away. With A active and B inactive, both
// managers, demoting A finds no other row and is refused. The transaction keeps two processes from
// each removing one of the last two managers.
void PeopleStore::_keepAManager(const QSqlDatabase& db, const Person& changed) const
{
    if (!changed.isManager() || !changed.active)
        return;
    QSqlQuery others = runPeopleSql(
        db, QStringLiteral("SELECT 1 FROM person WHERE role = 'manager' AND active != 0 AND id != ?"),
        {changed.id});
    if (!others.next())
        throw StaffRefusal(
            tr("%1 is the only active manager. Make someone else a manager first.").arg(changed.name));
}

Person PeopleStore::add(const QString& name, StaffRole role, const QString& passcode)
{
    // Hashing is slow, so it is done before the write lock is taken; a passcode that is refused
    // leaves the database untouched.
    const QByteArray hash = hashPasscode(passcode);
    const QSqlDatabase db = _database();
    PeopleTransaction transaction(db);
    Person person{QUuid::createUuid().toString(QUuid::WithoutBraces), _checkedName(db, name, QString()), role,
                  true};
    runPeopleSql(
        db,
        QStringLiteral("INSERT INTO person (id, name, name_key, role, passcode, active) "
                       "VALUES (?, ?, ?, ?, ?, 1)"),
        {person.id, person.name, person.name.toCaseFolded(), roleName(role), QString::fromLatin1(hash)});
    transaction.commit();
    return person;
}

void PeopleStore::rename(const QString& id, const QString& name)
{
    const QSqlDatabase db = _database();
    PeopleTransaction transaction(db);
    // Called for its exception: an UPDATE for a missing id would change no row and still succeed.
    _existing(db, id);
    // The person's own row is left out of the comparison, so "ann" can become "Ann".
    const QString shown = _checkedName(db, name, id);
    runPeopleSql(db, QStringLiteral("UPDATE person SET name = ?, name_key = ? WHERE id = ?"),
                 {shown, shown.toCaseFolded(), id});
    transaction.commit();
}

void PeopleStore::setRole(const QString& id, StaffRole role)
{
    const QSqlDatabase db = _database();
    PeopleTransaction transaction(db);
    const Person person = _existing(db, id);
    // Promotion cannot take a manager away, so only a change to another role is checked.
    if (role != StaffRole::Manager)
        _keepAManager(db, person);
    runPeopleSql(db, QStringLiteral("UPDATE person SET role = ? WHERE id = ?"), {roleName(role), id});
    transaction.commit();
}

void PeopleStore::setActive(const QString& id, bool active)
{
    const QSqlDatabase db = _database();
    PeopleTransaction transaction(db);
    const Person person = _existing(db, id);
    if (!active)
        _keepAManager(db, person);
    runPeopleSql(db, QStringLiteral("UPDATE person SET active = ? WHERE id = ?"), {active ? 1 : 0, id});
    transaction.commit();
}

void PeopleStore::resetPasscode(const QString& id, const QString& passcode)
{
    const QByteArray hash = hashPasscode(passcode);
    const QSqlDatabase db = _database();
    PeopleTransaction transaction(db);
    _existing(db, id);
    // The count and the wait go with the old passcode, so the new one can be used at once.
    runPeopleSql(
        db, QStringLiteral("UPDATE person SET passcode = ?, failures = 0, wait_until = NULL WHERE id = ?"),
        {QString::fromLatin1(hash), id});
    transaction.commit();
}

// Makes the named person an active manager with this passcode and turns sign-in on. A person
// already known by that name, in any case, keeps the id and is promoted and reactivated; otherwise
// a new person is added. Unlike add(), a taken name is therefore no refusal here.
Person PeopleStore::appointManager(const QString& name, const QString& passcode)
{
    const QByteArray hash = hashPasscode(passcode);
    const QSqlDatabase db = _database();
    PeopleTransaction transaction(db);
    const QString shown = name.simplified();
    QSqlQuery existing =
        runPeopleSql(db, QStringLiteral("SELECT id FROM person WHERE name_key = ?"), {shown.toCaseFolded()});
    Person manager;
    if (existing.next()) {
        // The id must be read before finish(), after which the query's values are gone.
        manager = {existing.value(0).toString(), shown, StaffRole::Manager, true};
        existing.finish();
        runPeopleSql(db,
                     QStringLiteral("UPDATE person SET name = ?, role = 'manager', active = 1, passcode = ?, "
                                    "failures = 0, wait_until = NULL WHERE id = ?"),
                     {shown, QString::fromLatin1(hash), manager.id});
    } else {
        existing.finish();
        manager = {QUuid::createUuid().toString(QUuid::WithoutBraces), _checkedName(db, name, QString()),
                   StaffRole::Manager, true};
        runPeopleSql(db,
                     QStringLiteral("INSERT INTO person (id, name, name_key, role, passcode, active) "
                                    "VALUES (?, ?, ?, 'manager', ?, 1)"),
                     {manager.id, manager.name, manager.name.toCaseFolded(), QString::fromLatin1(hash)});
    }
    // In the same transaction as the manager, so neither is stored without the other.
    _setSetting(db, enabledSetting, 1);
    transaction.commit();
    return manager;
}

// The wait that follows the given number of wrong passcodes in a row. Reaching `freeAttempts`
// already costs `firstWait`; one more failure doubles it and three more make it eight times as
// long, up to `longestWait`.
std::chrono::seconds PeopleStore::waitAfter(int failures)
{
    if (failures < freeAttempts)
        return std::chrono::seconds(0);
    // Doubling stops once the longest wait is reached, long before the shift could overflow.
    const int doublings = std::min(failures - freeAttempts, 20);
    return std::min<std::chrono::seconds>(firstWait * (qint64(1) << doublings), longestWait);
}

// Tests one passcode and records the outcome. An unknown or inactive person, or a cashier where a
// manager is asked for, comes back with the result PasscodeCheck starts with, before the passcode
// is looked at and with nothing counted. The early returns leave the transaction uncommitted,
// which is harmless as they have written nothing.
PasscodeCheck PeopleStore::check(const QString& id, const QString& passcode, bool managerOnly)
{
    const QSqlDatabase db = _database();
    // The write lock is held through the check, so that guesses from another process are counted too.
    PeopleTransaction transaction(db);
    QSqlQuery query = runPeopleSql(
        db,
        QStringLiteral(
            "SELECT id, name, role, active, passcode, failures, wait_until FROM person WHERE id = ?"),
        {id});
    PasscodeCheck outcome;
    if (!query.next())
        return outcome;
    outcome.person = personFrom(query);
    const QByteArray hash = query.value(4).toString().toLatin1();
    const int failures = query.value(5).toInt();
    const std::optional<QDateTime> waitUntil = timeFrom(query.value(6));
    // All columns have been copied out by now; an unfinished query would stand in the way of the
    // commit.
    query.finish();
    if (!outcome.person.active || (managerOnly && !outcome.person.isManager()))
        return outcome;
    const QDateTime now = clock();
    // During a wait the passcode is not tested, so even the right one is turned away, and the
    // attempt neither counts nor lengthens the wait.
    if (waitUntil && now < *waitUntil) {
        outcome.result = PasscodeCheck::Result::Waiting;
        outcome.waitUntil = waitUntil;
        return outcome;
    }
    if (passcodeMatches(hash, passcode)) {
        runPeopleSql(db, QStringLiteral("UPDATE person SET failures = 0, wait_until = NULL WHERE id = ?"),
                     {id});
        // Committed before the result is set, so a failed write throws instead of letting the
        // person in.
        transaction.commit();
        outcome.result = PasscodeCheck::Result::Accepted;
        return outcome;
    }
    // The end of a wait does not clear the count; a right passcode, resetPasscode() or
    // appointManager() does. The next wrong guess after a wait therefore brings a longer one, up
    // to the limit.
    const int counted = failures + 1;
    const std::chrono::seconds wait = waitAfter(counted);
    if (wait.count() > 0)
        outcome.waitUntil = now.addSecs(wait.count());
    // While free attempts remain there is no wait, and the empty QVariant stores NULL.
    runPeopleSql(db, QStringLiteral("UPDATE person SET failures = ?, wait_until = ? WHERE id = ?"),
                 {counted, outcome.waitUntil ? QVariant(storedTime(*outcome.waitUntil)) : QVariant(), id});
    transaction.commit();
    outcome.result = PasscodeCheck::Result::Wrong;
    outcome.attemptsLeft = std::max(0, freeAttempts - counted);
    return outcome;
}

// Starts from the defaults and overwrites what the table holds, so a missing row keeps its
// default. Names that match nothing, such as the sign-in switch, are passed over. One unacceptable
// value discards all the stored ones, not just itself.
StaffSettings PeopleStore::settings() const
{
    StaffSettings settings;
    QSqlQuery query = runPeopleSql(_database(), QStringLiteral("SELECT name, value FROM setting"));
    while (query.next()) {
        const QString name = query.value(0).toString();
        const qint64 value = query.value(1).toLongLong();
        for (const auto& [stored, field] : limitSettings) {
            if (name == QLatin1StringView(stored))
                settings.limits.*field = value;
        }
        if (name == idleSetting)
            settings.idleMinutes = int(value);
    }
    // Values put in by hand that no manager could have set fall back to the defaults.
    if (settingsProblem(settings))
        return StaffSettings();
    return settings;
}

void PeopleStore::setSettings(const StaffSettings& settings)
{
    // Checked with the same function settings() uses on reading, so what is stored here is not
    // dropped later by the same rules.
    if (std::optional<QString> problem = settingsProblem(settings))
        throw StaffRefusal(*problem);
    const QSqlDatabase db = _database();
    PeopleTransaction transaction(db);
    // The limits and the idle minutes are saved in one transaction, so a reader does not see a
    // mixture of old and new values.
    for (const auto& [stored, field] : limitSettings)
        _setSetting(db, QString::fromLatin1(stored), settings.limits.*field);
    _setSetting(db, idleSetting, settings.idleMinutes);
    transaction.commit();
}
