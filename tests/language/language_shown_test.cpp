// Every shipped language on the real main window against the local rewards service: its texts, the
// balance in its digits, the Adjust points screen taking points as the language writes them, and the
// plural forms of counts.

#include "main_window/counter_window.h"
#include "models/customer/reward_available.h"
#include "screens/main_window/list_box.h"
#include "screens/main_window/list_rows.h"
#include "screens/main_window/main_window.h"
#include "support/local_service.h"
#include "support/message_boxes.h"
#include "ui/info_chip.h"
#include "ui/interface_language.h"
#include "ui/navigator.h"
#include "ui/screen.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <memory>

// Takes each shipped language through the counter as a clerk meets it: a new service is started
// for every row, the window is opened over it in the row's language, and one customer is looked
// up. The window tests share a table of languages, the same opening steps and a lookup that fails
// when a text equals its source. The plural and reward row tests ask the translator and the row
// builder directly, with no window. The language applies to the whole application, so the clean-up
// puts English back after each row.
class LanguageShownTest final : public QObject
{
    Q_OBJECT

private:
    // Created before the window and released after it, so the service is there for as long as the
    // window may ask it something.
    std::unique_ptr<LocalService> sandbox;
    std::unique_ptr<CounterWindow> counter;

    // A check that fails in here ends this helper only, not the test that called it; the test is
    // marked as failed but goes on.
    void showAdaPark()
    {
        counter->typeAndSearch(QStringLiteral("C1001"));
        QTRY_COMPARE_WITH_TIMEOUT(counter->chip(QStringLiteral("nameChip"))->text(),
                                  QStringLiteral("Ada Park"), 15000);
        // mainWindowInTheLanguage reads the first purchase row, so the list has to be filled
        // before the caller goes on.
        QTRY_VERIFY_WITH_TIMEOUT(!counter->purchasesList()->showsPlaceholder(), 15000);
    }

    // Rows for the three window tests. The birthdate is 12 April 1988 in each language's short
    // form, and only mainWindowInTheLanguage fetches it.
    static void addLanguages()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("birthdate");
        QTest::newRow("Spanish") << "es"
                                 << "12/4/1988";
        QTest::newRow("French") << "fr"
                                << "12/04/1988";
        QTest::newRow("German") << "de"
                                << "12.04.1988";
        // The date holds invisible right-to-left marks beside its slashes. The comparison is
        // exact, so a retyped date without them would not match.
        QTest::newRow("Arabic") << "ar"
                                << "١٢‏/٤‏/١٩٨٨";
    }

    // The text in the language applied, after checking that it has one of its own.
    static QString translated(const char* context, const char* source)
    {
        const QString text = QCoreApplication::translate(context, source);
        // QVERIFY2 returns without a value when it fails, which a function returning QString
        // cannot do, so it sits in a lambda. The failure is still recorded, and the text is
        // returned either way.
        [&] { QVERIFY2(text != QLatin1String(source), source); }();
        return text;
    }

