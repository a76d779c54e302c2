// The build's check of the shipped translations, run on small Linguist sources: it passes a finished
// one and fails every way a text can be left unfinished.

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A Linguist source with the one message `message`, beside a finished one.
QByteArray linguistSource(const QByteArray& message)
{
    // The finished message has a semicolon in both texts because CMake splits lists there: each
    // row also shows that the checker copes with such a text.
    return R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>MainWindow</name>
    <message>
        <source>Rewards; all of them</source>
        <translation>Prämien; alle</translation>
    </message>
    )" + message +
           R"(
</context>
</TS>
)";
}

} // namespace

class TranslationCheckTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // `told` is the reason the checker must give; rows that pass leave it empty, and it is not
    // compared for them.
    void check_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QString>("told");
        QTest::newRow("finished") << QByteArray(R"(<message><source>Save</source>
        <translation>Speichern</translation></message>)")
                                  << true << QString();
        QTest::newRow("finished plural") << QByteArray(R"(<message numerus="yes"><source>%n points</source>
        <translation><numerusform>%n Punkt</numerusform><numerusform>%n Punkte</numerusform></translation>
        </message>)") << true << QString();
        // Passes although it is empty: a vanished message is no longer in the sources, so nothing
        // shows it.
        QTest::newRow("gone from the sources") << QByteArray(R"(<message><source>Old</source>
        <translation type="vanished"></translation></message>)")
                                               << true << QString();
        // The text is there, but the mark alone must fail it.
        QTest::newRow("marked unfinished") << QByteArray(R"(<message><source>Save</source>
        <translation type="unfinished">Speichern</translation></message>)")
                                           << false << "marked unfinished";
        QTest::newRow("empty") << QByteArray(R"(<message><source>Save</source>
        <translation></translation></message>)")
                               << false << "empty translation";
        QTest::newRow("no translation")
            << QByteArray(R"(<message><source>Save</source></message>)") << false << "no translation";
        // One filled form is not enough: German has two, and the second is missing here.
        QTest::newRow("empty plural form") << QByteArray(R"(<message numerus="yes"><source>%n points</source>
        <translation><numerusform>%n Punkt</numerusform><numerusform></numerusform></translation>
        </message>)") << false << "a plural form is empty";
    }

    // Writes the source to a folder of its own, runs the check on it as the build would, with
    // CMake in script mode, and judges the exit code and the words printed.
    void check()
    {
        QFETCH(QByteArray, message);
        QFETCH(bool, passes);
        QFETCH(QString, told);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QFile source(folder.filePath(QStringLiteral("counterside_de.ts")));
        QVERIFY(source.open(QIODevice::WriteOnly));
        source.write(linguistSource(message));
        // Closing writes out what is buffered, before another process reads the file.
        source.close();

        QProcess checker;
        // CMake prints errors to the error channel, so both channels are read as one.
        checker.setProcessChannelMode(QProcess::MergedChannels);
        const QString script =
            qEnvironmentVariable("TALLY_SOURCE_DIR") + QStringLiteral("/cmake/check_translations.cmake");
        // The definition has to come before -P, or the script would not see it.
        checker.start(QStringLiteral(CMAKE_COMMAND),
                      {QStringLiteral("-DTS_FILES=") + source.fileName(), QStringLiteral("-P"), script});
        QVERIFY(checker.waitForFinished(60000));
        // CMake wraps its messages: compared with single spaces.
        const QString output = QString::fromUtf8(checker.readAll()).simplified();
        // The exit code means something only after a normal exit.
        QCOMPARE(checker.exitStatus(), QProcess::NormalExit);
        QVERIFY2((checker.exitCode() == 0) == passes, qPrintable(output));
        if (!passes) {
            // The reason and the file must both be named, so a run that fails for another cause,
            // such as a script not found, does not count.
            QVERIFY2(output.contains(told), qPrintable(output));
            QVERIFY2(output.contains(QStringLiteral("counterside_de.ts")), qPrintable(output));
        }
    }
};

QTEST_MAIN(TranslationCheckTest)
#include "translation_check_test.moc"
