// The people file on real SQLite files: people and their roles, the passcodes kept only as hashes, the
// file's privacy, the limit on wrong passcodes and the settings.
#include "fake_clock.h"
#include "staff/passcode.h"
#include "staff/people_store.h"
#include "ui/interface_language.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace std::chrono_literals;

// Tests a PeopleStore on real SQLite files, with a clock that moves only when a test moves it.
// init() gives each test function and each data row an empty folder and a reset clock, so no test
// sees another's people or waits. A test opens the store through open(), changes it, and often
// opens it again to read back what reached the file. The metatype declaration makes seconds known
// to Qt's type system, which the wait column of waitLengths_data() goes through.
Q_DECLARE_METATYPE(std::chrono::seconds)

namespace {

const QString anna = QStringLiteral("Anna Kowalska");
const QString annaCode = QStringLiteral("40817293");
const QString ben = QStringLiteral("Ben Okafor");
const QString benCode = QStringLiteral("58203716");

// Qt on Unix reports the rights of the owner and of the current user separately, so a file with
// mode 600 shows both pairs and the comparison has to name both.
constexpr QFileDevice::Permissions ownerReadWrite =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;

// Flattens people into one line each, so that a single comparison covers order, name, role and
// activity. An active cashier is the bare name; an inactive manager reads "Anna Kowalska (manager)
// (inactive)".
QStringList names(const std::vector<Person>& people)
{
    QStringList found;
    for (const Person& person : people)
        found.append(person.name + (person.isManager() ? QStringLiteral(" (manager)") : QString()) +
                     (person.active ? QString() : QStringLiteral(" (inactive)")));
    return found;
}

} // namespace

class PeopleStoreTest final : public QObject
{
    Q_OBJECT

private:
    // Only fileIsPrivateAndHoldsNoPasscode() makes the "data" folder beforehand; elsewhere opening
    // the store has to create it.
    QString path() const { return folder->filePath(QStringLiteral("data/people.sqlite")); }
    // The clock handed over shares its time with the fixture's, so advance() also reaches stores
    // that are already open. In "store = open()" the new store is built before the old one is
    // destroyed, so both are briefly open on the same file.
    std::unique_ptr<PeopleStore> open() { return std::make_unique<PeopleStore>(path(), time.clock()); }

