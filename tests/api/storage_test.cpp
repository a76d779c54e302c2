/*
 * Checks that settings and credentials outlive the object that wrote them, by writing through one
 * store and reading back through a second. `init()` gives each row a fresh temporary folder, so
 * the INI-based tests start without a file. The native preferences and the keyring last longer
 * than a row, so the tests that use them remove their entries at the end. Credential calls are
 * tasks, and `runTask` drives each one to its result before the next step.
 */
#include "failure/failure.h"
#include "platform/storage/credential_store.h"
#include "platform/storage/qsettings_preferences.h"
#include "support/task_runner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The preferences store against files, the credential store against the session's keyring.
class StorageTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void preferencesKeepValues_data();
    void preferencesKeepValues();
    void preferencesRemove();
    void preferencesReportFailedWrites_data();
    void preferencesReportFailedWrites();
    void nativePreferencesPersist();
    void installedStore();
    void credentialsKeepValues_data();
    void credentialsKeepValues();
    void credentialsAbsentEntry();

private:
    QString iniFile() const { return directory->filePath(QStringLiteral("preferences.ini")); }

    // Replaced by `init()` before each row; replacing it deletes the previous folder with its
    // files.
    std::unique_ptr<QTemporaryDir> directory;
};

namespace {

// Entries are looked up by service and key, so this name keeps the test's entries apart from those
// of other services.
const QString keyringService = QStringLiteral("TallyGroveStorageTest");

} // namespace

void StorageTest::init()
{
    directory = std::make_unique<QTemporaryDir>();
    QVERIFY(directory->isValid());
}

void StorageTest::preferencesKeepValues_data()
{
    QTest::addColumn<QString>("value");

    QTest::newRow("plain") << "Harbor Till";
    // An empty text has to come back as a present value, not as an absent one.
    QTest::newRow("empty") << "";
    QTest::newRow("yes/no text") << "true";
    QTest::newRow("number-like text") << "0042";
    // QSettings reads an unquoted comma list in an INI file as a list of strings, so the commas
    // must survive as one text.
    QTest::newRow("comma list") << "a, b, c";
    QTest::newRow("INI syntax") << "[General]\nkey=value;x";
    // QSettings gives a leading `@` its own meaning in INI files; the backslashes here are plain
    // characters, not null bytes.
    QTest::newRow("variant syntax") << "@Variant(\\0\\0)";
    QTest::newRow("accents") << "Café Łódź €";
    QTest::newRow("machine identifier") << QString(64, u'f');
}

// A value comes back unchanged from memory, and from the file in a new store.
void StorageTest::preferencesKeepValues()
{
    QFETCH(QString, value);
    {
        // This scope destroys the first store before the file is opened again.
        QSettingsPreferences store(iniFile());
        store.setValue(QStringLiteral("TallyGrove_posIntegration"), value);
        QCOMPARE(store.value(QStringLiteral("TallyGrove_posIntegration")), std::optional<QString>(value));
    }
    const QSettingsPreferences reopened(iniFile());
    QCOMPARE(reopened.value(QStringLiteral("TallyGrove_posIntegration")), std::optional<QString>(value));
}

void StorageTest::preferencesRemove()
{
    {
        QSettingsPreferences store(iniFile());
        QVERIFY(!store.value(QStringLiteral("TallyGrove_Schema")));
        store.setValue(QStringLiteral("TallyGrove_Schema"), QStringLiteral("acme"));
        store.setValue(QStringLiteral("TallyGrove_paymentEnabled"), QStringLiteral("true"));
        store.remove(QStringLiteral("TallyGrove_Schema"));
        // Removing a key that was never written must neither throw nor disturb the other keys.
        store.remove(QStringLiteral("TallyGrove_never_written"));
        QVERIFY(!store.value(QStringLiteral("TallyGrove_Schema")));
    }
    const QSettingsPreferences reopened(iniFile());
    QVERIFY(!reopened.value(QStringLiteral("TallyGrove_Schema")));
    QCOMPARE(reopened.value(QStringLiteral("TallyGrove_paymentEnabled")),
             std::optional<QString>(QStringLiteral("true")));
}

void StorageTest::preferencesReportFailedWrites_data()
{
    QTest::addColumn<bool>("removing");
    QTest::newRow("write") << false;
    QTest::newRow("remove") << true;
}

