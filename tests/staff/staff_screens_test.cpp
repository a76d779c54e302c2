// The staff screens driven through their real widgets: signing in by keyboard, the manager's approval
// box, the People screen and the Cashiers panel of Configure.
#include "api/api.h"
#include "screens/staff/approval_dialog.h"
#include "screens/staff/cashiers_panel.h"
#include "screens/staff/people_screen.h"
#include "screens/staff/person_dialog.h"
#include "screens/staff/sign_in_screen.h"
#include "screens/staff/staff_gate.h"
#include "staff/staff.h"
#include "staff/staff_session.h"
#include "staffed_workstation.h"
#include "support/screen_host.h"
#include "support/task_runner.h"
#include "support/temporary_preferences.h"
#include "ui/interface_language.h"
#include "ui/keys.h"
#include "ui/navigator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <chrono>
#include <memory>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// Drives the staff screens and boxes with simulated keys and clicks, then compares what they show
// with the session and the store behind them. init() sets up a workstation with a manager, Anna,
// and a cashier, Ben, and a host window that the screens open in; the gate tests put up a
// StaffGate of their own instead. Passcode checks and loading run asynchronously, so tests wait
// with the QTRY macros before they read a result. Widgets are found by objectName, so renaming one
// in a screen breaks the tests that use it.
QString shownText(const QWidget* within, const char* labelName)
{
    const auto* label = within->findChild<QLabel*>(QLatin1String(labelName));
    // A missing label and a hidden one both give an empty text, so a match with a message also
    // proves that the message is on view.
    return label && label->isVisible() ? label->text() : QString();
}

// Every control of `root` shown has an objectName and is read by a name; in a language written right
// to left, every text is laid out so and none is left in English (Latin letters).
void checkControls(QWidget* root, bool rightToLeft)
{
    // A failing check leaves only this helper: the failure is recorded, but the calling test goes
    // on.
    QCOMPARE(root->layoutDirection(), rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        // Asks about visibility relative to root, which skips pages and fields that the screen
        // itself keeps hidden.
        if (!widget->isVisibleTo(root))
            continue;
        // A control is whatever can take the focus, apart from labels, Qt's own inner parts (named
        // "qt_...") and scroll bars.
        const bool control = widget->focusPolicy() != Qt::NoFocus && !qobject_cast<QLabel*>(widget) &&
                             !widget->objectName().startsWith(u"qt_") && !widget->inherits("QScrollBar");
        // The line edit inside an editable combo box is a part of it; the name is expected on the
        // combo box.
        const bool isEditLine =
            qobject_cast<QLineEdit*>(widget) && qobject_cast<QComboBox*>(widget->parent());
        if (control && !isEditLine) {
            // With no objectName to report, the failure shows the class of the widget.
            QVERIFY2(!widget->objectName().isEmpty(), widget->metaObject()->className());
            QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
        }
        QString text;
        if (auto* label = qobject_cast<QLabel*>(widget))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            text = button->text();
        // The approval's reason is text handed in by the caller, and askApproval() passes it in
        // English, so it is exempt. Widgets that are neither label nor button have an empty text
        // here and pass.
        if (rightToLeft && widget->objectName() != u"approvalReason")
            QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))), qPrintable(text));
    }
}

void typeAndEnter(QWidget* field, const QString& text)
{
    // Adds to what the field already holds, so a second try works only if the screen emptied the
    // field after the first.
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

} // namespace

class StaffScreensTest final : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TemporaryPreferences> preferences;
    std::unique_ptr<StaffedWorkstation> workstation;
    std::unique_ptr<ScreenHost> host;

    // Opens the sign-in screen and waits until it offers the people.
    SignInScreen* openSignIn()
    {
        auto* screen = new SignInScreen(workstation->staff, workstation->session, API::create());
        host->open(screen);
        // On failure the macro executes a plain return, which a function returning a pointer does
        // not allow; the lambda takes that return. The helper then still hands back the screen.
        [&] { QTRY_COMPARE(screen->people().size(), size_t(2)); }();
        return screen;
    }

    // Starts asking for a manager's approval and waits for the box.
    std::pair<std::shared_ptr<Started<std::optional<Approval>>>, ApprovalDialog*> askApproval()
    {
        // start() does not wait for the answer as runTask() does, because the test has to work the
        // box while the question is still open.
        auto asked = start(ApprovalDialog::ask(&host->navigator, workstation->staff,
                                               QStringLiteral("This change adds 150 points.")));
        ApprovalDialog* box = nullptr;
        // The assignment inside the condition is repeated with each try, until the box is on the
        // screen.
        [&] { QTRY_VERIFY((box = shownWindow<ApprovalDialog>("approvalDialog"))); }();
        // The macro above left only the lambda, so without this throw the callers would use a null
        // pointer.
        if (!box)
            throw std::runtime_error("no approval box");
        return {asked, box};
    }

    // Waits for the form in the way askApproval() waits for its box, and throws if none appears.
    PersonDialog* personDialog()
    {
        PersonDialog* box = nullptr;
        [&] { QTRY_VERIFY((box = shownWindow<PersonDialog>("personDialog"))); }();
        if (!box)
            throw std::runtime_error("no person dialog");
        return box;
    }

