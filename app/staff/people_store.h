#pragma once

#include "staff/person.h"
#include "staff/staff_settings.h"

#include <QCoreApplication>
#include <QString>
#include <chrono>
#include <optional>
#include <vector>

class QSqlDatabase;

// The people who sign in at this workstation, their roles and passcodes, the limits managers set for
// cashiers and whether cashiers sign in at all: "people.sqlite" beside the journal, readable by the
// user alone, written so that a kill or a power loss leaves every change whole. Passcodes are kept only
// as slow salted hashes. A wrong passcode counts against its person: after freeAttempts of them each
// further one makes the person wait, firstWait and then twice as long each time, up to longestWait; the
// count and the wait are in the file, so that a restart ends neither; a right passcode clears them.
// Used on the thread that made it; the hashing and checking take a noticeable time, so that is never
// the UI thread (see PeopleThread). Every operation throws StorageError when the file cannot be opened,
// read or written, and StaffRefusal for a change it does not take.
class PeopleStore final
{
    Q_DISABLE_COPY_MOVE(PeopleStore)
    Q_DECLARE_TR_FUNCTIONS(Staff)

public:
    static constexpr int freeAttempts = 5;
    static constexpr std::chrono::seconds firstWait{30};
    static constexpr std::chrono::seconds longestWait{24 * 60 * 60};
    static constexpr int longestName = 60;

    // Opens (and creates, when missing) the file at `path`; waits are counted by `clock`, or by the
    // system's clock when none is given.
    explicit PeopleStore(const QString& path = defaultPath(), StaffClock clock = {});
    ~PeopleStore();

    // "people.sqlite" in the user's application data folder, beside the journal; empty when the system
    // names no such folder.
    static QString defaultPath();
    const QString& path() const { return filePath; }

    // The file's copy of whether cashiers sign in; the credential store holds the other (see Staff).
    bool enabled() const;
    void setEnabled(bool on);

    // Everyone, active or not, by name.
    std::vector<Person> people() const;
    std::optional<Person> person(const QString& id) const;

    Person add(const QString& name, StaffRole role, const QString& passcode);
    void rename(const QString& id, const QString& name);
    // Refused when it would leave no active manager.
    void setRole(const QString& id, StaffRole role);
    void setActive(const QString& id, bool active);
    // Also clears the person's wrong passcodes and wait.
    void resetPasscode(const QString& id, const QString& passcode);
    // Makes the person called `name` (added when there is none) an active manager with `passcode`, its
    // wrong passcodes and wait cleared, and turns cashiers' sign-in on in the file, all at once: the
    // first manager when the control is turned on, or a manager set up again after recovery.
    Person appointManager(const QString& name, const QString& passcode);

    // Checks `passcode` for person `id`, a manager when `managerOnly`, and counts it: see the class.
    PasscodeCheck check(const QString& id, const QString& passcode, bool managerOnly);

    StaffSettings settings() const;
    void setSettings(const StaffSettings& settings);

    // How long a person waits after `failures` wrong passcodes in a row; zero before freeAttempts.
    static std::chrono::seconds waitAfter(int failures);

private:
    void _open();
    void _close() noexcept;
    QSqlDatabase _database() const;
    QString _checkedName(const QSqlDatabase& db, const QString& name, const QString& exceptId) const;
    Person _existing(const QSqlDatabase& db, const QString& id) const;
    void _keepAManager(const QSqlDatabase& db, const Person& changed) const;
    void _setSetting(const QSqlDatabase& db, const QString& name, qint64 value);

    QString connectionName;
    QString filePath;
    StaffClock clock;
};
