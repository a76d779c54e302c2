// The counter run from the keyboard alone, as a cashier with one hand on the keys and a card scanner
// does: the real window against the local rewards service on a fresh database, the real keyring and
// the test CUPS scheduler. Not one mouse event reaches the application. The steps run in order and
// build on each other; after a failed step the rest are skipped.

#include "main/app_entry.h"
#include "main/my_app.h"
#include "screens/main_window/list_box.h"
#include "screens/main_window/main_window.h"
#include "support/local_service.h"
#include "support/message_boxes.h"
#include "support/row_lists.h"
#include "ui/info_chip.h"
#include "ui/navigator.h"
#include "ui/row_list_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTest>
#include <memory>

namespace {

// The shorter limit is for screen changes, the longer one for waits that include an answer from
// the service. The waits poll and end as soon as the condition holds, so a long limit costs time
// only when a step fails.
constexpr int screenLimitMs = 15000;
constexpr int serviceLimitMs = 30000;

const QString description = QStringLiteral("Till two");

// Counts the mouse events that reach any object of the application.
class MouseWatch final : public QObject
{
public:
    // One press can be counted more than once as Qt passes it from a widget to its parents, so
    // only the difference between zero and more than zero means anything.
    int events = 0;

protected:
    // Returns the base result, which is false, so the watched event still reaches its object and
    // counting changes nothing in the application. Mouse moves are not counted.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            ++events;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// Qt Test runs the private slots in the order they are declared, and each step starts from the
// customer, balance and focus the one before it left. The balance of C1001 shows it: 1250 at the
// start, 1150 after the redemption, 1190 after the adjustment. Moving a slot or adding one in
// between changes what later steps must expect.
class KeyboardTest final : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<LocalService> service;
    std::unique_ptr<QWidget> window;
    MouseWatch mouse;
    // Set by the registration step from showApp and not deleted by this class. The helpers that
    // read the current screen go through it, so they may be used only after that point.
    MyApp* app = nullptr;
    bool earlierStepFailed = false;

    Screen* current() const { return app->navigator()->currentScreen(); }
    QString currentName() const { return current() ? current()->objectName() : QString(); }
    MainWindow* mainWindow() const { return qobject_cast<MainWindow*>(current()); }

    template <typename T = QWidget>
    T* control(const QString& name) const
    {
        // The search starts at the screen's parent, so controls placed beside the screen are found
        // as well as those inside it. The result is null when there is no screen, no such name, or
        // the object is not a T.
        return current() ? current()->parentWidget()->findChild<T*>(name) : nullptr;
    }

    // The name of the control that has the keyboard.
    static QString keyboard()
    {
        const QWidget* focused = QApplication::focusWidget();
        // The offscreen platform has no window manager to hand activation back to the window under a
        // dialog that closed; the keyboard is then where that window will give it.
        if (!focused && !QApplication::activeWindow() && !QApplication::activeModalWidget()) {
            for (const QWidget* window : QApplication::topLevelWidgets()) {
                if (window->isVisible() && !focused)
                    focused = window->focusWidget();
            }
        }
        // A focused control without an object name gives an empty string, which stays distinct
        // from "nowhere".
        return focused ? focused->objectName() : QStringLiteral("nowhere");
    }

    QString chipText(const QString& name) const
    {
        const auto* chip = control<InfoChip>(name);
        // A missing chip gives a marker such as "<no nameChip on searchScreen>" and not an empty
        // string. Steps compare the chip with an empty string to prove that no customer is loaded,
        // and a chip that is not there must not pass that check.
        return chip ? chip->text() : QStringLiteral("<no %1 on %2>").arg(name, currentName());
    }

    QString pointsShown() const
    {
        const auto* points = control<QLabel>(QStringLiteral("pointsDisplay"));
        return points ? points->text() : QString();
    }

