// The interface language chosen in Configure: stored with the workstation's preferences and applied at
// once to the main window under it, its layout direction and the default locale, without a restart.

#include "main_window/counter_window.h"
#include "platform/storage/preferences_store.h"
#include "screens/main_window/main_window.h"
#include "support/local_service.h"
#include "ui/interface_language.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// The preferences key that saving in Configure writes. The tests set it to prepare a stored choice
// and read it back to see what was kept.
const QString languageKey = QStringLiteral("TallyGrove_language");

} // namespace

// Drives the Configure screen by its own buttons and list, then looks at what a choice changed:
// the stored preference, the texts of the main window, the layout direction and the default
// locale. Every test starts with an open window in English over a new service, and English is put
// back at the end because the language applies to the whole application. Preparing another
// language takes two steps, storing it and applying it, since the tests treat the two as separate
// state. One test calls the start-up choice directly, with the environment changed around the
// call.
class LanguageSwitchTest final : public QObject
{
    Q_OBJECT

private:
    // Has to outlive `counter`, which works against it; cleanup() releases them in that order.
    std::unique_ptr<LocalService> sandbox;
    std::unique_ptr<CounterWindow> counter;

    // Looks the label up and reads it anew on each call, so the QTRY checks can poll it while the
    // window retranslates.
    QString rewardsHeading() const { return counter->find<QLabel>(QStringLiteral("rewardsHeading"))->text(); }
    // Reads the side menu's entry without opening the menu.
    QString configureEntry() const
    {
        return counter->find<QPushButton>(QStringLiteral("configureEntry"))->text();
    }

    // Opens Configure from the side menu, chooses the language stored as `code` and saves.
    void chooseLanguage(const QString& code)
    {
        // The Configure entry is in the side menu, so the menu is opened first.
        QTest::mouseClick(counter->find<QToolButton>(QStringLiteral("menuButton")), Qt::LeftButton);
        QTest::mouseClick(counter->find<QPushButton>(QStringLiteral("configureEntry")), Qt::LeftButton);
        QTRY_COMPARE(counter->currentScreenName(), QStringLiteral("configureScreen"));
        auto* languages = counter->find<QComboBox>(QStringLiteral("languageList"));
        QTRY_VERIFY_WITH_TIMEOUT(languages->isVisible(), 15000);
        auto* save = counter->find<QPushButton>(QStringLiteral("saveButton"));
        // The button may become enabled after the list is visible, and a click before that would
        // save nothing.
        QTRY_VERIFY_WITH_TIMEOUT(save->isEnabled(), 15000);
        // Found by the stored code, not the name shown, which differs from it. The result is -1
        // for a language that is not offered.
        const int index = languages->findData(code);
        QVERIFY2(index >= 0, qPrintable(code));
        languages->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which QComboBox keeps for a choice made by the
        // user, so the signal is sent by hand.
        Q_EMIT languages->activated(index);
        QTest::mouseClick(save, Qt::LeftButton);
        // Saving closes Configure. Callers rely on being back at the main window when this
        // returns.
        QTRY_COMPARE_WITH_TIMEOUT(counter->navigator().depth(), 1, 15000);
    }

private Q_SLOTS:
    void init()
    {
        // Applied before the window is built, so that its first texts are English whatever the
        // system's language is.
        InterfaceLanguage::apply(QStringLiteral("en"));
        sandbox = std::make_unique<LocalService>();
        counter = std::make_unique<CounterWindow>();
        counter->open();
    }

    void cleanup()
    {
        counter.reset();
        sandbox.reset();
        InterfaceLanguage::apply(QStringLiteral("en"));
    }

    void languagesOfferedInTheirOwnNames()
    {
        QTest::mouseClick(counter->find<QToolButton>(QStringLiteral("menuButton")), Qt::LeftButton);
        QTest::mouseClick(counter->find<QPushButton>(QStringLiteral("configureEntry")), Qt::LeftButton);
        auto* languages = counter->find<QComboBox>(QStringLiteral("languageList"));
        // The pointer is tested first, so a missing list fails the check instead of crashing it.
        QTRY_VERIFY_WITH_TIMEOUT(languages && languages->isVisible(), 15000);
        QStringList entries;
        for (int index = 0; index < languages->count(); ++index)
            entries.append(languages->itemText(index));
        // Content and order are both exact: the system's choice, English, then the others by code
        // (ar, de, es, fr). A newly shipped language has to be added here.
        QCOMPARE(entries, (QStringList{QStringLiteral("System language"), QStringLiteral("English"),
                                       QStringLiteral("العربية"), QStringLiteral("Deutsch"),
                                       QStringLiteral("Español"), QStringLiteral("Français")}));
        // Nothing stored yet: the system's language is the choice shown.
        QCOMPARE(languages->currentIndex(), 0);
        QCOMPARE(languages->accessibleName(), QStringLiteral("Language"));
    }