private Q_SLOTS:
    void init() { sandbox = std::make_unique<LocalService>(); }

    void cleanup()
    {
        // The window goes first, while its service still runs. The tests that open no window leave
        // the pointer null, and resetting that does nothing.
        counter.reset();
        sandbox.reset();
        InterfaceLanguage::apply(QStringLiteral("en"));
    }

    void mainWindowInTheLanguage_data() { addLanguages(); }
    // The language is applied after the window is constructed and before it opens. The expected
    // texts come from the translator, the expected digits from a QLocale of the same code.
    void mainWindowInTheLanguage()
    {
        QFETCH(QString, code);
        counter = std::make_unique<CounterWindow>();
        InterfaceLanguage::apply(code);
        counter->open();
        showAdaPark();

        QCOMPARE(counter->find<QLabel>(QStringLiteral("rewardsHeading"))->text(),
                 translated("MainWindow", "Rewards"));
        QCOMPARE(counter->button(QStringLiteral("adjustButton"))->accessibleName(),
                 translated("MainWindow", "Adjust points"));
        // The balance in the language's own digits (Arabic-Indic in Arabic), as the till shows it.
        QLocale locale(code);
        // The balance is shown ungrouped: German gives "1250" here, where the default options
        // would give "1.250". The option also keeps the year below from being written with a
        // separator.
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        QCOMPARE(counter->pointsDisplay()->text(), locale.toString(1250));
        QCOMPARE(counter->pointsDisplay()->accessibleName(),
                 QCoreApplication::translate("MainWindow", "%Ln point(s)", nullptr, 1250));
        // The comparison above would also hold if both sides had fallen back to English, so the
        // English text is ruled out by itself. French differs from it only in the separator.
        QVERIFY(counter->pointsDisplay()->accessibleName() != QStringLiteral("1,250 points"));
        QFETCH(QString, birthdate);
        QCOMPARE(counter->chip(QStringLiteral("birthdateChip"))->text(), birthdate);
        // The latest purchase, a few days ago by the sandbox's clock, is written like the birthdate: the
        // full year in the language's digits, not the service's ISO form.
        const QString latest = counter->purchaseRows().constFirst().section(QStringLiteral(" | "), 1);
        // Formats the year that lies `daysAgo` before today with the ungrouped locale above, so
        // that Arabic looks for Arabic-Indic digits.
        const auto hasYear = [&](int daysAgo) {
            return latest.contains(locale.toString(QDate::currentDate().addDays(-daysAgo).year()));
        };
        // Two ages are tried because they can fall in different years: on 2 January, one day ago
        // is in the new year and three days ago in the old one. A hyphen anywhere after the row's
        // first field counts as the ISO form.
        QVERIFY2((hasYear(1) || hasYear(3)) && !latest.contains(u'-'), qPrintable(latest));
    }

    void errorBoxInTheLanguage_data() { addLanguages(); }
    void errorBoxInTheLanguage()
    {
        QFETCH(QString, code);
        counter = std::make_unique<CounterWindow>();
        InterfaceLanguage::apply(code);
        counter->open();
        showAdaPark();
        // Ada Park has an account already: the service refuses to enrol her again.
        QTest::mouseClick(counter->button(QStringLiteral("enrollButton")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!openMessageBoxes().isEmpty(), 15000);
        QMessageBox* box = openMessageBoxes().constFirst();
        // Compared without translated(), because a language may share the word with English, as
        // Spanish does with "Error"; the same goes for "OK" below.
        QCOMPARE(box->windowTitle(), QCoreApplication::translate("QObject", "Error"));
        // Only the start is compared; what follows the prefix is left open.
        QVERIFY2(box->text().startsWith(translated("MainWindow", "Enrollment failed: ")),
                 qPrintable(box->text()));
        QCOMPARE(box->findChild<QAbstractButton*>(QStringLiteral("errorBoxOkButton"))->text(),
                 QCoreApplication::translate("QObject", "OK"));
        // Closed and waited for, so that no box is left open when the window is torn down or when
        // the next row looks for its own.
        box->close();
        QTRY_VERIFY(openMessageBoxes().isEmpty());
    }

    void adjustPointsTakesTheLanguagesNumbers_data() { addLanguages(); }
    void adjustPointsTakesTheLanguagesNumbers()
    {
        QFETCH(QString, code);
        counter = std::make_unique<CounterWindow>();
        InterfaceLanguage::apply(code);
        counter->open();
        showAdaPark();
        QTest::mouseClick(counter->button(QStringLiteral("adjustButton")), Qt::LeftButton);
        // The fields below are looked up on the current screen, so the test first waits until that
        // is the Adjust points screen.
        QTRY_COMPARE_WITH_TIMEOUT(counter->currentScreenName(), QStringLiteral("adjustPointsScreen"), 10000);
        Screen* screen = counter->navigator().currentScreen();
        QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("reasonLabel"))->text(),
                 translated("AdjustPointsScreen", "Reason"));
        QCOMPARE(screen->findChild<QPushButton*>(QStringLiteral("cancelButton"))->text(),
                 translated("AdjustPointsScreen", "CANCEL"));

        // 1250 points as the language writes them, grouped, typed with an ordinary space where it
        // groups with a no-break one.
        QString typed = QLocale(code).toString(1250);
        // French groups with U+202F, so 1250 is typed as "1 250" with a plain space. German's
        // "1.250" has neither character and stays as it is.
        typed.replace(QChar(0x202F), u' ').replace(QChar(0x00A0), u' ');
        QTest::keyClicks(screen->findChild<QLineEdit*>(QStringLiteral("reasonField")),
                         QStringLiteral("Gift"));
        auto* pointsField = screen->findChild<QLineEdit*>(QStringLiteral("pointsField"));
        // keyClicks narrows each character to Latin-1, which would lose the Arabic-Indic digits.
        // Sending the character as the event's text keeps it whole.
        for (const QChar character : std::as_const(typed))
            QTest::sendKeyEvent(QTest::Click, pointsField, Qt::Key_unknown, QString(character),
                                Qt::NoModifier);
        // Qt's own texts are in the language too, here the field's standard menu (a child of the field).
        QMenu* menu = pointsField->createStandardContextMenu();
        QStringList menuTexts;
        // Drops the shortcut that follows a tab, so "&Paste" and a tab and "Ctrl+V" leave
        // "&Paste". The ampersand stays, as the translated text has one too.
        for (const QAction* action : menu->actions())
            menuTexts.append(action->text().section(u'\t', 0, 0));
        delete menu;
        // The lookup fails by itself when Qt's own catalogue is not loaded, since the text then
        // equals its source.
        QVERIFY2(menuTexts.contains(translated("QLineEdit", "&Paste")), qPrintable(menuTexts.join(u'|')));
        auto* ok = screen->findChild<QPushButton*>(QStringLiteral("okButton"));
        // An enabled button shows that the typed form was accepted as a number. A click on a
        // disabled one would do nothing, and the wait below would only time out.
        QVERIFY2(ok->isEnabled(), qPrintable(typed));
        QTest::mouseClick(ok, Qt::LeftButton);
        // The service received 1250, and the balance reads 2500 in the language's digits.
        QLocale locale(code);
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        // A depth of 1 means that the screen has closed and the main window is showing again.
        QTRY_COMPARE_WITH_TIMEOUT(counter->navigator().depth(), 1, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(counter->pointsDisplay()->text(), locale.toString(2500), 15000);
    }

    void pluralForms_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("points");
        // The counts are picked to reach different plural forms, and 1250 also shows that %Ln
        // groups the digits, unlike the balance.
        QTest::newRow("English, 1") << "en" << 1 << "1 point";
        QTest::newRow("English, 2") << "en" << 2 << "2 points";
        QTest::newRow("English, 1250") << "en" << 1250 << "1,250 points";
        QTest::newRow("Spanish, 1") << "es" << 1 << "1 punto";
        QTest::newRow("Spanish, 7") << "es" << 7 << "7 puntos";
        QTest::newRow("French, 1") << "fr" << 1 << "1 point";
        QTest::newRow("French, 7") << "fr" << 7 << "7 points";
        QTest::newRow("German, 1") << "de" << 1 << "1 Punkt";
        QTest::newRow("German, 1250") << "de" << 1250 << "1.250 Punkte";
        // Arabic has separate forms for one and two, and these carry no number at all. 5 and 11
        // reach two more forms, with the noun in the plural and in the singular.
        QTest::newRow("Arabic, 1") << "ar" << 1 << "نقطة واحدة";
        QTest::newRow("Arabic, 2") << "ar" << 2 << "نقطتان";
        QTest::newRow("Arabic, 5") << "ar" << 5 << QLocale(QStringLiteral("ar")).toString(5) + " نقاط";
        QTest::newRow("Arabic, 11") << "ar" << 11 << QLocale(QStringLiteral("ar")).toString(11) + " نقطة";
    }

    void pluralForms()
    {
        QFETCH(QString, code);
        QFETCH(int, count);
        QFETCH(QString, points);
        InterfaceLanguage::apply(code);
        // Translations are kept by context, so the same source text has an entry in each of the
        // two and both need their plural forms.
        QCOMPARE(QCoreApplication::translate("RewardRow", "%Ln point(s)", nullptr, count), points);
        QCOMPARE(QCoreApplication::translate("MainWindow", "%Ln point(s)", nullptr, count), points);
    }

    // A reward's points and the time it has left, in the language's digits and units; a time the
    // service writes in another form is shown as it came.
    void rewardRowInTheLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expiresIn");
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("shown");
        QTest::newRow("English") << "en"
                                 << "5h 2d"
                                 << "1250"
                                 << "5h 2d";
        QTest::newRow("Spanish") << "es"
                                 << "5h 2d"
                                 << "1250"
                                 << "5 h 2 d";
        QTest::newRow("French") << "fr"
                                << "5h 2d"
                                << "1250"
                                << "5 h 2 j";
        // A time with a single unit: the missing hours leave neither a zero nor a stray space.
        QTest::newRow("German, days alone") << "de"
                                            << "2d"
                                            << "1250"
                                            << "2 T.";
        QTest::newRow("German") << "de"
                                << "5h 2d"
                                << "1250"
                                << "5 Std. 2 T.";
        QTest::newRow("Arabic") << "ar"
                                << "5h 2d"
                                << "١٢٥٠"
                                << "٥ س ٢ ي";
        // The fraction keeps the time in the service's own digits, while the points beside it
        // still turn Arabic-Indic.
        QTest::newRow("Arabic, another form") << "ar"
                                              << "1.5h"
                                              << "١٢٥٠"
                                              << "1.5h";
        // "05h" is not rewritten as "5 Std.": a leading zero counts as another form.
        QTest::newRow("German, leading zero") << "de"
                                              << "05h"
                                              << "1250"
                                              << "05h";
    }

    void rewardRowInTheLanguage()
    {
        QFETCH(QString, code);
        QFETCH(QString, expiresIn);
        QFETCH(QString, points);
        QFETCH(QString, shown);
        InterfaceLanguage::apply(code);
        // The row is built straight from a reward, after the language is applied, because its
        // texts are made during this call.
        const RowContent row = rewardRow(RewardAvailable({.points = 1250,
                                                          .title = QStringLiteral("Mug"),
                                                          .shortbody = std::nullopt,
                                                          .expiresIn = expiresIn,
                                                          .messageid = std::nullopt}));
        const QList<RowLine>& lines = row.columns.constFirst().lines;
        // The size is checked before the lines are indexed: the points come first, the time left
        // second.
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].text, points);
        QCOMPARE(lines[1].text, shown);
        // The description has to carry the time in the same wording as the visible line.
        QVERIFY2(row.description.contains(shown), qPrintable(row.description));
    }
};

QTEST_MAIN(LanguageShownTest)
#include "language_shown_test.moc"