    QByteArray situation() const
    {
        // Gives a failure text such as "screen: mainWindow; keyboard: searchField", with the text
        // of each open message box added, since a box often tells why the expected screen did not
        // come.
        QStringList parts{QStringLiteral("screen: ") + currentName(),
                          QStringLiteral("keyboard: ") + keyboard()};
        for (const QMessageBox* box : openMessageBoxes())
            parts.append(QStringLiteral("box: ") + box->text());
        return parts.join(QStringLiteral("; ")).toUtf8();
    }

    [[nodiscard]] bool waitForScreen(const QString& name, int limitMs = screenLimitMs) const
    {
        // qWaitFor keeps the event loop running between checks, so service replies and screen
        // changes can arrive while the test waits.
        return QTest::qWaitFor([&] { return currentName() == name; }, limitMs);
    }

    // Presses a key where the keyboard is; false when no control has it.
    [[nodiscard]] static bool press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Looks up the focus anew for each key, so a key follows wherever the previous one moved
        // the keyboard. Unlike keyboard(), it needs a control that really has focus now; the
        // remembered focus of an inactive window is not enough.
        QWidget* focused = QApplication::focusWidget();
        if (!focused)
            return false;
        QTest::keyClick(focused, key, modifiers);
        return true;
    }

    [[nodiscard]] static bool typeText(const QString& text)
    {
        QWidget* focused = QApplication::focusWidget();
        if (!focused)
            return false;
        // All characters go to the control that had the keyboard at the start. They are inserted
        // as a user's typing would be, so old text is replaced only if it is selected.
        QTest::keyClicks(focused, text);
        return true;
    }

    // Presses Tab until the control named `name` has the keyboard; false when it is not reached.
    [[nodiscard]] static bool tabTo(const QString& name)
    {
        // The name is checked before each Tab, so no key is sent when the control already has the
        // keyboard, and one up to 29 Tabs away is found. The bound ends the search when the Tab
        // order goes round without meeting the name.
        for (int step = 0; step < 30; ++step) {
            if (keyboard() == name)
                return true;
            if (!press(Qt::Key_Tab))
                return false;
        }
        return false;
    }

    QString stored(const QString& key) const
    {
        // Reads the preferences file and not the application's own state, so a match proves the
        // value was stored. A missing key gives an empty string, and a boolean is compared as the
        // text "true" or "false".
        return QSettings(service->preferencesFile(), QSettings::IniFormat).value(key).toString();
    }

private Q_SLOTS:
    // If the service cannot be started, this function fails and Qt Test runs none of the steps.
    void initTestCase()
    {
        // Registered through the window, by the keyboard.
        QVERIFY_THROWS_NO_EXCEPTION(service =
                                        std::make_unique<LocalService>(LocalService::Pairing::Unregistered));
        // A filter on the application object sees the events of every object in its thread, so it
        // also covers the window, screens and dialogs created later.
        qApp->installEventFilter(&mouse);
    }

    void init()
    {
        // A skip raised here keeps the body of the coming step from running.
        if (earlierStepFailed)
            QSKIP("an earlier step failed");
    }

    void cleanup()
    {
        // Runs after each step, while that step's result is still the current one. The flag is
        // never reset, so one failure skips everything that follows.
        if (QTest::currentTestFailed())
            earlierStepFailed = true;
    }

    void cleanupTestCase()
    {
        qApp->removeEventFilter(&mouse);
        // A failed step can leave a box open, so boxes are closed before the window is destroyed.
        // The window then goes before the service it talks to.
        for (QMessageBox* box : openMessageBoxes())
            box->close();
        window.reset();
        service.reset();
    }