    void choiceAppliesWithoutRestart_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<QString>("locale");
        // The only row that reads from right to left. The locale is the full name, with a
        // territory, that the bare code resolves to.
        QTest::newRow("Arabic") << "ar"
                                << "المكافآت"
                                << "الإعدادات" << Qt::RightToLeft << "ar_EG";
        QTest::newRow("German") << "de"
                                << "Prämien"
                                << "Einstellungen" << Qt::LeftToRight << "de_DE";
        QTest::newRow("Spanish") << "es"
                                 << "Recompensas"
                                 << "Configurar" << Qt::LeftToRight << "es_ES";
        QTest::newRow("French") << "fr"
                                << "Récompenses"
                                << "Configurer" << Qt::LeftToRight << "fr_FR";
        QTest::newRow("English") << "en"
                                 << "Rewards"
                                 << "Configure" << Qt::LeftToRight << "en_US";
        // The system's languages put French first (LANGUAGE=fr:de, where LC_ALL names none).
        QTest::newRow("system") << ""
                                << "Récompenses"
                                << "Configurer" << Qt::LeftToRight << "fr_FR";
    }

    void choiceAppliesWithoutRestart()
    {
        QFETCH(QString, code);
        QFETCH(QString, heading);
        QFETCH(QString, entry);
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(QString, locale);
        // Start from a language other than the one chosen, so that every row sees a change.
        const QString other = code == QStringLiteral("de") ? QStringLiteral("es") : QStringLiteral("de");
        // Stored as well as applied, so that Configure opens on the same language as the window
        // shows.
        PreferencesStore::instance().setValue(languageKey, other);
        InterfaceLanguage::apply(other);
        // Waits until the expected heading is not on show; otherwise the comparison after saving
        // could pass on a text that never changed.
        QTRY_VERIFY(rewardsHeading() != heading);

        chooseLanguage(code);
        // The system's language is stored as an empty string, which is not the same as no value:
        // an empty optional would fail here.
        QCOMPARE(PreferencesStore::instance().value(languageKey), std::optional<QString>(code));
        // Only the heading is polled. Once it has changed, the checks below expect everything else
        // to have followed.
        QTRY_COMPARE(rewardsHeading(), heading);
        QCOMPARE(configureEntry(), entry);
        QCOMPARE(QGuiApplication::layoutDirection(), direction);
        QCOMPARE(counter->window()->layoutDirection(), direction);
        QCOMPARE(QLocale().name(), locale);
        // The widgets built before the change take the new locale too.
        QCOMPARE(counter->window()->locale().name(), locale);
        // Numbers shown follow the new locale; the system's formats them as its LC_NUMERIC says.
        const QLocale numbers = code.isEmpty() ? QLocale::system() : QLocale(locale);
        // 1234 is large enough for a separator, so the locales can be told apart: "1,234" in
        // English, "1.234" in German.
        QCOMPARE(QLocale().toString(1234), numbers.toString(1234));
    }

    void startChoice_data()
    {
        QTest::addColumn<QByteArray>("environment");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("chosen");
        // An empty environment means that the variable is unset for the row, and an empty result
        // stands for the system's language.
        QTest::newRow("stored") << QByteArray() << "ar"
                                << "ar";
        QTest::newRow("nothing stored") << QByteArray() << ""
                                        << "";
        // The environment wins over the stored choice: "de" is started although "ar" is stored.
        QTest::newRow("tried from the environment") << QByteArray("de") << "ar"
                                                    << "de";
        // The pseudo-language can be started this way although Configure does not list it.
        QTest::newRow("pseudo") << QByteArray("pseudo") << ""
                                << "pseudo";
        // The word "system" turns into the empty choice, so it can override a stored language
        // where an empty variable could not.
        QTest::newRow("system from the environment") << QByteArray("system") << "ar"
                                                     << "";
    }

    void startChoice()
    {
        QFETCH(QByteArray, environment);
        QFETCH(QString, stored);
        QFETCH(QString, chosen);
        const QByteArray before = qgetenv("TALLYGROVE_LANGUAGE");
        if (environment.isEmpty())
            qunsetenv("TALLYGROVE_LANGUAGE");
        else
            qputenv("TALLYGROVE_LANGUAGE", environment);
        const QString started = InterfaceLanguage::startChoice(stored);
        // Put back before the comparison, because a failing QCOMPARE leaves the function at once
        // and the changed variable would reach later tests.
        qputenv("TALLYGROVE_LANGUAGE", before);
        QCOMPARE(started, chosen);
    }

    void leavingConfigureKeepsTheLanguage()
    {
        PreferencesStore::instance().setValue(languageKey, QStringLiteral("ar"));
        InterfaceLanguage::apply(QStringLiteral("ar"));
        QTRY_COMPARE(rewardsHeading(), QStringLiteral("المكافآت"));
        QTest::mouseClick(counter->find<QToolButton>(QStringLiteral("menuButton")), Qt::LeftButton);
        QTest::mouseClick(counter->find<QPushButton>(QStringLiteral("configureEntry")), Qt::LeftButton);
        auto* languages = counter->find<QComboBox>(QStringLiteral("languageList"));
        QTRY_VERIFY_WITH_TIMEOUT(languages && languages->isVisible(), 15000);
        // Waits for the list to show the stored language, so that the choice made below is not
        // overwritten by it.
        QTRY_COMPARE(languages->currentData().toString(), QStringLiteral("ar"));
        const int english = languages->findData(QStringLiteral("en"));
        languages->setCurrentIndex(english);
        // Chosen as a user would, but Save is never clicked; the back button leaves the screen
        // instead.
        Q_EMIT languages->activated(english);
        QTest::mouseClick(counter->backButton(), Qt::LeftButton);
        QTRY_COMPARE(counter->navigator().depth(), 1);
        QCOMPARE(PreferencesStore::instance().value(languageKey),
                 std::optional<QString>(QStringLiteral("ar")));
        // The window must not have followed the unsaved choice either, in its texts or in its
        // direction.
        QCOMPARE(rewardsHeading(), QStringLiteral("المكافآت"));
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    }
};

QTEST_MAIN(LanguageSwitchTest)
#include "language_switch_test.moc"
