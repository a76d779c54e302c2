// The pseudo-language applied to the real main window, a customer shown and the side menu open, and to
// the Configure screen: every text a person reads or hears went through the translation system, except
// the customer's own data and the names of things outside the counter.

#include "main_window/counter_window.h"
#include "screens/main_window/main_window.h"
#include "support/local_service.h"
#include "ui/info_chip.h"
#include "ui/interface_language.h"
#include "ui/pseudo_translator.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// A text the pseudo-language produced: accented, padded with tildes and between brackets.
bool isMarked(const QString& text)
{
    // Looks for the brackets and tildes only, not the accents: "[Ŕéŵàŕđš ~]" matches and "Rewards"
    // does not. The pattern is not anchored, so a text that holds a marked part beside other data
    // counts as marked.
    static const QRegularExpression marked(QStringLiteral(R"(\[[^\[\]]* ~+\])"));
    return marked.match(text).hasMatch();
}

// Every text of `widget` that a person reads or an assistive tool speaks, each with where it shows.
QList<std::pair<QString, QString>> textsOf(const QWidget* widget)
{
    // Names the widget in the failure message; one without an object name goes by its class.
    const QString where = widget->objectName().isEmpty()
                              ? QString::fromLatin1(widget->metaObject()->className())
                              : widget->objectName();
    // These three exist on every widget and are often empty, so the callers skip empty texts.
    QList<std::pair<QString, QString>> texts{
        {where + QStringLiteral(" tool tip"), widget->toolTip()},
        {where + QStringLiteral(" name"), widget->accessibleName()},
        {where + QStringLiteral(" description"), widget->accessibleDescription()}};
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        texts.append({where + QStringLiteral(" text"), label->text()});
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        texts.append({where + QStringLiteral(" text"), button->text()});
    // Only the placeholder is taken, as the field's content is typed by the user.
    if (const auto* field = qobject_cast<const QLineEdit*>(widget))
        texts.append({where + QStringLiteral(" placeholder"), field->placeholderText()});
    // The entry shown is the only one gathered; the rest of the list is not looked at.
    if (const auto* list = qobject_cast<const QComboBox*>(widget))
        texts.append({where + QStringLiteral(" entry"), list->currentText()});
    return texts;
}

} // namespace

// Finds texts that bypass translation by switching to a language whose every text is visibly
// marked, then walking the widgets on show and listing each text without the mark. Texts that are
// rightly unmarked, such as a customer's data or a printer's name, are gathered first and excused
// when they match exactly. Two smaller tests hold the marking itself to its rules, since the walk
// relies on it: placeholders, markup and counts must come through unchanged. Each test has its own
// service and window, and English is put back afterwards.
class PseudoLanguageTest final : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<LocalService> sandbox;
    std::unique_ptr<CounterWindow> counter;