    void registerWithEnterFromFieldToField()
    {
        window = std::make_unique<QWidget>();
        window->resize(1100, 800);
        app = showApp(window.get());
        window->show();
        // Until the window is active no control has focus, and press and typeText would return
        // false.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QVERIFY2(waitForScreen(QStringLiteral("registerScreen")), situation());
        QTRY_COMPARE(keyboard(), QStringLiteral("descriptionField"));

        QVERIFY(typeText(description));
        QVERIFY(press(Qt::Key_Return));
        QCOMPARE(keyboard(), QStringLiteral("emailField"));
        QVERIFY(typeText(service->dashboardEmail()));
        QVERIFY(press(Qt::Key_Return));
        QCOMPARE(keyboard(), QStringLiteral("passwordField"));
        QVERIFY(typeText(service->dashboardPassword()));
        QVERIFY(press(Qt::Key_Return));

        // Enter in the last field submits the form, so this wait includes the service and gets the
        // longer limit.
        QVERIFY2(waitForScreen(QStringLiteral("mainWindow"), serviceLimitMs), situation());
        QCOMPARE(stored(QStringLiteral("TallyGrove_systemDescription")), description);
        // The counter opens ready for the first scan.
        QTRY_COMPARE(keyboard(), QStringLiteral("searchField"));
    }

    void scanACardNumber()
    {
        // A scanner types the number and Enter into the field that has the keyboard.
        QVERIFY(typeText(QStringLiteral("C1001")));
        QVERIFY(press(Qt::Key_Return));
        QTRY_COMPARE_WITH_TIMEOUT(chipText(QStringLiteral("nameChip")), QStringLiteral("Ada Park"),
                                  serviceLimitMs);
        QTRY_COMPARE_WITH_TIMEOUT(pointsShown(), QStringLiteral("1250"), serviceLimitMs);
        QCOMPARE(keyboard(), QStringLiteral("searchField"));

        // The next scan replaces the number.
        QVERIFY(typeText(QStringLiteral("C1010")));
        QVERIFY(press(Qt::Key_Return));
        QTRY_COMPARE_WITH_TIMEOUT(chipText(QStringLiteral("nameChip")), QStringLiteral("Jamal Reed"),
                                  serviceLimitMs);
        // Had the first number not been selected after its search, the field would now read
        // C1001C1010.
        QCOMPARE(control<QLineEdit>(QStringLiteral("searchField"))->text(), QStringLiteral("C1010"));
    }

    void searchWithTheArrowKeys()
    {
        QVERIFY(typeText(QStringLiteral("Park")));
        // Text that is not a card number leads to the search screen, where a number loaded the
        // customer directly.
        QVERIFY(press(Qt::Key_Return));
        QVERIFY2(waitForScreen(QStringLiteral("searchScreen"), serviceLimitMs), situation());
        auto* results = control<RowListView>(QStringLiteral("resultsList"));
        QVERIFY(results);
        QTRY_COMPARE_WITH_TIMEOUT(rowNames(results), (QStringList{"Ada Park", "Rosa Park"}), serviceLimitMs);
        QCOMPARE(keyboard(), QStringLiteral("searchField"));

        // Escape leaves without a choice.
        QVERIFY(press(Qt::Key_Escape));
        QVERIFY2(waitForScreen(QStringLiteral("mainWindow")), situation());
        // Starting the search cleared Jamal Reed, and leaving without a choice does not bring him
        // back.
        QCOMPARE(chipText(QStringLiteral("nameChip")), QString());
        QCOMPARE(keyboard(), QStringLiteral("searchField"));

        // The field still holds "Park", so Enter alone repeats the search.
        QVERIFY(press(Qt::Key_Return));
        QVERIFY2(waitForScreen(QStringLiteral("searchScreen"), serviceLimitMs), situation());
        // Fetched again, because the earlier pointer belongs to the list of the screen that was
        // left.
        results = control<RowListView>(QStringLiteral("resultsList"));
        QTRY_COMPARE_WITH_TIMEOUT(results->rowCount(), 2, serviceLimitMs);
        // The first Down moves the keyboard from the search field into the list and lands on row
        // 0; only the second one moves on to row 1, Rosa Park.
        QVERIFY(press(Qt::Key_Down));
        QCOMPARE(keyboard(), QStringLiteral("resultsList"));
        QCOMPARE(results->currentRow(), 0);
        QVERIFY(press(Qt::Key_Down));
        QCOMPARE(results->currentRow(), 1);
        QVERIFY(press(Qt::Key_Return));

        QVERIFY2(waitForScreen(QStringLiteral("mainWindow")), situation());
        QTRY_COMPARE_WITH_TIMEOUT(chipText(QStringLiteral("nameChip")), QStringLiteral("Rosa Park"),
                                  serviceLimitMs);
        QCOMPARE(keyboard(), QStringLiteral("searchField"));
        // The chosen customer's number is put in the field and selected, so the next step can type
        // C1001 straight over it.
        QCOMPARE(control<QLineEdit>(QStringLiteral("searchField"))->selectedText(), QStringLiteral("C1018"));
    }

