#include "platform/printing/deferred_printing_system.h"
#include "printing/await_task.h"

#include <QTemporaryDir>
#include <QTest>

// A printing module that cannot be loaded: no printing, a clear reason, and the next use tries again.
class DeferredPrintingTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void moduleThatCannotBeLoaded_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("missing") << QStringLiteral("libcounterside-cups.so") << QByteArray();
        QTest::newRow("not a library")
            << QStringLiteral("libcounterside-cups.so") << QByteArrayLiteral("not an ELF file");
        // A real library, without the entry that makes the printing system.
        QTest::newRow("another library") << QStringLiteral("libz.so.1") << QByteArray();
    }

    void moduleThatCannotBeLoaded()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QTemporaryDir folder;
        QString path = folder.filePath(fileName);
        if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
        } else if (fileName == QStringLiteral("libz.so.1")) {
            path = fileName; // found through the system's library path
        }
        DeferredPrintingSystem system(path);

        QVERIFY(!awaitTask(system.canPrint()));
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                awaitTask(system.listPrinters());
                QFAIL("listed printers without a printing system");
            } catch (const PrintingError& error) {
                QVERIFY2(QByteArray(error.what()).startsWith("the printing system could not be loaded: "),
                         error.what());
            }
        }
        try {
            awaitTask(system.printRaw({}, QStringLiteral("Receipt"), QByteArrayLiteral("\x1b@")));
            QFAIL("printed without a printing system");
        } catch (const PrintingError&) {
        }
    }
};

QTEST_MAIN(DeferredPrintingTest)
#include "tst_deferred_printing.moc"
