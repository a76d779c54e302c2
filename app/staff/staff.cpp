/*
 * Keeps the on/off state of cashiers' sign-in in two copies and passes the other changes to the
 * people file through PeopleThread. isEnabled reads both copies and lets one that says on win.
 * enable writes the file first and the credential store second, disable the other way round, and
 * each tries to take its first write back when the second fails. What is needed after a co_await
 * is copied to locals first, and signals are emitted through a QPointer check, because the object
 * may be gone by then.
 */
#include "staff/staff.h"

#include "platform/storage/credential_store.h"
#include "staff/passcode.h"
#include "staff/people_thread.h"

#include <QPointer>
#include <exception>
#include <utility>

namespace {

const QString credentialService = QStringLiteral("TallyGrove");
const QString onValue = QStringLiteral("on");

// Called first wherever a new passcode is set, so that a refusal comes before anything is hashed
// or written. The callers are coroutines: the exception reaches whoever awaits their task.
void refuseNewPasscode(const QString& passcode, const QString& repeat)
{
    if (std::optional<QString> problem = newPasscodeProblem(passcode, repeat))
        throw StaffRefusal(*problem);
}

// The credential store's copy: on, off (no entry), or a failure to read it.
struct KeyringCopy
{
    // Empty only when the read failed; a missing entry, or one with other text than onValue, gives
    // false. isEnabled relies on the difference: it rewrites a copy that reads false and leaves
    // alone one it could not read.
    std::optional<bool> on;
    std::exception_ptr failure;
};

QCoro::Task<KeyringCopy> readKeyring()
{
    KeyringCopy copy;
    try {
        CredentialStore keychain(credentialService);
        const std::optional<QString> stored = co_await keychain.read(Staff::credentialKey);
        copy.on = stored == onValue;
    } catch (...) {
        // Kept instead of thrown, so that the people file can still answer for both.
        copy.failure = std::current_exception();
    }
    co_return copy;
}

QCoro::Task<> writeKeyring(bool on)
{
    CredentialStore keychain(credentialService);
    if (on)
        co_await keychain.write(Staff::credentialKey, onValue);
    else
        co_await keychain.remove(Staff::credentialKey);
}

// Puts back a copy that a later step could not follow; the failure of that step is what is reported.
QCoro::Task<> tryWriteKeyring(bool on)
{
    try {
        co_await writeKeyring(on);
    } catch (...) {
    }
}

} // namespace

// Members are initialised in the order the header declares them, so filePath and clock are ready
// when the thread is made. The thread takes this->clock because the parameter of the same name may
// have been moved from by then.
Staff::Staff(QString path, StaffClock clock, QObject* parent)
    : QObject(parent), filePath(std::move(path)),
      clock(clock ? std::move(clock) : StaffClock(&QDateTime::currentDateTimeUtc)),
      thread(std::make_shared<PeopleThread>(filePath, this->clock))
{}

Staff::~Staff() = default;

std::shared_ptr<Staff> Staff::create(QString path, StaffClock clock)
{
    return std::make_shared<Staff>(std::move(path), std::move(clock));
}

void Staff::_setKnownEnabled(bool on)
{
    // knownEnabled starts empty, which equals neither true nor false, so the first known state is
    // announced even when it is off.
    if (knownEnabled == on)
        return;
    knownEnabled = on;
    Q_EMIT enabledChanged(on);
}

QCoro::Task<bool> Staff::isEnabled()
{
    QPointer self(this);
    // Keeps the people thread alive until this coroutine ends, also when the Staff object is
    // destroyed meanwhile.
    const std::shared_ptr<PeopleThread> people = thread;
    const KeyringCopy keyring = co_await readKeyring();
    std::optional<bool> file;
    std::exception_ptr fileFailure;
    try {
        const auto read = [](PeopleStore* store) { return store && store->enabled(); };
        file = co_await people->runIfPresent(read);
    } catch (...) {
        fileFailure = std::current_exception();
    }
    // A copy that could not be read counts as off here. With the keyring unreadable and the file
    // on, the result is on and nothing is rewritten; with no keyring entry and the file on, it is
    // on and the entry is written again.
    const bool on = keyring.on.value_or(false) || file.value_or(false);
    if (!on && keyring.failure && fileFailure)
        std::rethrow_exception(keyring.failure);
    if (on && keyring.on == false)
        co_await tryWriteKeyring(true);
    // A missing file reads as false too, since the lambda above got a null store. That is why the
    // repair goes through run, which creates the file, and not through runIfPresent.
    if (on && file == false) {
        try {
            const auto repair = [](PeopleStore& store) { store.setEnabled(true); };
            co_await people->run(repair);
        } catch (...) {
            // The credential store's copy keeps the control on; the sign-in screen reports the file.
        }
    }
    if (self)
        _setKnownEnabled(on);
    co_return on;
}

QCoro::Task<Person> Staff::enable(QString name, QString passcode, QString repeat)
{
    refuseNewPasscode(passcode, repeat);
    QPointer self(this);
    const std::shared_ptr<PeopleThread> people = thread;
    const auto appoint = [name, passcode](PeopleStore& store) {
        return store.appointManager(name, passcode);
    };
    // The store turns the file's copy on in the same step as it appoints the manager, so a failure
    // after this line has something to undo.
    const Person manager = co_await people->run(appoint);
    // A co_await is not allowed inside a catch handler, so the exception is carried out of it and
    // the undo runs afterwards.
    std::exception_ptr failure;
    try {
        co_await writeKeyring(true);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Both copies or neither: the file's is taken back, the manager stays for the next try.
        try {
            const auto undo = [](PeopleStore& store) { store.setEnabled(false); };
            co_await people->run(undo);
        } catch (...) {
        }
        std::rethrow_exception(failure);
    }
    if (self) {
        _setKnownEnabled(true);
        Q_EMIT peopleChanged();
    }
    co_return manager;
}