    // Replacing it deletes the previous test's folder from the disk, so stores must be gone by
    // then; the tests keep them in local variables.
    std::unique_ptr<QTemporaryDir> folder;
    FakeClock time;

private Q_SLOTS:
    // The refusals' counts in their English plural forms.
    void initTestCase() { InterfaceLanguage::apply(QStringLiteral("en")); }

    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        // A failure here makes QTest skip the test function, so none runs without a folder.
        QVERIFY(folder->isValid());
        time = FakeClock();
    }

    // Managers add, rename, deactivate and promote people and reset passcodes; the file keeps it all
    // under ids that do not change.
    void peopleAreKeptAndChanged()
    {
        auto store = open();
        const Person manager = store->appointManager(anna, annaCode);
        const Person cashier = store->add(ben, StaffRole::Cashier, benCode);
        QCOMPARE(names(store->people()), QStringList({anna + " (manager)", ben}));
        QVERIFY(store->enabled());

        store->rename(cashier.id, QStringLiteral("  Benedict   Okafor "));
        // The promotion comes before Anna's deactivation: until then she is the only active
        // manager, and the store would refuse to deactivate her.
        store->setRole(cashier.id, StaffRole::Manager);
        store->setActive(manager.id, false);
        // Opening anew makes the comparisons below read what was saved. The name comes back with
        // its outer spaces gone and the inner run of three reduced to one.
        store = open();
        QCOMPARE(names(store->people()),
                 QStringList({anna + " (manager) (inactive)", "Benedict Okafor (manager)"}));
        QCOMPARE(store->person(cashier.id)->name, QStringLiteral("Benedict Okafor"));

        store->resetPasscode(cashier.id, QStringLiteral("777000111"));
        // The last argument asks whether the person must be a manager. This one failure is far
        // from the five that start a wait, so the next check is answered at once.
        QVERIFY(!store->check(cashier.id, benCode, false).accepted());
        QVERIFY(store->check(cashier.id, QStringLiteral("777000111"), true).accepted());
        // Inactive people and cashiers asked for as managers are refused without a count.
        QCOMPARE(store->check(manager.id, annaCode, false).result, PasscodeCheck::Result::Refused);
        store->setActive(manager.id, true);
        store->setRole(manager.id, StaffRole::Cashier);
        // The same passcode is refused for a manager's task and accepted on the next line without
        // that demand, so the role alone decides here.
        QCOMPARE(store->check(manager.id, annaCode, true).result, PasscodeCheck::Result::Refused);
        QVERIFY(store->check(manager.id, annaCode, false).accepted());
    }

    // "change" selects a branch in changesAreRefused(), where the last row falls to the final
    // else; "reason" is the whole English text expected.
    void changesAreRefused_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty name") << "add-empty"
                                    << "A person needs a name.";
        QTest::newRow("name taken in another case") << "add-taken"
                                                    << "Someone is already called ANNA KOWALSKA.";
        QTest::newRow("rename onto another") << "rename-taken"
                                             << "Someone is already called Anna Kowalska.";
        // The branch tries "12345", one digit below the minimum of six.
        QTest::newRow("short passcode") << "add-short"
                                        << "A passcode has at least 6 digits.";
        QTest::newRow("letters in a passcode") << "add-letters"
                                               << "A passcode has digits only.";
        QTest::newRow("demote the last manager")
            << "demote"
            << "Anna Kowalska is the only active manager. Make someone else a manager first.";
        QTest::newRow("deactivate the last manager")
            << "deactivate"
            << "Anna Kowalska is the only active manager. Make someone else a manager first.";
    }

    void changesAreRefused()
    {
        QFETCH(QString, change);
        QFETCH(QString, reason);
        auto store = open();
        const Person manager = store->appointManager(anna, annaCode);
        const Person cashier = store->add(ben, StaffRole::Cashier, benCode);
        // Taken after both people are added, to show at the end that a refused change left no
        // trace in the list.
        const QStringList before = names(store->people());
        try {
            if (change == u"add-empty")
                store->add(QStringLiteral("   "), StaffRole::Cashier, benCode);
            else if (change == u"add-taken")
                store->add(anna.toUpper(), StaffRole::Cashier, benCode);
            else if (change == u"rename-taken")
                store->rename(cashier.id, anna);
            else if (change == u"add-short")
                store->add(QStringLiteral("Cleo"), StaffRole::Cashier, QStringLiteral("12345"));
            else if (change == u"add-letters")
                store->add(QStringLiteral("Cleo"), StaffRole::Cashier, QStringLiteral("12345a"));
            else if (change == u"demote")
                store->setRole(manager.id, StaffRole::Cashier);
            else
                store->setActive(manager.id, false);
            // Reached only if the store did not throw. QFAIL records the failure and leaves the
            // function.
            QFAIL("the change was taken");
        } catch (const StaffRefusal& refusal) {
            QCOMPARE(refusal.displayText(), reason);
        }
        QCOMPARE(names(store->people()), before);
    }

    // The file and its folder are the user's alone, also when the folder was there, open to others,
    // before; no passcode is in any of the files, only their salted hashes.
    void fileIsPrivateAndHoldsNoPasscode()
    {
        const QString data = QFileInfo(path()).absolutePath();
        // Made before the store opens, so that the store meets an existing folder that others can
        // read and has to narrow its rights.
        QVERIFY(QDir().mkpath(data));
        QVERIFY(QFile::setPermissions(data, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::ExeOther));
        // Stays open to the end of the test: SQLite normally removes the -wal file when the last
        // connection closes, and the scan below needs it.
        auto store = open();
        const Person manager = store->appointManager(anna, annaCode);
        const Person cashier = store->add(ben, StaffRole::Cashier, benCode);
        store->check(cashier.id, benCode, false);
        store->check(manager.id, QStringLiteral("99999999"), true);
        // An Arabic-Indic passcode is the same digits.
        store->resetPasscode(cashier.id, QStringLiteral("٥٨٢٠٣٧١٦٠"));
        // The passcode was set in Arabic-Indic digits and is typed here in Latin ones, so both
        // forms must be brought to the same digits before hashing.
        QVERIFY(store->check(cashier.id, QStringLiteral("582037160"), false).accepted());

        QCOMPARE(QFileInfo(data).permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                                    QFileDevice::WriteUser | QFileDevice::ExeUser);
        const QStringList files = QDir(data).entryList(QDir::Files);
        // Recent writes sit in the write-ahead log before they reach the main file, so a scan
        // without it would prove little.
        QVERIFY2(files.contains(QStringLiteral("people.sqlite-wal")), qPrintable(files.join(' ')));
        for (const QString& name : files) {
            const QString file = QDir(data).filePath(name);
            QCOMPARE(QFileInfo(file).permissions(), ownerReadWrite);
            QFile bytes(file);
            QVERIFY(bytes.open(QIODevice::ReadOnly));
            const QByteArray content = bytes.readAll();
            for (const QString& passcode : {annaCode, benCode, QStringLiteral("582037160")}) {
                QVERIFY2(!content.contains(passcode.toUtf8()), qPrintable(name));
                // Looks for the passcode as UTF-16 too, two bytes a digit: the 8 digits of
                // annaCode make 16 bytes.
                QVERIFY2(!content.contains(QByteArray(reinterpret_cast<const char*>(passcode.utf16()),
                                                      passcode.size() * 2)),
                         qPrintable(name));
            }
            // Shows that hashes really were written, so that finding no passcode does not merely
            // mean that nothing was saved.
            if (name == u"people.sqlite-wal")
                QVERIFY(content.contains("$argon2id$"));
        }
    }

    void waitLengths_data()
    {
        QTest::addColumn<int>("failures");
        QTest::addColumn<std::chrono::seconds>("wait");
        // The fifth failure brings 30 seconds and each further one doubles it: the twelfth gives
        // 30 x 2^7 = 3840.
        QTest::newRow("first") << 1 << 0s;
        QTest::newRow("fourth") << 4 << 0s;
        QTest::newRow("fifth") << 5 << 30s;
        QTest::newRow("sixth") << 6 << 60s;
        QTest::newRow("seventh") << 7 << 120s;
        QTest::newRow("twelfth") << 12 << 3840s;
        // Doubling would give 30 x 2^35 seconds here, beyond a 32-bit integer, so the row tests
        // both the limit of a day and the arithmetic on the way to it.
        QTest::newRow("at most a day") << 40 << std::chrono::seconds(24h);
    }

    void waitLengths()
    {
        QFETCH(int, failures);
        QFETCH(std::chrono::seconds, wait);
        QCOMPARE(PeopleStore::waitAfter(failures).count(), wait.count());
    }

    // Five wrong passcodes make the person wait 30 seconds, each further one twice as long; the wait
    // holds against the right passcode and a new opening of the file; a right passcode afterwards
    // clears the count.
    void wrongPasscodesMakeThePersonWait()
    {
        auto store = open();
        const Person manager = store->appointManager(anna, annaCode);
        const QString wrong = QStringLiteral("11112222");
        for (int attempt = 1; attempt <= 4; ++attempt) {
            const PasscodeCheck check = store->check(manager.id, wrong, true);
            QCOMPARE(check.result, PasscodeCheck::Result::Wrong);
            // Runs 4, 3, 2, 1 over the loop.
            QCOMPARE(check.attemptsLeft, 5 - attempt);
            QVERIFY(!check.waitUntil);
        }
        PasscodeCheck check = store->check(manager.id, wrong, true);
        QCOMPARE(check.result, PasscodeCheck::Result::Wrong);
        // The wait is kept as a moment, not a length: 09:26:53 plus 30 seconds is 09:27:23.
        QCOMPARE(check.waitUntil, time.now().addSecs(30));

        time.advance(29s);
        store = open();
        check = store->check(manager.id, annaCode, true);
        QCOMPARE(check.result, PasscodeCheck::Result::Waiting);
        // The end has not moved: 29 seconds on it is 09:27:22, one second short.
        QCOMPARE(check.waitUntil, time.now().addSecs(1));

        time.advance(1s);
        check = store->check(manager.id, wrong, true);
        // The wait is over at its very last second. This is the sixth failure, hence 60 seconds;
        // had the attempt during the wait counted, it would be the seventh and give 120.
        QCOMPARE(check.waitUntil, time.now().addSecs(60));
        time.advance(60s);
        store = open();
        QVERIFY(store->check(manager.id, annaCode, false).accepted());
        check = store->check(manager.id, wrong, true);
        // One failure after a success leaves 5 - 1 = 4, so the count started afresh.
        QCOMPARE(check.attemptsLeft, 4);
        QVERIFY(!check.waitUntil);
    }

    void settingsAreKept()
    {
        auto store = open();
        // A new file, with nothing stored yet, answers with the defaults.
        QCOMPARE(store->settings(), StaffSettings());
        StaffSettings settings;
        settings.limits = {250, 1000, 0, 40};
        settings.idleMinutes = 12;
        store->setSettings(settings);
        // Read through a second store while the first is open, so the values must come from the
        // file. A limit of 0 is accepted.
        QCOMPARE(open()->settings(), settings);
        settings.idleMinutes = 0;
        QVERIFY_THROWS_EXCEPTION(StaffRefusal, store->setSettings(settings));
        // Valid again, so that the negative limit alone causes the next refusal.
        settings.idleMinutes = 3;
        settings.limits.addPerDay = -1;
        QVERIFY_THROWS_EXCEPTION(StaffRefusal, store->setSettings(settings));
        // Neither refused call changed the stored 12 minutes.
        QCOMPARE(store->settings().idleMinutes, 12);
    }
};

// The test class is declared in a source file, so its moc output has to be included after it.
QTEST_MAIN(PeopleStoreTest)
#include "people_store_test.moc"
