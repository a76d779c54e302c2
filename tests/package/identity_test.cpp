// The application's identity as each platform's files state it: the macOS bundle's Info.plist and
// entitlements, the desktop entry, the AppStream metadata and the Debian changelog name the same ID and
// the project's version, so that the deliverables of one build cannot drift apart.

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// Reads packaging files of several platforms and compares what they state. The application ID is
// not written down here: initTestCase(), which Qt Test runs first, takes it from the name of the
// one desktop entry and builds the Linux paths that later slots use. Small XML helpers turn files
// into strings or a map, and a file that cannot be opened reads as empty, so it shows up as a
// failed comparison. Paths start at TALLY_SOURCE_DIR or TALLY_BINARY_DIR, which must be set in the
// environment.
QString sourcePath(const QString& path)
{
    return qEnvironmentVariable("TALLY_SOURCE_DIR") + u'/' + path;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The top-level dictionary of a property list: each key with its string, or "true"/"false".
QMap<QString, QString> propertyList(const QString& path)
{
    QMap<QString, QString> values;
    QXmlStreamReader xml(contents(path));
    QString key;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString element = xml.name().toString();
        if (element == u"key")
            key = xml.readElementText();
        else if (element == u"string")
            values.insert(key, xml.readElementText());
        else if (element == u"true" || element == u"false")
            values.insert(key, element);
    }
    // Empty input also ends in a parser error, so a missing file yields this entry rather than a
    // silently empty map.
    if (xml.hasError())
        values.insert(QStringLiteral("<error>"), xml.errorString());
    return values;
}

// The text of the first element of that name in an XML file, or of one of its attributes.
QString firstOf(const QString& path, const QString& element, const QString& attribute = {})
{
    QXmlStreamReader xml(contents(path));
    while (!xml.atEnd()) {
        // The first match ends the search; an element that is absent and an attribute that is
        // absent both give an empty string.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == element)
            return attribute.isEmpty() ? xml.readElementText() : xml.attributes().value(attribute).toString();
    }
    return {};
}

} // namespace

class IdentityTest final : public QObject
{
    Q_OBJECT

private:
    QString appId;
    QString desktopEntry;
    QString metainfo;

private Q_SLOTS:
    void initTestCase()
    {
        const QStringList entries = QDir(sourcePath(QStringLiteral("host/linux")))
                                        .entryList({QStringLiteral("*.desktop")}, QDir::Files);
        // A failure here ends the slot before constFirst() could touch an empty list, and Qt Test
        // then skips the test slots.
        QCOMPARE(entries.size(), 1);
        appId = entries.constFirst().chopped(int(qstrlen(".desktop")));
        // At least three lower-case parts are needed: "a.b.c" matches, "a.b" does not, nor does a
        // part with a digit or hyphen.
        QVERIFY(QRegularExpression(QStringLiteral("^[a-z]+(\\.[a-z]+){2,}$")).match(appId).hasMatch());
        desktopEntry = sourcePath(QStringLiteral("host/linux/") + entries.constFirst());
        metainfo = sourcePath(QStringLiteral("host/linux/%1.metainfo.xml").arg(appId));
    }

    void desktopEntryAndMetadataNameTheId()
    {
        const QByteArray entry = contents(desktopEntry);
        // The newlines on both sides make this match a whole line, so a longer value that merely
        // begins with the ID fails.
        QVERIFY(entry.contains("\nIcon=" + appId.toUtf8() + '\n'));
        QVERIFY(entry.contains("\nExec=counterside\n"));
        QCOMPARE(firstOf(metainfo, QStringLiteral("id")), appId);
        QCOMPARE(firstOf(metainfo, QStringLiteral("launchable")), appId + QStringLiteral(".desktop"));
        QVERIFY(QFile::exists(sourcePath(QStringLiteral("host/icons/%1.svg").arg(appId))));
    }

    void bundleDescription()
    {
        const QMap<QString, QString> info =
            propertyList(qEnvironmentVariable("TALLY_BINARY_DIR") + QStringLiteral("/host/Info.plist"));
        // Checked first so that a broken file reports the parser's message instead of a wrong
        // identifier.
        QVERIFY2(!info.contains(QStringLiteral("<error>")),
                 qPrintable(info.value(QStringLiteral("<error>"))));
        QCOMPARE(info.value(QStringLiteral("CFBundleIdentifier")), appId);
        QCOMPARE(info.value(QStringLiteral("CFBundleExecutable")), QStringLiteral("counterside"));
        QCOMPARE(info.value(QStringLiteral("CFBundlePackageType")), QStringLiteral("APPL"));
        QCOMPARE(info.value(QStringLiteral("LSMinimumSystemVersion")), QStringLiteral("10.14"));
        QCOMPARE(info.value(QStringLiteral("CFBundleShortVersionString")),
                 QStringLiteral(TALLY_PROJECT_VERSION));
        QCOMPARE(info.value(QStringLiteral("CFBundleVersion")), QStringLiteral(TALLY_PROJECT_VERSION));
        const QString icon = info.value(QStringLiteral("CFBundleIconFile"));
        // The value is appended as it stands, so the plist has to give the full file name; the
        // content must begin with the icns signature.
        QVERIFY(contents(sourcePath(QStringLiteral("host/icons/") + icon)).startsWith("icns"));
    }

    void sandboxEntitlements()
    {
        const QMap<QString, QString> entitlements =
            propertyList(sourcePath(QStringLiteral("host/macos/counterside.entitlements")));
        const QMap<QString, QString> expected{
            {QStringLiteral("com.apple.security.app-sandbox"), QStringLiteral("true")},
            {QStringLiteral("com.apple.security.network.client"), QStringLiteral("true")},
            {QStringLiteral("com.apple.security.print"), QStringLiteral("true")},
            {QStringLiteral("com.apple.security.device.usb"), QStringLiteral("true")},
            {QStringLiteral("com.apple.security.device.bluetooth"), QStringLiteral("true")}};
        // Comparing whole maps makes an additional entitlement fail as well as a missing one, and
        // also a parser error, which adds its own key.
        QCOMPARE(entitlements, expected);
    }

    void releaseNotesCarryTheProjectVersion()
    {
        // Since firstOf() stops at the first release element, the current version has to be listed
        // on top.
        QCOMPARE(firstOf(metainfo, QStringLiteral("release"), QStringLiteral("version")),
                 QStringLiteral(TALLY_PROJECT_VERSION));
        const QByteArray changelog = contents(sourcePath(QStringLiteral("packaging/changelog")));
        // The literals join at compile time: version 1.2.0 would require the file to begin with
        // "tally-grove-counter (1.2.0) ".
        QVERIFY(changelog.startsWith("tally-grove-counter (" TALLY_PROJECT_VERSION ") "));
    }
};

QTEST_GUILESS_MAIN(IdentityTest)
#include "identity_test.moc"
