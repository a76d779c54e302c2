// Cashiers' sign-in turned on and off through the real keyring and a real people file: what turning it
// on asks for, that turning it off needs a manager, that the control outlives the people file, and that
// passcodes are hashed away from the UI thread.
#include "fake_clock.h"
#include "platform/storage/credential_store.h"
#include "staff/staff.h"
#include "support/task_runner.h"
#include "ui/interface_language.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

const QString firstManager = QStringLiteral("Anna Kowalska");
const QString passcode = QStringLiteral("40817293");

std::optional<QString> keyringEntry()
{
    CredentialStore keychain(QStringLiteral("TallyGrove"));
    return runTask(keychain.read(Staff::credentialKey));
}

void removeKeyringEntry()
{
    CredentialStore keychain(QStringLiteral("TallyGrove"));
    runTask(keychain.remove(Staff::credentialKey));
}

void removePeopleFile(const QString& path)
{
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
}

} // namespace

class StaffControlTest final : public QObject
{
    Q_OBJECT

private:
    QString path() const { return folder->filePath(QStringLiteral("people.sqlite")); }

    std::unique_ptr<QTemporaryDir> folder;
    std::shared_ptr<Staff> staff;

private Q_SLOTS:
    void initTestCase() { InterfaceLanguage::apply(QStringLiteral("en")); }

    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        removeKeyringEntry();
        staff = Staff::create(path());
    }

    void cleanup()
    {
        staff.reset();
        removeKeyringEntry();
    }

    // A workstation that never turned the control on keeps working as before: off, with no people
    // file and nothing in the keyring.
    void offByDefault()
    {
        QVERIFY(!runTask(staff->isEnabled()));
        QVERIFY(runTask(staff->people()).empty());
        QCOMPARE(runTask(staff->settings()), StaffSettings());
        QVERIFY(!QFile::exists(path()));
        QVERIFY(!keyringEntry());
    }

    void turningOnAsksForAManagerAndTwoEqualPasscodes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("taken") << firstManager << passcode << passcode << QString();
        QTest::newRow("no name") << " " << passcode << passcode << "A person needs a name.";
        QTest::newRow("five digits") << firstManager << "40817"
                                     << "40817"
                                     << "A passcode has at least 6 digits.";
        QTest::newRow("not digits") << firstManager << "4081729x"
                                    << "4081729x"
                                    << "A passcode has digits only.";
        QTest::newRow("typed differently") << firstManager << passcode << "40817294"
                                           << "The two passcodes are not the same.";
        QTest::newRow("second shorter") << firstManager << passcode << "4081729"
                                        << "The two passcodes are not the same.";
    }

    void turningOnAsksForAManagerAndTwoEqualPasscodes()
    {
        QFETCH(QString, name);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, refusal);
        try {
            const Person manager = runTask(staff->enable(name, first, second));
            QVERIFY2(refusal.isEmpty(), "turned on");
            QCOMPARE(manager.name, firstManager);
            QVERIFY(manager.isManager());
            QVERIFY(runTask(staff->isEnabled()));
            QCOMPARE(keyringEntry(), QStringLiteral("on"));
            QVERIFY(runTask(staff->check(manager.id, passcode, true)).accepted());
        } catch (const StaffRefusal& error) {
            QCOMPARE(error.displayText(), refusal);
            QVERIFY(!runTask(staff->isEnabled()));
            QVERIFY(!keyringEntry());
        }
    }

    // Turning off takes an active manager's approval; a cashier's is refused and changes nothing.
    void turningOffNeedsAManager()
    {
        const Person manager = runTask(staff->enable(firstManager, passcode, passcode));
        const Person cashier =
            runTask(staff->add(QStringLiteral("Ben Okafor"), StaffRole::Cashier, passcode, passcode));
        QVERIFY_THROWS_EXCEPTION(StaffRefusal, runTask(staff->disable(Approval{cashier})));
        QVERIFY(runTask(staff->isEnabled()));

        runTask(staff->disable(Approval{manager}));
        QVERIFY(!runTask(staff->isEnabled()));
        QVERIFY(!keyringEntry());
        QVERIFY(!PeopleStore(path()).enabled());
        QCOMPARE(runTask(staff->people()).size(), size_t(2));
    }

    // Removing the people file leaves the control on, with nobody to sign in until recovery; removing
    // the keyring's entry is mended from the file.
    void theControlOutlivesEitherCopy()
    {
        runTask(staff->enable(firstManager, passcode, passcode));
        removeKeyringEntry();
        QVERIFY(runTask(Staff::create(path())->isEnabled()));
        QCOMPARE(keyringEntry(), QStringLiteral("on"));

        removePeopleFile(path());
        QVERIFY(runTask(staff->isEnabled()));
        QVERIFY(runTask(staff->people()).empty());
        auto restarted = Staff::create(path());
        QVERIFY(runTask(restarted->isEnabled()));
        QVERIFY(runTask(restarted->people()).empty());
        // Recovery sets a manager up again on the new file.
        const Person manager = runTask(restarted->appointManager(
            QStringLiteral("Cleo"), QStringLiteral("246813579"), QStringLiteral("246813579")));
        QVERIFY(runTask(staff->check(manager.id, QStringLiteral("246813579"), true)).accepted());
    }

    // Hashing and checking take a noticeable time by design; the UI thread serves its events meanwhile.
    void passcodesAreHashedAwayFromTheUiThread()
    {
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
        ticker.start(0);
        QCoro::Task<Person> adding = staff->enable(firstManager, passcode, passcode);
        QVERIFY(!adding.isReady());
        const Person manager = runTask(std::move(adding));
        QVERIFY(ticks > 0);

        ticks = 0;
        QCoro::Task<PasscodeCheck> checking = staff->check(manager.id, passcode);
        QVERIFY(!checking.isReady());
        QVERIFY(runTask(std::move(checking)).accepted());
        QVERIFY(ticks > 0);
    }
};

QTEST_MAIN(StaffControlTest)
#include "staff_control_test.moc"