private Q_SLOTS:
    void init()
    {
        // cleanup() takes these down in reverse order, so that the host goes before the
        // workstation whose staff and session its screens were given.
        preferences = std::make_unique<TemporaryPreferences>();
        workstation = std::make_unique<StaffedWorkstation>();
        host = std::make_unique<ScreenHost>(QSize(640, 640));
        host->openBase();
    }

    void cleanup()
    {
        // The order is explicit because a reset here must not leave a screen alive after the
        // objects it works with.
        host.reset();
        workstation.reset();
        preferences.reset();
    }

    // The keyboard alone: the name by its first letter, Enter to the passcode, Enter to sign in; a wrong
    // passcode says how many tries are left and leaves the field empty.
    void signInByKeyboard()
    {
        SignInScreen* screen = openSignIn();
        auto* list = screen->findChild<QListWidget*>("peopleList");
        auto* passcode = screen->findChild<QLineEdit*>("passcodeField");
        QTRY_COMPARE(QApplication::focusWidget(), list);
        QCOMPARE(list->accessibleName(), QStringLiteral("Your name"));
        QCOMPARE(passcode->accessibleName(), QStringLiteral("Passcode"));
        QCOMPARE(passcode->echoMode(), QLineEdit::Password);

        // Typing a letter uses the list's own keyboard search, which moves from Anna to the first
        // name starting with B.
        QTest::keyClicks(list, QStringLiteral("B"));
        QCOMPARE(list->currentItem()->text(), QStringLiteral("Ben Okafor"));
        QTest::keyClick(list, Qt::Key_Return);
        // Checked without waiting: Enter has to move the focus at once, or digits typed quickly
        // would be lost.
        QCOMPARE(QApplication::focusWidget(), passcode);

        typeAndEnter(passcode, QStringLiteral("11111111"));
        // The passcode is checked in the background; the message is read only after the screen is
        // ready again.
        QTRY_VERIFY(!screen->isBusy());
        QCOMPARE(shownText(screen, "signInMessage"),
                 QStringLiteral("Wrong passcode. 4 more attempts before a wait."));
        // Needed by the next step too, which types the right passcode into the same field without
        // clearing it.
        QVERIFY(passcode->text().isEmpty());
        QVERIFY(!host->closed());

        typeAndEnter(passcode, StaffedWorkstation::benCode);
        QTRY_VERIFY(host->closed());
        // The screen closes with the id of the person who signed in.
        QCOMPARE(host->result()->toString(), workstation->ben.id);
        QCOMPARE(workstation->session->personName(), QStringLiteral("Ben Okafor"));
        // Ben is a cashier, and signing in does not give him a manager's rights.
        QVERIFY(!workstation->session->may(ManagerAction::OpenConfigure));
    }

    // After five wrong passcodes even the right one waits; the wait shows, counts on the store's clock,
    // and once it is over the right passcode signs in.
    void signInWaitsAfterWrongPasscodes()
    {
        // Four failures are recorded beforehand, so the wrong passcode typed below is the fifth,
        // the one that starts the 30 seconds.
        workstation->failPasscode(workstation->anna, 4);
        SignInScreen* screen = openSignIn();
        auto* passcode = screen->findChild<QLineEdit*>("passcodeField");
        // Anna is selected from the start, so the test can type into the passcode field without
        // touching the list.
        QCOMPARE(screen->findChild<QListWidget*>("peopleList")->currentItem()->text(),
                 QStringLiteral("Anna Kowalska"));
        typeAndEnter(passcode, QStringLiteral("22222222"));
        QTRY_COMPARE(shownText(screen, "signInMessage"),
                     QStringLiteral("Too many wrong passcodes. Try again in 30 seconds."));
        // Of the 30 seconds one is left, which also tests the singular "1 second".
        workstation->time.advance(29s);
        typeAndEnter(passcode, StaffedWorkstation::annaCode);
        QTRY_COMPARE(shownText(screen, "signInMessage"),
                     QStringLiteral("Too many wrong passcodes. Try again in 1 second."));
        QVERIFY(!workstation->session->isSignedIn());
        // The clock now stands exactly at the end of the wait, and that already counts as over.
        workstation->time.advance(1s);
        typeAndEnter(passcode, StaffedWorkstation::annaCode);
        QTRY_VERIFY(host->closed());
        QVERIFY(workstation->session->may(ManagerAction::ManagePeople));
    }

    // "failedBefore" is the number of wrong passcodes entered before the box opens, and "typed" is
    // what goes into it.
    void approval_data()
    {
        QTest::addColumn<int>("failedBefore");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: approved
        QTest::newRow("right") << 0 << StaffedWorkstation::annaCode << QString();
        QTest::newRow("wrong") << 0 << "12121212"
                               << "Wrong passcode. 4 more attempts before a wait.";
        // The right passcode after five failures. The clock does not move in this test, so the
        // message gives the full 30 seconds.
        QTest::newRow("waiting") << 5 << StaffedWorkstation::annaCode
                                 << "Too many wrong passcodes. Try again in 30 seconds.";
    }

    // The box names the approving manager once the passcode is right; a wrong or waiting one leaves it
    // open, and Escape then resolves to no approval.
    void approval()
    {
        QFETCH(int, failedBefore);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        workstation->failPasscode(workstation->anna, failedBefore);
        auto [asked, box] = askApproval();
        QCOMPARE(box->findChild<QComboBox*>("approvalManagerList")->currentText(),
                 QStringLiteral("Anna Kowalska"));
        // Ben is a cashier and therefore not offered as an approver.
        QCOMPARE(box->findChild<QComboBox*>("approvalManagerList")->count(), 1);
        auto* passcode = box->findChild<QLineEdit*>("approvalPasscodeField");
        QTRY_COMPARE(QApplication::focusWidget(), passcode);
        typeAndEnter(passcode, typed);
        // An approval closes the box, so this case ends here; the steps after it need a box that
        // is still open.
        if (message.isEmpty()) {
            QTRY_VERIFY(asked->done);
            // There are two layers: the outer value says that the question was answered, the inner
            // one whether the answer is an approval.
            QVERIFY(asked->value && *asked->value);
            QCOMPARE((*asked->value)->manager.id, workstation->anna.id);
            return;
        }
        QTRY_COMPARE(shownText(box, "approvalMessage"), message);
        QVERIFY(!asked->done);
        // The line edit has no use for Escape and passes it up to the dialog, which closes.
        QTest::keyClick(passcode, Qt::Key_Escape);
        QTRY_VERIFY(asked->done);
        // The question did end with an answer, but the answer holds no approval.
        QVERIFY(asked->value && !*asked->value);
    }

    // A manager adds a person through the form, promotes and deactivates; the last active manager
    // stays one.
    void managersChangeThePeople()
    {
        // Signs in on the session directly, as the passcode is not what this test is about.
        workstation->session->signIn(workstation->anna);
        auto* screen = new PeopleScreen(workstation->staff, workstation->session);
        host->open(screen);
        QTRY_COMPARE(screen->people().size(), size_t(2));
        auto* list = screen->findChild<QListWidget*>("peopleList");
        QCOMPARE(list->item(0)->text(), QStringLiteral("Anna Kowalska (Manager)"));

        QTest::mouseClick(screen->findChild<QPushButton*>("addPersonButton"), Qt::LeftButton);
        PersonDialog* form = personDialog();
        auto* name = form->findChild<QLineEdit*>("personNameField");
        QTRY_COMPARE(QApplication::focusWidget(), name);
        QTest::keyClicks(name, QStringLiteral("Cleo Duarte"));
        QTest::keyClick(name, Qt::Key_Tab);
        // The first Tab leaves the name for a control that is not changed here, the second reaches
        // the passcode. Typing into whatever has the focus tests the tab order as well.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("135792468"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Differs from the first entry in the last digit only, 0 instead of 8.
        typeAndEnter(QApplication::focusWidget(), QStringLiteral("135792460"));
        QTRY_COMPARE(shownText(form, "personMessage"), QStringLiteral("The two passcodes are not the same."));
        auto* passcode = form->findChild<QLineEdit*>("personPasscodeField");
        // Typed without clearing anything, so both passcode fields must have been emptied by the
        // refusal; the name is still in place.
        QTest::keyClicks(passcode, QStringLiteral("135792468"));
        typeAndEnter(form->findChild<QLineEdit*>("personRepeatField"), QStringLiteral("135792468"));
        QTRY_COMPARE(screen->people().size(), size_t(3));
        // The role was never touched in the form, so a new person starts as a cashier.
        QCOMPARE(list->item(2)->text(), QStringLiteral("Cleo Duarte (Cashier)"));

        list->setCurrentRow(0);
        QTest::mouseClick(screen->findChild<QPushButton*>("personActiveButton"), Qt::LeftButton);
        // Anna is still the only active manager, so the refusal appears on the screen and she
        // stays active.
        QTRY_COMPARE(
            shownText(screen, "peopleMessage"),
            QStringLiteral("Anna Kowalska is the only active manager. Make someone else a manager first."));
        // With Cleo promoted there is a second active manager, and the same click on Anna's row
        // then succeeds.
        list->setCurrentRow(2);
        QTest::mouseClick(screen->findChild<QPushButton*>("personRoleButton"), Qt::LeftButton);
        QTRY_COMPARE(list->item(2)->text(), QStringLiteral("Cleo Duarte (Manager)"));
        list->setCurrentRow(0);
        QTest::mouseClick(screen->findChild<QPushButton*>("personActiveButton"), Qt::LeftButton);
        // An inactive person stays in the list, in the same row and with the same role.
        QTRY_COMPARE(list->item(0)->text(), QStringLiteral("Anna Kowalska (Manager, inactive)"));
    }

    // Turning the control on from the panel names the first manager, who is signed in; turning it off
    // takes a manager's approval; the limits are stored by save().
    void cashiersPanelTurnsOnAndOff()
    {
        // The workstation starts with the control on, so it is turned off first, and the session
        // is told separately that nobody has to sign in.
        runTask(workstation->staff->disable(Approval{workstation->anna}));
        workstation->session->setRequired(false);
        auto* page = new Screen(QStringLiteral("Configure"));
        auto* panel = new CashiersPanel(workstation->staff, workstation->session, page);
        (new QVBoxLayout(page))->addWidget(panel);
        host->open(page);
        auto* toggle = panel->findChild<QCheckBox*>("cashiersSwitch");
        QTRY_VERIFY(panel->isLoaded());
        QVERIFY(!panel->isOn());
        // The limits cannot be edited while the control is off.
        QVERIFY(!panel->findChild<QSpinBox*>("addPerChangeField")->isEnabled());

        toggle->setFocus(Qt::TabFocusReason);
        QTest::keyClick(toggle, Qt::Key_Space);
        // The box does not tick on the key press; it stays off until the form has been completed
        // and the control is really on.
        QVERIFY(!toggle->isChecked());
        PersonDialog* form = personDialog();
        QTest::keyClicks(form->findChild<QLineEdit*>("personNameField"), QStringLiteral("Dara Lind"));
        QTest::keyClicks(form->findChild<QLineEdit*>("personPasscodeField"), QStringLiteral("864209753"));
        typeAndEnter(form->findChild<QLineEdit*>("personRepeatField"), QStringLiteral("864209753"));
        QTRY_VERIFY(panel->isOn());
        QVERIFY(toggle->isChecked());
        // The person named in the form is signed in at once, so turning the control on does not
        // lock its user out.
        QCOMPARE(workstation->session->personName(), QStringLiteral("Dara Lind"));
        QVERIFY(runTask(workstation->staff->isEnabled()));

        auto* addPerChange = panel->findChild<QSpinBox*>("addPerChangeField");
        QCOMPARE(addPerChange->accessibleName(), QStringLiteral("Points added in one change"));
        addPerChange->setValue(250);
        panel->findChild<QSpinBox*>("idleMinutesField")->setValue(2);
        // Changing the fields stores nothing by itself; save() writes them.
        runTask(panel->save());
        // Starts from the defaults and changes two values, so the comparison also proves that
        // save() left the other limits alone.
        StaffSettings expected;
        expected.limits.addPerChange = 250;
        expected.idleMinutes = 2;
        QCOMPARE(runTask(workstation->staff->settings()), expected);

        QTest::keyClick(toggle, Qt::Key_Space);
        ApprovalDialog* box = nullptr;
        QTRY_VERIFY((box = shownWindow<ApprovalDialog>("approvalDialog")));
        // No manager is picked from the list, so the one already selected must be Anna, although
        // Dara is signed in.
        typeAndEnter(box->findChild<QLineEdit*>("approvalPasscodeField"), StaffedWorkstation::annaCode);
        QTRY_VERIFY(!panel->isOn());
        QVERIFY(!toggle->isChecked());
        // The session is released together with the stored switch; otherwise it would go on asking
        // for a sign-in.
        QVERIFY(!workstation->session->isRequired());
        QVERIFY(!runTask(workstation->staff->isEnabled()));
    }

    // With the control off the gate lets everyone in, and nothing locks.
    void gateStandsOpenWhileOff()
    {
        runTask(workstation->staff->disable(Approval{workstation->anna}));
        workstation->session->setRequired(false);
        auto* content = new QLineEdit;
        StaffGate gate(content, workstation->staff, workstation->session, API::create());
        gate.show();
        // The gate has to ask whether the control is on, and its state means something only after
        // the answer.
        QTRY_VERIFY(!gate.isChecking());
        QVERIFY(!gate.isLocked());
        QVERIFY(content->isVisible());
        // With nobody required to sign in there is no one to sign out, so the idle time is not
        // watched.
        QVERIFY(!gate.idleWatch().isRunning());
    }

    // While nobody is signed in the counter is hidden behind the sign-in screen and its keys are silent;
    // whoever signs in finds it as it was, with the keyboard where it was; Ctrl+L, the idle time and
    // deactivating the person signed in lock it again.
    void gateKeepsTheCounterBehindSignIn()
    {
        // Stands in for the counter: a screen with a text field and an F5 key whose presses are
        // counted.
        auto* content = new Navigator;
        auto* counter = new Screen(QStringLiteral("Counter"));
        auto* search = new QLineEdit(counter);
        search->setObjectName(QStringLiteral("search"));
        (new QVBoxLayout(counter))->addWidget(search);
        content->replaceAll(counter);
        int refreshes = 0;
        onKeys(counter, {QKeySequence(Qt::Key_F5)}, [&refreshes] { ++refreshes; });
        StaffGate gate(content, workstation->staff, workstation->session, API::create());
        gate.resize(640, 640);
        gate.show();
        // Qt gives the focus only within an active window, and the focus checks below depend on
        // it.
        QVERIFY(QTest::qWaitForWindowActive(&gate));
        QTRY_VERIFY(gate.isLocked());
        QVERIFY(!content->isVisible());

        // Signs in on the lock screen now showing. A failing check leaves only the lambda, so the
        // test itself goes on.
        const auto signIn = [&gate](const QString& firstLetter, const QString& passcode) {
            auto* screen = qobject_cast<SignInScreen*>(gate.lockNavigator()->currentScreen());
            QVERIFY(screen);
            QTRY_COMPARE(screen->people().size(), size_t(2));
            auto* list = screen->findChild<QListWidget*>("peopleList");
            QTRY_COMPARE(QApplication::focusWidget(), list);
            // Pressed while the gate is locked; the count compared after the first sign-in shows
            // that the counter did not get it.
            QTest::keyClick(list, Qt::Key_F5);
            QTest::keyClicks(list, firstLetter);
            QTest::keyClick(list, Qt::Key_Return);
            typeAndEnter(QApplication::focusWidget(), passcode);
            QTRY_VERIFY(!gate.isLocked());
        };
        signIn(QStringLiteral("B"), StaffedWorkstation::benCode);
        QCOMPARE(refreshes, 0);
        QVERIFY(content->isVisible());
        QVERIFY(gate.idleWatch().isRunning());
        search->setFocus(Qt::TabFocusReason);
        // Leaves a text and the focus in the field, to be found again after the next sign-in.
        QTest::keyClicks(search, QStringLiteral("C1001"));

        QTest::keyClick(search, Qt::Key_L, Qt::ControlModifier);
        // Not waited for: Ctrl+L hides the counter before the key press returns.
        QVERIFY(gate.isLocked());
        QVERIFY(!workstation->session->isSignedIn());
        // A different person signs in and still finds the focus and the text that Ben left.
        signIn(QStringLiteral("A"), StaffedWorkstation::annaCode);
        QCOMPARE(workstation->session->personName(), QStringLiteral("Anna Kowalska"));
        QCOMPARE(QApplication::focusWidget(), search);
        QCOMPARE(search->text(), QStringLiteral("C1001"));

        // The idle time runs in real time, not on the fixture's clock, so a very short one is set
        // and waited out.
        gate.idleWatch().setTimeout(20ms);
        QTRY_VERIFY(gate.isLocked());
        QVERIFY(!workstation->session->isSignedIn());

        // A person deactivated while signed in is signed out at once.
        gate.idleWatch().setTimeout(10min);
        // The long idle time set just above keeps the watch from locking first, so the lock
        // awaited below comes from the deactivation.
        signIn(QStringLiteral("B"), StaffedWorkstation::benCode);
        // Done on the staff object rather than through a screen, so the gate has to notice a
        // change it did not make itself.
        runTask(workstation->staff->setActive(workstation->ben.id, false));
        QTRY_VERIFY(gate.isLocked());
    }

    void screensAreNamedAndTranslated_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("Arabic, right to left") << QStringLiteral("ar");
    }

    // Every screen and box of the feature, as it first shows.
    void screensAreNamedAndTranslated()
    {
        QFETCH(QString, language);
        const bool rightToLeft = language == u"ar";
        InterfaceLanguage::apply(language);
        // The language applies beyond this test, and others compare English texts. The guard also
        // restores it when a check fails and leaves the function early.
        const auto restore = qScopeGuard([] { InterfaceLanguage::apply(QStringLiteral("en")); });
        workstation->session->signIn(workstation->anna);

        auto* signIn = new SignInScreen(workstation->staff, workstation->session, API::create());
        host->open(signIn);
        // Waits for the names to load, so that the list is checked with its contents.
        QTRY_COMPARE(signIn->people().size(), size_t(2));
        checkControls(signIn, rightToLeft);
        QTest::keyClick(signIn->findChild<QPushButton*>("forgotPasscodeButton"), Qt::Key_Space);
        // The button opens the recovery screen in place of the sign-in, and that screen is checked
        // as it first appears.
        QTRY_VERIFY(host->navigator.currentScreen() != signIn);
        checkControls(host->navigator.currentScreen(), rightToLeft);

        auto* people = new PeopleScreen(workstation->staff, workstation->session);
        host->open(people);
        QTRY_COMPARE(people->people().size(), size_t(2));
        checkControls(people, rightToLeft);

        auto* page = new Screen(QStringLiteral("Configure"));
        auto* panel = new CashiersPanel(workstation->staff, workstation->session, page);
        (new QVBoxLayout(page))->addWidget(panel);
        host->open(page);
        // The panel reads its state in the background, so it is checked only once that state is
        // shown.
        QTRY_VERIFY(panel->isLoaded());
        checkControls(panel, rightToLeft);

        auto [asked, box] = askApproval();
        checkControls(box, rightToLeft);
        box->reject();
        // Lets the question finish before the next box opens.
        QTRY_VERIFY(asked->done);
        for (const PersonDialog::Kind kind : {PersonDialog::Kind::NewPerson, PersonDialog::Kind::FirstManager,
                                              PersonDialog::Kind::Rename, PersonDialog::Kind::NewPasscode}) {
            // Each form is rejected unsent, so the submit step only has to exist.
            const PersonDialog::Submit nothing = [](PersonForm) -> QCoro::Task<> { co_return; };
            auto opened =
                start(PersonDialog::run(&host->navigator, kind, QStringLiteral("Ben Okafor"), nothing));
            PersonDialog* form = personDialog();
            checkControls(form, rightToLeft);
            form->reject();
            // The next round looks for a window of the same name, so this one has to be finished
            // first.
            QTRY_VERIFY(opened->done);
        }
    }
};

// The widgets need a QApplication, which this macro creates because the test links Qt Widgets.
QTEST_MAIN(StaffScreensTest)
#include "staff_screens_test.moc"