    void redeemFromTheRewardsList()
    {
        QVERIFY(typeText(QStringLiteral("C1001")));
        QVERIFY(press(Qt::Key_Return));
        QTRY_COMPARE_WITH_TIMEOUT(pointsShown(), QStringLiteral("1250"), serviceLimitMs);
        const auto* rewards = control<ListBox>(QStringLiteral("rewardsList"));
        QVERIFY(rewards);
        QTRY_VERIFY_WITH_TIMEOUT(rewards->list()->rowCount() > 1, serviceLimitMs);
        QCOMPARE(rowNames(rewards->list()).constFirst(), QStringLiteral("Free coffee"));

        // Into the list with Tab, to the first reward, and Enter.
        QVERIFY2(tabTo(QStringLiteral("rewardRows")) && rewards->list()->hasFocus(), situation());
        // Home makes the first row current whatever row the list had before, so Enter redeems
        // "Free coffee".
        QVERIFY(press(Qt::Key_Home));
        QVERIFY(press(Qt::Key_Return));
        QVERIFY2(waitForScreen(QStringLiteral("adjustPointsScreen")), situation());
        QCOMPARE(keyboard(), QStringLiteral("pointsField"));
        QCOMPARE(control<QLineEdit>(QStringLiteral("reasonField"))->text(),
                 QStringLiteral("Redeeming: Free coffee"));
        // The reason is already filled in, so a single Enter is enough to confirm.
        QVERIFY(press(Qt::Key_Return));

        QVERIFY2(waitForScreen(QStringLiteral("mainWindow"), serviceLimitMs), situation());
        QTRY_COMPARE_WITH_TIMEOUT(pointsShown(), QStringLiteral("1150"), serviceLimitMs);
        // The service is asked directly, so the 100 points are known to be taken there (1250 - 100
        // = 1150) and not just in the display.
        QCOMPARE(service->balance(QStringLiteral("C1001")), qint64(1150));
        QVERIFY2(openMessageBoxes().isEmpty(), situation());
    }

    void adjustPointsTypedAndConfirmedWithEnter()
    {
        // Gives tabTo a known starting point.
        QVERIFY(press(Qt::Key_F3));
        QCOMPARE(keyboard(), QStringLiteral("searchField"));
        QVERIFY2(tabTo(QStringLiteral("adjustButton")), situation());
        QVERIFY(press(Qt::Key_Return));
        QVERIFY2(waitForScreen(QStringLiteral("adjustPointsScreen")), situation());
        QCOMPARE(keyboard(), QStringLiteral("pointsField"));
        // The suggested 10 is selected, so typing 40 replaces it; the balance then goes from 1150
        // to 1190.
        QCOMPARE(control<QLineEdit>(QStringLiteral("pointsField"))->selectedText(), QStringLiteral("10"));

        QVERIFY(typeText(QStringLiteral("40")));
        QVERIFY(press(Qt::Key_Return));
        // OK needs a reason first: Enter did nothing.
        QCOMPARE(currentName(), QStringLiteral("adjustPointsScreen"));
        QVERIFY(press(Qt::Key_Tab));
        QCOMPARE(keyboard(), QStringLiteral("reasonField"));
        QVERIFY(typeText(QStringLiteral("Birthday bonus")));
        QVERIFY(press(Qt::Key_Return));

        QVERIFY2(waitForScreen(QStringLiteral("mainWindow"), serviceLimitMs), situation());
        QTRY_COMPARE_WITH_TIMEOUT(pointsShown(), QStringLiteral("1190"), serviceLimitMs);
        QCOMPARE(service->balance(QStringLiteral("C1001")), qint64(1190));
        // The keyboard is back where it was when the screen opened.
        QCOMPARE(keyboard(), QStringLiteral("adjustButton"));
        QVERIFY(press(Qt::Key_F, Qt::ControlModifier));
        QCOMPARE(keyboard(), QStringLiteral("searchField"));
    }

