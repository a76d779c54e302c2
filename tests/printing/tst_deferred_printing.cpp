#include "platform/printing/deferred_printing_system.h"
#include "printing/await_task.h"

#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray loadFailure = "the printing system could not be loaded: ";

// The failure text of listing printers; empty when it did not fail as a module that cannot be loaded.
QString listingFailure(DeferredPrintingSystem& system)
{
    try {
        awaitTask(system.listPrinters());
    } catch (const PrintingError& error) {
        const QByteArray text(error.what());
        return text.startsWith(loadFailure) ? QString::fromUtf8(text) : QString();
    }
    return {};
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

// A printing module that cannot be loaded: no printing, and a reason that says why.
class DeferredPrintingTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void moduleThatCannotBeLoaded_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("content"); // written to `path` inside a folder of the test's own
        QTest::newRow("missing") << QStringLiteral("libcounterside-cups.so") << QByteArray();
        QTest::newRow("not a library")
            << QStringLiteral("libcounterside-cups.so") << QByteArrayLiteral("not an ELF file");
        // A real library, without the entry that makes the printing system.
        QTest::newRow("another library")
            << QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Core.so.6")
            << QByteArray();
    }

    void moduleThatCannotBeLoaded()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, content);
        QTemporaryDir folder;
        const QString modulePath = path.startsWith(u'/') ? path : folder.filePath(path);
        if (!content.isEmpty())
            QVERIFY(writeFile(modulePath, content));
        DeferredPrintingSystem system(modulePath);

        QVERIFY(!awaitTask(system.canPrint()));
        QVERIFY(!listingFailure(system).isEmpty());
        try {
            awaitTask(system.printRaw({}, QStringLiteral("Receipt"), QByteArrayLiteral("\x1b@")));
            QFAIL("printed without a printing system");
        } catch (const PrintingError& error) {
            QVERIFY2(QByteArray(error.what()).startsWith(loadFailure), error.what());
        }
    }

    // A failed load is not kept: the next use loads again and sees what is there now.
    void nextUseLoadsAgain()
    {
        QTemporaryDir folder;
        const QString modulePath = folder.filePath(QStringLiteral("libcounterside-cups.so"));
        DeferredPrintingSystem system(modulePath);
        const QString missing = listingFailure(system);
        QVERIFY(!missing.isEmpty());
        QVERIFY(writeFile(modulePath, QByteArrayLiteral("not an ELF file")));
        const QString broken = listingFailure(system);
        QVERIFY(!broken.isEmpty());
        QVERIFY2(broken != missing, qPrintable(broken));
    }
};

QTEST_MAIN(DeferredPrintingTest)
#include "tst_deferred_printing.moc"
