// A scan always replaces the search text: after every way back to the main window the search field has
// the keyboard with its text selected, so that a scanned card number and Enter load that customer,
// against the local rewards service.

#include "main_window/counter_window.h"
#include "screens/main_window/list_box.h"
#include "screens/main_window/main_window.h"
#include "support/local_service.h"
#include "support/message_boxes.h"
#include "ui/info_chip.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <memory>

namespace {

constexpr int serviceLimitMs = 15000;

} // namespace

class MainWindowScanTest final : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<LocalService> sandbox;
    std::unique_ptr<CounterWindow> counter;

    // Types as a card scanner does: into whatever has the keyboard, then Enter.
    static void scan(const QString& number)
    {
        QWidget* focused = QApplication::focusWidget();
        QVERIFY2(focused, "no control has the keyboard");
        QTest::keyClicks(focused, number);
        QTest::keyClick(focused, Qt::Key_Return);
    }

    // The control that has the keyboard, with ":selected" for a text field whose whole text is selected.
    static QString keyboardPlace()
    {
        const QWidget* focused = QApplication::focusWidget();
        if (!focused)
            return QStringLiteral("nowhere");
        QString place = focused->objectName();
        if (const auto* field = qobject_cast<const QLineEdit*>(focused);
            field && !field->text().isEmpty() && field->selectedText() == field->text())
            place += QStringLiteral(":selected");
        return place;
    }

    QString shownName() const
    {
        const InfoChip* chip = counter->chip(QStringLiteral("nameChip"));
        return chip ? chip->text() : QString();
    }

    // The shown, enabled control of that name; every screen's frame has a back control of its own.
    QWidget* clickable(const QString& name) const
    {
        for (QWidget* control : counter->root().findChildren<QWidget*>(name)) {
            if (control->isVisible() && control->isEnabled())
                return control;
        }
        return nullptr;
    }

    // One step of a way back: a key pressed where the keyboard is, "click <control>" (once it can be
    // clicked), "screen <name>" (wait until it is on top), "box" (wait until a message box is open) or
    // "no box" (wait until none is, and have the window take the keyboard back as the window manager
    // does).
    void step(const QString& what)
    {
        if (what.startsWith(QLatin1String("click "))) {
            QTRY_VERIFY2_WITH_TIMEOUT(clickable(what.mid(6)), qPrintable(what), serviceLimitMs);
            QWidget* control = clickable(what.mid(6));
            // Beside the side menu's panel, where its shade dismisses it.
            const QPoint at = control->objectName() == QLatin1String("drawerShade")
                                  ? QPoint(control->width() - 10, control->height() / 2)
                                  : control->rect().center();
            QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, at);
        } else if (what.startsWith(QLatin1String("screen "))) {
            QTRY_COMPARE_WITH_TIMEOUT(counter->currentScreenName(), what.mid(7), serviceLimitMs);
        } else if (what == QLatin1String("box")) {
            QTRY_VERIFY(!openMessageBoxes().isEmpty());
        } else if (what == QLatin1String("no box")) {
            QTRY_VERIFY(openMessageBoxes().isEmpty());
            // The offscreen platform has no window manager to hand the keyboard back to the window.
            counter->root().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&counter->root()));
        } else {
            const QKeySequence key = QKeySequence::fromString(what);
            QVERIFY2(key.count() == 1, qPrintable(what));
            QWidget* target = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                                : QApplication::focusWidget();
            QVERIFY2(target, qPrintable(what));
            QTest::keyClick(target, key[0].key(), key[0].keyboardModifiers());
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        try {
            sandbox = std::make_unique<LocalService>();
        } catch (const std::exception& error) {
            QFAIL(error.what());
        }
    }

    void init()
    {
        counter = std::make_unique<CounterWindow>();
        counter->open();
        QVERIFY(QTest::qWaitForWindowActive(&counter->root()));
        QTRY_COMPARE(keyboardPlace(), QStringLiteral("searchField"));
    }

    void cleanup()
    {
        closeMessageBoxes();
        counter.reset();
    }

    void cleanupTestCase() { sandbox.reset(); }

    void theNextScanReplacesTheText_data()
    {
        QTest::addColumn<QStringList>("wayBack");
        QTest::newRow("side menu closed with Escape") << QStringList{"F10", "Escape"};
        QTest::newRow("side menu closed with F10") << QStringList{"F10", "F10"};
        QTest::newRow("side menu closed by a click beside it") << QStringList{"F10", "click drawerShade"};
        QTest::newRow("message box closed") << QStringList{"F10", "Up", "Return", "box", "Escape", "no box"};
        QTest::newRow("screen left with Escape")
            << QStringList{"click adjustButton", "screen adjustPointsScreen", "Escape", "screen mainWindow"};
        QTest::newRow("screen left with the back arrow") << QStringList{
            "click adjustButton", "screen adjustPointsScreen", "click backButton", "screen mainWindow"};
        QTest::newRow("field clicked after Tab took the keyboard away")
            << QStringList{"Tab", "click searchField"};
        QTest::newRow("Configure screen saved") << QStringList{"F10", "Return", "screen configureScreen",
                                                               "click saveButton", "screen mainWindow"};
    }

    void theNextScanReplacesTheText()
    {
        QFETCH(QStringList, wayBack);
        scan(QStringLiteral("C1001"));
        QTRY_COMPARE_WITH_TIMEOUT(shownName(), QStringLiteral("Ada Park"), serviceLimitMs);
        // The lists arrive after the customer; the way back starts from a settled window.
        QTRY_VERIFY_WITH_TIMEOUT(!counter->purchasesList()->showsPlaceholder(), serviceLimitMs);

        for (const QString& what : std::as_const(wayBack)) {
            step(what);
            if (QTest::currentTestFailed())
                return;
        }
        QTRY_COMPARE(keyboardPlace(), QStringLiteral("searchField:selected"));

        scan(QStringLiteral("C1006"));
        QTRY_COMPARE_WITH_TIMEOUT(shownName(), QStringLiteral("Fatima Haddad"), serviceLimitMs);
        QCOMPARE(counter->searchField()->text(), QStringLiteral("C1006"));
        QCOMPARE(counter->currentScreenName(), QStringLiteral("mainWindow"));
    }

    // A click that brings the keyboard into the field selects its text, as a scan after it expects; a
    // click in the field that has the keyboard already places the cursor, for a correction by hand.
    void aSecondClickPlacesTheCursor()
    {
        QLineEdit* field = counter->searchField();
        QTest::keyClicks(field, QStringLiteral("Prak"));
        QTest::keyClick(field, Qt::Key_Tab);
        QVERIFY(!field->hasFocus());
        const QPoint nearTheStart(field->fontMetrics().horizontalAdvance(QStringLiteral("P")) + 4,
                                  field->height() / 2);
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, nearTheStart);
        QCOMPARE(keyboardPlace(), QStringLiteral("searchField:selected"));
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, nearTheStart);
        QVERIFY(!field->hasSelectedText());
        QVERIFY(field->cursorPosition() > 0 && field->cursorPosition() < 4);
    }
};

QTEST_MAIN(MainWindowScanTest)
#include "main_window_scan_test.moc"