// The store's folder is replaced by a regular file after the first write, so that nothing more can be
// persisted, and then put back.
void StorageTest::preferencesReportFailedWrites()
{
    QFETCH(bool, removing);
    const QString folder = directory->filePath(QStringLiteral("settings"));
    const QString file = folder + QStringLiteral("/preferences.ini");
    QVERIFY(QDir().mkpath(folder));
    QSettingsPreferences store(file);
    store.setValue(QStringLiteral("TallyGrove_Schema"), QStringLiteral("acme"));
    QVERIFY(QDir().rename(folder, folder + QStringLiteral("-moved")));
    // With a regular file under this name, the folder can neither be entered nor created again.
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        if (removing)
            store.remove(QStringLiteral("TallyGrove_Schema"));
        else
            store.setValue(QStringLiteral("TallyGrove_Schema"), QStringLiteral("other"));
        QFAIL("the write was reported as done");
    } catch (const StorageError& failure) {
        QCOMPARE(failure.displayText(), QStringLiteral("Could not save the settings in %1").arg(file));
    }
    // The failed write is undone in memory too.
    QCOMPARE(store.value(QStringLiteral("TallyGrove_Schema")),
             std::optional<QString>(QStringLiteral("acme")));

    // Once the folder is back, a write reports its own success, not the earlier failure.
    QVERIFY(QFile::remove(folder));
    // The blocker had to go first, because `QDir::rename` does not replace an existing entry.
    QVERIFY(QDir().rename(folder + QStringLiteral("-moved"), folder));
    store.setValue(QStringLiteral("TallyGrove_paymentEnabled"), QStringLiteral("true"));
    store.remove(QStringLiteral("TallyGrove_posIntegration"));
    // `store` is still alive, so the values must be readable by others without waiting for its
    // destructor.
    const QSettingsPreferences reopened(file);
    QCOMPARE(reopened.value(QStringLiteral("TallyGrove_paymentEnabled")),
             std::optional<QString>(QStringLiteral("true")));
    // In the write row, "other" must not reach the file late, along with the successful write.
    QCOMPARE(reopened.value(QStringLiteral("TallyGrove_Schema")),
             std::optional<QString>(QStringLiteral("acme")));
}

// The per-user store lives under the test session's own HOME.
void StorageTest::nativePreferencesPersist()
{
    const QString key = QStringLiteral("TallyGrove_storageTest");
    {
        QSettingsPreferences store;
        store.setValue(key, QStringLiteral("kept"));
    }
    QSettingsPreferences reopened;
    QCOMPARE(reopened.value(key), std::optional<QString>(QStringLiteral("kept")));
    reopened.remove(key);
    QVERIFY(!QSettingsPreferences().value(key));
}

void StorageTest::installedStore()
{
    // Starts from an empty slot whatever ran before; `instance()` then throws instead of returning
    // a reference to nothing.
    PreferencesStore::install(nullptr);
    QVERIFY_THROWS_EXCEPTION(StorageError, PreferencesStore::instance());
    auto store = std::make_unique<QSettingsPreferences>(iniFile());
    // Taken before the move, which leaves `store` empty.
    PreferencesStore* const installed = store.get();
    PreferencesStore::install(std::move(store));
    QCOMPARE(&PreferencesStore::instance(), installed);
    PreferencesStore::install(nullptr);
}

void StorageTest::credentialsKeepValues_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");

    QTest::newRow("plain") << "s3cr3t"
                           << "n3w-s3cr3t";
    QTest::newRow("symbols") << "a+b/c=d;e&f?g"
                             << "%20 \"quoted\"";
    QTest::newRow("accents") << "Łódź-€"
                             << "Café";
    // The replacement is twice as long as the first value, 1024 characters against 512.
    QTest::newRow("long") << QString(512, u'x') << QString(1024, u'y');
}

// Written, read back, replaced and removed.
void StorageTest::credentialsKeepValues()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    CredentialStore store(keyringService);
    const QString key = QStringLiteral("TallyGrove_Secret");
    runTask(store.write(key, first));
    QCOMPARE(runTask(store.read(key)), std::optional<QString>(first));
    // A separate object with the same service name finds the entry, so nothing is kept only in
    // `store`.
    QCOMPARE(runTask(CredentialStore(keyringService).read(key)), std::optional<QString>(first));
    runTask(store.write(key, second));
    QCOMPARE(runTask(store.read(key)), std::optional<QString>(second));
    runTask(store.remove(key));
    QVERIFY(!runTask(store.read(key)));
}

void StorageTest::credentialsAbsentEntry()
{
    CredentialStore store(keyringService);
    const QString key = QStringLiteral("TallyGrove_neverWritten");
    QVERIFY(!runTask(store.read(key)));
    // Removing an absent entry has to end without an error.
    runTask(store.remove(key));
    runTask(store.write(key, QStringLiteral("value")));
    // The same key under another service name is a different entry.
    QVERIFY(!runTask(CredentialStore(QStringLiteral("TallyGroveOtherService")).read(key)));
    runTask(store.remove(key));
}

// Runs with a `QCoreApplication`, whose event loop is enough for the tasks; no display is needed.
QTEST_GUILESS_MAIN(StorageTest)
#include "storage_test.moc"
