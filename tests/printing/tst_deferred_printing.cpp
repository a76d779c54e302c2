#include "platform/printing/capability_profile.h"
#include "platform/printing/deferred_printing_system.h"
#include "platform/printing/escpos_generator.h"
#include "platform/printing/pdf_document.h"
#include "platform/printing/png_image.h"
#include "platform/printing/qr_raster.h"
#include "printing/await_task.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <type_traits>

namespace {

// Every failure the printing layer raises is one of the project's.
static_assert(std::is_base_of_v<Failure, PrintingError> && std::is_base_of_v<Failure, EscPosError> &&
              std::is_base_of_v<Failure, UnknownProfile> && std::is_base_of_v<Failure, PdfError> &&
              std::is_base_of_v<Failure, PngError> && std::is_base_of_v<Failure, QrRasterError>);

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

// A language that writes every text of the context "Printing" between guillemets, to show which texts
// reach the translation system.
class MarkingTranslator final : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* = nullptr,
                      int = -1) const override
    {
        return QLatin1String(context) == QLatin1String("Printing")
                   ? QStringLiteral("\u00ab%1\u00bb").arg(QString::fromUtf8(sourceText))
                   : QString();
    }
};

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

        // A failure of the project's shape: its display text in the counter's language, what() the same.
        MarkingTranslator language;
        QCoreApplication::installTranslator(&language);
        const auto removeLanguage = qScopeGuard([&] { QCoreApplication::removeTranslator(&language); });
        try {
            awaitTask(system.listPrinters());
            QFAIL("listed printers without a printing system");
        } catch (const Failure& failure) {
            QVERIFY2(failure.displayText().startsWith(
                         QStringLiteral("\u00abthe printing system could not be loaded: ")),
                     qPrintable(failure.displayText()));
            QCOMPARE(QString::fromUtf8(failure.what()), failure.displayText());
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