    void configureThroughTheSideMenu()
    {
        QVERIFY(press(Qt::Key_F10));
        QTRY_COMPARE(keyboard(), QStringLiteral("configureEntry"));
        QVERIFY(press(Qt::Key_Return));
        QVERIFY2(waitForScreen(QStringLiteral("configureScreen")), situation());
        QTRY_COMPARE_WITH_TIMEOUT(keyboard(), QStringLiteral("paymentsSwitch"), serviceLimitMs);

        // Escape leaves without storing the switch.
        QVERIFY(press(Qt::Key_Space));
        // Proves that Space did change the switch; without this, the unchanged stored value below
        // would say nothing about Escape.
        QVERIFY(control<QCheckBox>(QStringLiteral("paymentsSwitch"))->isChecked());
        QVERIFY(press(Qt::Key_Escape));
        QVERIFY2(waitForScreen(QStringLiteral("mainWindow")), situation());
        QCOMPARE(stored(QStringLiteral("TallyGrove_paymentEnabled")), QStringLiteral("false"));
        QCOMPARE(chipText(QStringLiteral("nameChip")), QStringLiteral("Ada Park"));

        // Again, and Save with Enter.
        QVERIFY(press(Qt::Key_F10));
        QVERIFY(press(Qt::Key_Return));
        QVERIFY2(waitForScreen(QStringLiteral("configureScreen")), situation());
        QTRY_COMPARE_WITH_TIMEOUT(keyboard(), QStringLiteral("paymentsSwitch"), serviceLimitMs);
        // The switch is off again after the Escape, so one Space turns it on, as the stored "true"
        // confirms.
        QVERIFY(press(Qt::Key_Space));
        QVERIFY2(tabTo(QStringLiteral("saveButton")), situation());
        QVERIFY(press(Qt::Key_Return));
        QVERIFY2(waitForScreen(QStringLiteral("mainWindow"), serviceLimitMs), situation());
        QTRY_COMPARE(stored(QStringLiteral("TallyGrove_paymentEnabled")), QStringLiteral("true"));
        // Saving clears the loaded customer, whereas Escape kept Ada Park.
        QTRY_COMPARE(chipText(QStringLiteral("nameChip")), QString());
        QCOMPARE(keyboard(), QStringLiteral("searchField"));
    }

    void logOutThroughTheSideMenu()
    {
        QVERIFY(press(Qt::Key_F10));
        QTRY_COMPARE(keyboard(), QStringLiteral("configureEntry"));
        QVERIFY(press(Qt::Key_Down));
        QCOMPARE(keyboard(), QStringLiteral("activityEntry"));
        QVERIFY(press(Qt::Key_Down));
        QCOMPARE(keyboard(), QStringLiteral("logOutEntry"));
        QVERIFY(press(Qt::Key_Return));
        QTRY_VERIFY(!openMessageBoxes().isEmpty());
        // The dialog starts on CANCEL; Tab goes to LOG OUT.
        QTRY_COMPARE(keyboard(), QStringLiteral("logOutCancelButton"));
        QVERIFY(press(Qt::Key_Tab));
        QCOMPARE(keyboard(), QStringLiteral("logOutConfirmButton"));
        QVERIFY(press(Qt::Key_Return));

        QVERIFY2(waitForScreen(QStringLiteral("registerScreen")), situation());
        QTRY_COMPARE(keyboard(), QStringLiteral("descriptionField"));
        QVERIFY(!QSettings(service->preferencesFile(), QSettings::IniFormat)
                     .contains(QStringLiteral("TallyGrove_Schema")));
    }

    // Must stay the last slot, so that the count covers every step before it.
    void noMouseEventReachedTheApplication() { QCOMPARE(mouse.events, 0); }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
