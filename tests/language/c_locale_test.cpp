// Where the system names no language (the C or POSIX locale, LANGUAGE unset: see CMakeLists.txt), the
// counter shows its English texts with English's plural forms, as it does when English is chosen: "1
// point" and "1,275 points", never the source text's "1,275 point(s)".

#include "ui/interface_language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTest>

class CLocaleTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QCOMPARE(QLocale::system().language(), QLocale::C); }

    void cleanup() { InterfaceLanguage::apply(QStringLiteral("en")); }

    void countsTakeEnglishPluralForms_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("shown");
        for (const QString& choice : {InterfaceLanguage::systemChoice, QStringLiteral("en")}) {
            const QByteArray name = choice.isEmpty() ? "system language" : "English";
            QTest::addRow("%s, one", name.constData()) << choice << 1 << "1 point";
            QTest::addRow("%s, many", name.constData()) << choice << 1275 << "1,275 points";
            QTest::addRow("%s, none", name.constData()) << choice << 0 << "0 points";
        }
    }

    void countsTakeEnglishPluralForms()
    {
        QFETCH(QString, choice);
        QFETCH(int, count);
        QFETCH(QString, shown);
        InterfaceLanguage::apply(choice);
        QCOMPARE(QCoreApplication::translate("MainWindow", "%Ln point(s)", nullptr, count), shown);
    }
};

QTEST_MAIN(CLocaleTest)
#include "c_locale_test.moc"