private Q_SLOTS:
    // The window is built but not opened, because the tests differ in order: one switches the
    // language while the window shows, the other before it opens.
    void init()
    {
        sandbox = std::make_unique<LocalService>();
        counter = std::make_unique<CounterWindow>();
    }

    void cleanup()
    {
        // The window is released before the service it uses, and only then does the language
        // change back.
        counter.reset();
        sandbox.reset();
        InterfaceLanguage::apply(QStringLiteral("en"));
    }

    void textsAreLongerAndMarked_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("shown");
        // In these rows the padding is one tilde for every five characters of the source, rounded
        // down: 7 give one, 15 give three.
        QTest::newRow("word") << "Rewards"
                              << "[Ŕéŵàŕđš ~]";
        QTest::newRow("placeholders kept") << "%1 points (%L2)"
                                           << "[%1 ƥőîñŧš (%L2) ~~~]";
        QTest::newRow("markup kept") << "<b>Total</b>"
                                     << "[<b>Ŧőŧàľ</b> ~~]";
        // An accented n would no longer be the count's placeholder, and the number would never be
        // filled in.
        QTest::newRow("count kept") << "%n day(s)"
                                    << "[%n đàý(š) ~]";
        QTest::newRow("count in the locale's digits kept") << "%Ln point(s)"
                                                           << "[%Ln ƥőîñŧ(š) ~~]";
        QTest::newRow("two-digit placeholders kept") << "%10 of %L99"
                                                     << "[%10 őƒ %L99 ~~]";
    }

    void textsAreLongerAndMarked()
    {
        QFETCH(QString, source);
        QFETCH(QString, shown);
        QCOMPARE(PseudoTranslator::pseudo(source), shown);
        // At least 1.3 times the source's length, in whole numbers: "Rewards" has 7 characters,
        // needs 9 and gets 11.
        QVERIFY(shown.size() >= source.size() * 13 / 10);
    }

    void pluralTextsKeepTheirCount_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("inLocaleDigits");
        QTest::newRow("plain") << "%n points" << 3 << false;
        QTest::newRow("in the locale's digits") << "%Ln points" << 1275 << true;
    }

    void pluralTextsKeepTheirCount()
    {
        QFETCH(QString, source);
        QFETCH(int, count);
        QFETCH(bool, inLocaleDigits);
        InterfaceLanguage::apply(InterfaceLanguage::pseudoChoice);
        // %n is written in plain digits and %Ln as the default locale writes it, so the expected
        // number is read from QLocale() after the language is applied.
        const QString number = inLocaleDigits ? QLocale().toString(count) : QString::number(count);
        // No catalogue needs to know the "Test" context: the pseudo-language makes its text from
        // the source, and the count is filled in afterwards.
        const QString shown = QCoreApplication::translate("Test", qPrintable(source), nullptr, count);
        QVERIFY2(isMarked(shown), qPrintable(shown));
        QVERIFY2(shown.contains(number + QStringLiteral(" ƥőîñŧš")), qPrintable(shown));
    }

    void mainWindowShowsNoUntranslatedText()
    {
        counter->open();
        counter->typeAndSearch(QStringLiteral("C1001"));
        QTRY_COMPARE_WITH_TIMEOUT(counter->chip(QStringLiteral("nameChip"))->text(),
                                  QStringLiteral("Ada Park"), 15000);
        // Switched while the window shows: the window must retranslate what it built in English.
        InterfaceLanguage::apply(InterfaceLanguage::pseudoChoice);
        // Polled, as the window may retranslate only after apply() has returned.
        QTRY_VERIFY(isMarked(counter->find<QLabel>(QStringLiteral("rewardsHeading"))->text()));
        QTest::mouseClick(counter->find<QToolButton>(QStringLiteral("menuButton")), Qt::LeftButton);
        // Hidden widgets are skipped below, so the side menu has to be open for its texts to be
        // checked.
        QTRY_VERIFY(counter->find<QWidget>(QStringLiteral("drawer"))->isVisible());

        // The customer's own data, and the balance, which is a number.
        QStringList data;
        // Excused by the whole text only: a sentence that merely contains the customer's name
        // still has to be marked.
        for (const InfoChip* chip : counter->root().findChildren<InfoChip*>())
            data.append(chip->text());
        data.append(counter->pointsDisplay()->text());
        data.append(counter->searchField()->text());

        QStringList untranslated;
        int checked = 0;
        for (const QWidget* widget : counter->root().findChildren<QWidget*>()) {
            // False as well for a widget inside a hidden parent, so only what is on show is
            // checked.
            if (!widget->isVisible())
                continue;
            for (const auto& [where, text] : textsOf(widget)) {
                if (text.isEmpty() || data.contains(text))
                    continue;
                ++checked;
                if (!isMarked(text))
                    untranslated.append(where + QStringLiteral(": ") + text);
            }
        }
        // Without a minimum the test would also pass if the walk had found next to nothing to
        // check.
        QVERIFY(checked > 20);
        // The failures are collected and reported together, one to a line, each with the widget it
        // came from.
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(u'\n')));
    }

    void configureShowsNoUntranslatedText()
    {
        // Applied before the window opens, so this covers texts that are built in the
        // pseudo-language from the start, not switched to it.
        InterfaceLanguage::apply(InterfaceLanguage::pseudoChoice);
        counter->open();
        QTest::mouseClick(counter->find<QToolButton>(QStringLiteral("menuButton")), Qt::LeftButton);
        QTest::mouseClick(counter->find<QPushButton>(QStringLiteral("configureEntry")), Qt::LeftButton);
        auto* save = counter->find<QPushButton>(QStringLiteral("saveButton"));
        // An enabled Save button is taken as the sign that the screen has filled its lists, which
        // are read next.
        QTRY_VERIFY_WITH_TIMEOUT(save && save->isVisible() && save->isEnabled(), 15000);

        // The languages are named in themselves, the printers and integrations as their owners name them.
        QStringList data;
        for (const InterfaceLanguage::Language& language : InterfaceLanguage::available())
            data.append(language.name);
        const auto* printers = counter->find<QComboBox>(QStringLiteral("printerList"));
        for (int index = 0; index < printers->count(); ++index)
            data.append(printers->itemText(index));
        // The first integration is none at all, which the counter names.
        const auto* integrations = counter->find<QComboBox>(QStringLiteral("integrationList"));
        // Starts at 1 to leave the first entry out of the excused names, so that entry must be
        // marked when it is the one shown.
        for (int index = 1; index < integrations->count(); ++index)
            data.append(integrations->itemText(index));
        QStringList untranslated;
        for (const QWidget* widget : counter->root().findChildren<QWidget*>()) {
            if (!widget->isVisible())
                continue;
            for (const auto& [where, text] : textsOf(widget)) {
                // The same test as for the main window, with no count kept of the texts checked.
                if (!text.isEmpty() && !data.contains(text) && !isMarked(text))
                    untranslated.append(where + QStringLiteral(": ") + text);
            }
        }
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(u'\n')));
    }
};

QTEST_MAIN(PseudoLanguageTest)
#include "pseudo_language_test.moc"
