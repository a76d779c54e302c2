#pragma once

#include "staff/people_store.h"
#include "staff/person.h"
#include "staff/staff_settings.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class PeopleThread;

// The cashiers' sign-in control of this workstation: whether it is on, the people and their passcodes,
// and the limits managers set. Off until someone turns it on, and then kept twice: in the credential
// store (service "TallyGrove", entry "TallyGrove_Cashiers"), beside the pairing, and in the people file.
// Either copy keeps it on, and each puts the other back when it is missing, so that removing the people
// file does not turn it off (nobody can sign in then until a manager is set up again through recovery).
// Passcodes are hashed and checked on the people file's own thread. Keep it in a std::shared_ptr while
// an operation runs; an operation that is under way finishes also when the object goes.
class Staff final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Staff)

public:
    static inline const QString credentialKey = QStringLiteral("TallyGrove_Cashiers");

    // The people file at `path`; waits after wrong passcodes are counted by `clock` (the system's
    // clock when none is given).
    explicit Staff(QString path = PeopleStore::defaultPath(), StaffClock clock = {},
                   QObject* parent = nullptr);
    ~Staff() override;

    static std::shared_ptr<Staff> create(QString path = PeopleStore::defaultPath(), StaffClock clock = {});

    const QString& path() const { return filePath; }
    // The time by the store's clock, for the screens to count a wait down.
    QDateTime now() const { return clock(); }

    // Whether cashiers sign in. Throws StorageError only when neither copy can be read.
    QCoro::Task<bool> isEnabled();
    // Turns the control on with `name` as its first manager, who sets `passcode`, typed twice. A person
    // already called so becomes that manager. Returns the manager, to be signed in.
    QCoro::Task<Person> enable(QString name, QString passcode, QString repeat);
    // Turns the control off, approved by an active manager. The people stay in the file for later.
    QCoro::Task<> disable(Approval approval);

    // Everyone, active or not, by name; none when there is no people file.
    QCoro::Task<std::vector<Person>> people();
    QCoro::Task<Person> add(QString name, StaffRole role, QString passcode, QString repeat);
    QCoro::Task<> rename(QString id, QString name);
    QCoro::Task<> setRole(QString id, StaffRole role);
    QCoro::Task<> setActive(QString id, bool active);
    QCoro::Task<> resetPasscode(QString id, QString passcode, QString repeat);
    // Makes `name` an active manager with a new passcode, typed twice: after the person at the counter
    // has proved to own the merchant's account (see RecoveryFlow).
    QCoro::Task<Person> appointManager(QString name, QString passcode, QString repeat);

    // Checks the passcode of `id` (a manager's when `managerOnly`) and counts a wrong one.
    QCoro::Task<PasscodeCheck> check(QString id, QString passcode, bool managerOnly = false);

    // The limits and the idle time; the defaults when there is no people file.
    QCoro::Task<StaffSettings> settings();
    QCoro::Task<> setSettings(StaffSettings settings);

Q_SIGNALS:
    void enabledChanged(bool on);
    // A person was added or changed.
    void peopleChanged();
    void settingsChanged(const StaffSettings& settings);

private:
    void _setKnownEnabled(bool on);

    const QString filePath;
    const StaffClock clock;
    const std::shared_ptr<PeopleThread> thread;
    std::optional<bool> knownEnabled;
};
