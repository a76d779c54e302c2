// The screen toolkit under the offscreen platform: navigation, title bar, message bar, error box,
// information chip and progress indicator.

#include "shell_fixture.h"
#include "ui/control_label.h"
#include "ui/feedback.h"
#include "ui/info_chip.h"
#include "ui/navigator.h"
#include "ui/progress_indicator.h"
#include "ui/screen.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace std::chrono_literals;

namespace {

class TitledScreen final : public Screen
{
public:
    explicit TitledScreen(const QString& title, QWidget* trailing = nullptr)
        : Screen(title), trailing(trailing)
    {}
    // Without a trailing widget the list is empty; it must not hold a null pointer.
    QList<QWidget*> titleBarWidgets() override
    {
        return trailing ? QList<QWidget*>{trailing} : QList<QWidget*>{};
    }

private:
    QWidget* trailing;
};

// Looks only in the page on top, so a covered screen's title bar is not found by mistake.
QWidget* titleBarOf(const Navigator& navigator)
{
    return navigator.currentWidget()->findChild<QWidget*>(QStringLiteral("titleBar"));
}

} // namespace

class ToolkitTest final : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Navigator> navigator;

private Q_SLOTS:
    void init()
    {
        navigator = std::make_unique<Navigator>();
        navigator->resize(640, 480);
        navigator->show();
        // Visibility and focus are checked below, so no test starts before the window is really on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(navigator.get()));
    }

    // Destroys whatever screens a test has left open. A test that has already reset the navigator
    // is fine, since a second reset does nothing.
    void cleanup() { navigator.reset(); }

    void pushedScreensReturnTheirValue()
    {
        navigator->replaceAll(new TitledScreen(QStringLiteral("Home")));
        QVERIFY(backButtonOf(*navigator)->isHidden());
        // Held weakly so that the end of the test can see the screen being destroyed.
        QPointer<Screen> child = new TitledScreen(QStringLiteral("Child"));
        const auto outcome = openScreen(*navigator, child);
        QCOMPARE(navigator->depth(), 2);
        QCOMPARE(navigator->currentScreen(), child.data());
        QVERIFY(backButtonOf(*navigator)->isVisible());
        QCOMPARE(navigator->currentWidget()->findChild<QLabel*>("titleLabel")->text(),
                 QStringLiteral("Child"));
        QCOMPARE(Navigator::of(child), navigator.get());
        QCOMPARE(child->navigator(), navigator.get());

        child->closeWith(QStringLiteral("c-42"));
        // The first value wins; a second close must neither replace it nor fail.
        child->closeWith(QStringLiteral("ignored"));
        // The screen counts as closed at once, while its opener resumes later through the event
        // loop. That is why `closed` is polled for and this is not.
        QVERIFY(!child->isOpen());
        QTRY_VERIFY(outcome->closed);
        QCOMPARE(outcome->result, std::optional<QVariant>(QStringLiteral("c-42")));
        QCOMPARE(navigator->depth(), 1);
        QTRY_VERIFY(child.isNull());
    }

    void backClosesWithNoValue()
    {
        navigator->replaceAll(new TitledScreen(QStringLiteral("Home")));
        const auto outcome = openScreen(*navigator, new TitledScreen(QStringLiteral("Child")));
        QTest::mouseClick(backButtonOf(*navigator), Qt::LeftButton);
        QTRY_VERIFY(outcome->closed);
        // Back still resumes the opener, only without a value. This differs from a dropped opener,
        // which never reaches `closed`.
        QVERIFY(!outcome->result.has_value());
        QCOMPARE(navigator->currentScreen()->title(), QStringLiteral("Home"));
    }

    void uncoveredScreenGetsItsFocusBack()
    {
        auto* home = new TitledScreen(QStringLiteral("Home"));
        // Two fields are needed: if focus simply went to the first one on return, a single field
        // could not show the difference.
        auto* first = new QLineEdit(home);
        auto* second = new QLineEdit(home);
        second->move(0, 40);
        navigator->replaceAll(home);
        // A widget has keyboard focus only in the active window, so the window is activated before
        // focus is set.
        QApplication::setActiveWindow(navigator.get());
        second->setFocus();
        QTRY_VERIFY(second->hasFocus());
        auto* child = new TitledScreen(QStringLiteral("Child"));
        const auto outcome = openScreen(*navigator, child);
        // The covered field must lose focus first, or the check after closing would prove nothing.
        QTRY_VERIFY(!second->hasFocus());
        child->closeWith(QStringLiteral("done"));
        QTRY_VERIFY(outcome->closed);
        QTRY_VERIFY(second->hasFocus());
        QVERIFY(!first->hasFocus());
    }

    // Replacing the stack removes the screens underneath as well as the one on top. The opener
    // waiting for the child is dropped instead of being given an empty result, so it cannot take
    // the replacement for a press of back.
    void replaceAllLeavesOneScreenWithoutBack()
    {
        QPointer<Screen> home = new TitledScreen(QStringLiteral("Home"));
        navigator->replaceAll(home);
        QPointer<Screen> child = new TitledScreen(QStringLiteral("Child"));
        const auto outcome = openScreen(*navigator, child);
        navigator->replaceAll(new TitledScreen(QStringLiteral("Main")));
        QCOMPARE(navigator->depth(), 1);
        QVERIFY(backButtonOf(*navigator)->isHidden());
        QVERIFY(!home->isOpen());
        // Polled for, because the old screens may be destroyed later than they are closed.
        QTRY_VERIFY(home.isNull() && child.isNull());
        QVERIFY(outcome->dropped);
        QVERIFY(!outcome->closed);
    }

    // The opener's flow ends, rather than waiting for good, when the window goes with the screen.
    void openerEndsWhenTheWindowGoes_data()
    {
        QTest::addColumn<bool>("closedFirst");
        QTest::newRow("screen still open") << false;
        QTest::newRow("screen closed, opener not yet resumed") << true;
    }

    void openerEndsWhenTheWindowGoes()
    {
        QFETCH(bool, closedFirst);
        navigator->replaceAll(new TitledScreen(QStringLiteral("Home")));
        auto* child = new TitledScreen(QStringLiteral("Child"));
        const auto outcome = openScreen(*navigator, child);
        // No event loop runs between this and the reset, so the value is set but the opener has
        // not resumed yet.
        if (closedFirst)
            child->closeWith(QStringLiteral("late"));
        navigator.reset();
        // Holds right after the reset in both rows: a value that was not delivered in time is
        // discarded with the window.
        QVERIFY(outcome->dropped);
        QVERIFY(!outcome->closed);
    }

    // QVariant::toBool() would turn the text "true" and the number 1 into true. These rows demand
    // that the type be boolean as well.
    void isTrueMeansExactlyTheBooleanTrue_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("expected");
        QTest::newRow("true") << QVariant(true) << true << true;
        QTest::newRow("false") << QVariant(false) << true << false;
        QTest::newRow("no value") << QVariant() << false << false;
        QTest::newRow("text true") << QVariant(QStringLiteral("true")) << true << false;
        QTest::newRow("number 1") << QVariant(1) << true << false;
    }

    void isTrueMeansExactlyTheBooleanTrue()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, present);
        QFETCH(bool, expected);
        // When `present` is false, nullopt is passed and the value column is ignored.
        QCOMPARE(isTrue(present ? std::optional(value) : std::nullopt), expected);
    }

    void titleBarShowsTrailingWidgetsAndHidesWhenEmpty()
    {
        // With neither a title nor trailing widgets the bar has nothing to show and must be
        // hidden.
        navigator->replaceAll(new TitledScreen(QString()));
        QVERIFY(titleBarOf(*navigator)->isHidden());
        // Created without a parent; the title bar has to adopt it, as the parent check below
        // confirms.
        auto* indicator = new ProgressIndicator(20);
        navigator->replaceAll(new TitledScreen(QStringLiteral("Tally Grove"), indicator));
        QVERIFY(titleBarOf(*navigator)->isVisible());
        QCOMPARE(indicator->parentWidget(), titleBarOf(*navigator));
        QVERIFY(indicator->isVisible());
    }

    void messageBarShowsAndHidesAfterItsDuration()
    {
        navigator->replaceAll(new TitledScreen(QStringLiteral("Home")));
        Screen* screen = navigator->currentScreen();
        QElapsedTimer clock;
        // Started before the first message, so the elapsed time can never come out shorter than
        // the bar was really shown.
        clock.start();
        showMessageBar(screen, QStringLiteral("First"), 300ms);
        // Sent while the first message is still up: it has to take its place, leaving one bar with
        // the newer text.
        showMessageBar(screen, QStringLiteral("Saved"), 300ms);
        QLabel* bar = messageBarOf(screen);
        QVERIFY(bar);
        QCOMPARE(navigator->findChildren<QLabel*>("messageBar").size(), 1);
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->text(), QStringLiteral("Saved"));
        // The bar belongs to the navigator although a screen was passed in.
        QCOMPARE(bar->parentWidget(), navigator.get());
        // QRect::bottom() is the last row inside the rectangle, hence the extra 1. In a window 480
        // high the bar ends at row 463, which leaves 16 rows free.
        QCOMPARE(bar->geometry().bottom(), navigator->height() - 16 - 1);
        QTRY_VERIFY(!bar->isVisible());
        QVERIFY(clock.elapsed() >= 300);
    }

    void errorBoxOpensWithoutWaiting()
    {
        navigator->replaceAll(new TitledScreen(QStringLiteral("Home")));
        // Has to return at once; if it waited for the answer, the click below would never be
        // reached.
        showErrorBox(navigator.get(), QStringLiteral("Couldn't adjust points: Exception: no"));
        QPointer box = navigator->findChild<QMessageBox*>("errorBox");
        QVERIFY(box);
        QTRY_VERIFY(box->isVisible());
        QCOMPARE(box->windowTitle(), QStringLiteral("Error"));
        QCOMPARE(box->text(), QStringLiteral("Couldn't adjust points: Exception: no"));
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->buttons().at(0)->text(), QStringLiteral("OK"));
        QTest::mouseClick(box->buttons().at(0), Qt::LeftButton);
        // The box deletes itself once it has been answered.
        QTRY_VERIFY(box.isNull());
    }

    void infoChipColoursAndElision()
    {
        // With no colours given, the chip falls back to a fixed light background and the palette's
        // own text colour.
        auto* plain = new InfoChip(Glyph::Person, QStringLiteral("Ada Lovelace"), std::nullopt, std::nullopt,
                                   navigator.get());
        QCOMPARE(plain->backgroundColor(), QColor(QStringLiteral("#EEEEEE")));
        QCOMPARE(plain->foregroundColor(), plain->palette().color(QPalette::WindowText));

        const QString longText = QStringLiteral("a.very.long.address.that.does.not.fit@example.com");
        auto* coloured =
            new InfoChip(Glyph::Email, longText, QColor(Qt::darkGreen), QColor(Qt::white), navigator.get());
        // 120 pixels are too few for the address, so the shown text must end in an ellipsis
        // (U+2026) while text() stays complete.
        coloured->resize(120, coloured->sizeHint().height());
        coloured->show();
        QCOMPARE(coloured->backgroundColor(), QColor(Qt::darkGreen));
        QCOMPARE(coloured->foregroundColor(), QColor(Qt::white));
        QCOMPARE(coloured->text(), longText);
        QVERIFY(coloured->shownText().endsWith(QChar(0x2026)));
        // Wider than the size hint, so the full text has to come back after resizing.
        coloured->resize(coloured->sizeHint().width() + 10, coloured->sizeHint().height());
        QCOMPARE(coloured->shownText(), longText);
        QCOMPARE(coloured->findChild<QLabel*>("chipText")->palette().color(QPalette::WindowText),
                 QColor(Qt::white));

        // The icon shows even where the icon theme has nothing: corners of the box in the chip's colour,
        // the icon drawn in the foreground colour.
        const QImage picture = coloured->grab().toImage();
        // Half-way along the top edge lies clear of the corners, so it shows the chip's own
        // colour.
        QCOMPARE(picture.pixelColor(picture.width() / 2, 1), QColor(Qt::darkGreen));
        // A rounded corner leaves pixel (0, 0) unfilled; depending on how the grab treats it, it
        // is either transparent or of another colour.
        QVERIFY(picture.pixelColor(0, 0).alpha() < 255 || picture.pixelColor(0, 0) != QColor(Qt::darkGreen));
        const QImage icon = coloured->findChild<QLabel*>("chipIcon")->pixmap().toImage();
        bool drawn = false;
        // Searches for one nearly opaque pixel with full red. White has red 255 and dark green has
        // red 0, so a hit can only come from the foreground colour. Both loops stop at the first
        // hit, which keeps `drawn` from being overwritten.
        for (int y = 0; y < icon.height() && !drawn; ++y)
            for (int x = 0; x < icon.width() && !drawn; ++x)
                drawn = icon.pixelColor(x, y).alpha() > 200 && icon.pixelColor(x, y).red() == 255;
        QVERIFY(drawn);
    }

    void aComboBoxIsReadByItsLabelEvenWhenReadBeforeItWasLabelled()
    {
        QWidget form;
        // The ampersand marks the shortcut letter and must not appear in the name that is read
        // out.
        auto* label = new QLabel(QStringLiteral("&Integration"), &form);
        auto* box = new QComboBox(&form);
        box->addItems({QStringLiteral("None"), QStringLiteral("Square")});
        // A listening screen reader asks for the box as soon as it changes, labelled or not.
        QVERIFY(QAccessible::queryAccessibleInterface(box));
        labelControl(label, box);

        // Asked for again, because labelling may have changed which interface answers for the box.
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(box);
        QVERIFY(read);
        QCOMPARE(read->role(), QAccessible::ComboBox);
        QCOMPARE(read->text(QAccessible::Name), QStringLiteral("Integration"));
        QCOMPARE(read->text(QAccessible::Value), QStringLiteral("None"));
        QCOMPARE(label->buddy(), box);
        // Choosing another entry must change only the value; the name stays that of the label.
        box->setCurrentIndex(1);
        QCOMPARE(read->text(QAccessible::Name), QStringLiteral("Integration"));
        QCOMPARE(read->text(QAccessible::Value), QStringLiteral("Square"));
        // The popup list is its child, as a screen reader walks it.
        QCOMPARE(read->childCount(), 1);
        QCOMPARE(read->child(0)->object(), static_cast<QObject*>(box->view()));
    }

    void progressIndicatorAnimatesOnlyWhileShown()
    {
        auto* indicator = new ProgressIndicator(40, navigator.get());
        indicator->show();
        // Checked without waiting: showing and hiding have to switch the animation by themselves,
        // so a hidden indicator uses no timer.
        QVERIFY(indicator->isAnimating());
        indicator->hide();
        QVERIFY(!indicator->isAnimating());
    }
};

QTEST_MAIN(ToolkitTest)
#include "toolkit_test.moc"