QCoro::Task<> Staff::disable(Approval approval)
{
    QPointer self(this);
    const std::shared_ptr<PeopleThread> people = thread;
    // The approval holds a copy of the manager made earlier. The file is asked again, so that
    // someone deactivated or demoted since then is refused.
    const auto read = [id = approval.manager.id](PeopleStore& store) { return store.person(id); };
    const std::optional<Person> manager = co_await people->run(read);
    if (!manager || !manager->active || !manager->isManager())
        throw StaffRefusal(tr("Only an active manager can turn cashiers' sign-in off."));
    // Both copies have to go off, as one left on would make the next isEnabled turn the other on
    // again. If this write throws, the file has not been touched.
    co_await writeKeyring(false);
    std::exception_ptr failure;
    try {
        const auto turnOff = [](PeopleStore& store) { store.setEnabled(false); };
        co_await people->run(turnOff);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        co_await tryWriteKeyring(true);
        std::rethrow_exception(failure);
    }
    if (self)
        _setKnownEnabled(false);
}

QCoro::Task<std::vector<Person>> Staff::people()
{
    const std::shared_ptr<PeopleThread> people = thread;
    // Without a file the store is null and the list empty, so that merely looking creates nothing.
    const auto read = [](PeopleStore* store) { return store ? store->people() : std::vector<Person>(); };
    co_return co_await people->runIfPresent(read);
}

QCoro::Task<Person> Staff::add(QString name, StaffRole role, QString passcode, QString repeat)
{
    refuseNewPasscode(passcode, repeat);
    QPointer self(this);
    const std::shared_ptr<PeopleThread> people = thread;
    const auto write = [name, role, passcode](PeopleStore& store) { return store.add(name, role, passcode); };
    const Person added = co_await people->run(write);
    if (self)
        Q_EMIT peopleChanged();
    co_return added;
}

QCoro::Task<> Staff::rename(QString id, QString name)
{
    QPointer self(this);
    const std::shared_ptr<PeopleThread> people = thread;
    const auto write = [id, name](PeopleStore& store) { store.rename(id, name); };
    // A refusal or a storage failure is thrown again here, which skips the signal below.
    co_await people->run(write);
    if (self)
        Q_EMIT peopleChanged();
}

QCoro::Task<> Staff::setRole(QString id, StaffRole role)
{
    QPointer self(this);
    const std::shared_ptr<PeopleThread> people = thread;
    // The rule that an active manager must remain is left to the store, which sees the file as it
    // is when the work runs.
    const auto write = [id, role](PeopleStore& store) { store.setRole(id, role); };
    co_await people->run(write);
    if (self)
        Q_EMIT peopleChanged();
}

QCoro::Task<> Staff::setActive(QString id, bool active)
{
    QPointer self(this);
    const std::shared_ptr<PeopleThread> people = thread;
    const auto write = [id, active](PeopleStore& store) { store.setActive(id, active); };
    co_await people->run(write);
    if (self)
        Q_EMIT peopleChanged();
}

QCoro::Task<> Staff::resetPasscode(QString id, QString passcode, QString repeat)
{
    refuseNewPasscode(passcode, repeat);
    QPointer self(this);
    const std::shared_ptr<PeopleThread> people = thread;
    const auto write = [id, passcode](PeopleStore& store) { store.resetPasscode(id, passcode); };
    co_await people->run(write);
    if (self)
        Q_EMIT peopleChanged();
}

QCoro::Task<Person> Staff::appointManager(QString name, QString passcode, QString repeat)
{
    refuseNewPasscode(passcode, repeat);
    QPointer self(this);
    const std::shared_ptr<PeopleThread> people = thread;
    const auto write = [name, passcode](PeopleStore& store) { return store.appointManager(name, passcode); };
    const Person manager = co_await people->run(write);
    // The keyring's copy is already on; writing it again mends one removed meanwhile.
    co_await tryWriteKeyring(true);
    if (self) {
        // Holds even when the keyring write failed: the store has turned the file's copy on, and
        // one copy is enough.
        _setKnownEnabled(true);
        Q_EMIT peopleChanged();
    }
    co_return manager;
}

QCoro::Task<PasscodeCheck> Staff::check(QString id, QString passcode, bool managerOnly)
{
    const std::shared_ptr<PeopleThread> people = thread;
    const auto checking = [id, passcode, managerOnly](PeopleStore& store) {
        return store.check(id, passcode, managerOnly);
    };
    // A wrong passcode or a running wait comes back as a result, not as an exception, and no
    // signal tells of the changed count.
    co_return co_await people->run(checking);
}

QCoro::Task<StaffSettings> Staff::settings()
{
    const std::shared_ptr<PeopleThread> people = thread;
    const auto read = [](PeopleStore* store) { return store ? store->settings() : StaffSettings(); };
    co_return co_await people->runIfPresent(read);
}

QCoro::Task<> Staff::setSettings(StaffSettings settings)
{
    // Checked before any work is posted, so that settings with a problem never reach the file.
    if (std::optional<QString> problem = settingsProblem(settings))
        throw StaffRefusal(*problem);
    QPointer self(this);
    const std::shared_ptr<PeopleThread> people = thread;
    const auto write = [settings](PeopleStore& store) { store.setSettings(settings); };
    co_await people->run(write);
    if (self)
        Q_EMIT settingsChanged(settings);
}
