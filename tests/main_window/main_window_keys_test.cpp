// The keys of every screen, pressed in the real window with nothing but the keyboard: where the
// keyboard goes and what each key does.

#include "api/api.h"
#include "main_window/counter_window.h"
#include "models/customer/customer.h"
#include "platform/printing/cups_printing_system.h"
#include "screens/adjust_points/adjust_points_screen.h"
#include "screens/configure/configure_screen.h"
#include "screens/main_window/list_box.h"
#include "screens/main_window/main_window.h"
#include "screens/register/register_screen.h"
#include "screens/search/search_screen.h"
#include "support/paired_workstation.h"
#include "support/screen_host.h"
#include "ui/row_list_view.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// Two people with the same last name, so one search finds both. C1 is row 0 and C2 row 1, and the
// first names begin with different letters so that type-ahead can tell them apart.
const QByteArray twoMatches = R"({"accounts":[{"customerid":"C1","firstname":"Ada","lastname":"Park"},)"
                              R"({"customerid":"C2","firstname":"Rosa","lastname":"Park"}]})";
const QByteArray oneMatch = R"({"accounts":[{"customerid":"C7","firstname":"Cy","lastname":"Lo"}]})";

// There is no e-mail address on purpose: the chip has to say so. The phone number is bare digits
// here and formatted on screen.
const QByteArray adaRecord = R"({"customer":{"customerid":"C1","accountid":"A1","firstname":"Ada",)"
                             R"("lastname":"Park","phone1":"5035550142","points":"250"}})";

// The replies to a member found by identifier: the identifier probe, whose record the load takes, then
// the balance, redeemable rewards, catalogue and purchases, which are asked for together.
void enqueueAda(ScriptedServer& server)
{
    server.enqueue(dataReply(adaRecord));
    // These four requests go out together and may arrive in any order, so each reply is tied to a
    // path instead of relying on its place in the queue.
    server.enqueue(dataReply(R"({"points":250})").to("/v1/customerpoints/"));
    // The redeemable reward and the catalogue reward below make up the two rows of the rewards
    // list, Coffee first and Pastry second.
    server.enqueue(dataReply(R"({"rewards":[{"messageid":"M1","title":"Coffee","shortbody":"Any size",)"
                             R"("points":"100","expire_days":"2"}]})")
                       .to("/v1/redeemable/"));
    server.enqueue(dataReply(R"([{"reward":"Pastry","points":150}])").to("/v1/reward/"));
    server.enqueue(dataReply(R"({"purchases":[{"finishdate":"2025-03-07T10:00:00Z","description":"Latte"}]})")
                       .to("/v1/interestingpurchases/"));
}

// The same member as in adaRecord, built without a request, for screens that are opened directly
// with a customer. Its 250 points agree with the balance open() passes along.
Customer ada()
{
    return Customer::fromJson(Json::parse(R"({"customerid":"C1","accountid":"A1","firstname":"Ada",
                                              "lastname":"Park","points":"250"})"),
                              false);
}

// The widget that has the keyboard, as "name" or "name[row]" for a list, or "name:selected text" for a
// text field whose whole text is selected.
QString keyboardPlace()
{
    const QWidget* focused = QApplication::focusWidget();
    if (!focused)
        return QStringLiteral("nowhere");
    QString place = focused->objectName();
    if (const auto* list = qobject_cast<const RowListView*>(focused))
        place += QStringLiteral("[%1]").arg(list->currentRow());
    // The check for an empty text is needed because an empty field has an empty selection, and the
    // two would compare equal. So a blank search field reads "searchField", and one holding a
    // selected "C9" reads "searchField:selected".
    if (const auto* field = qobject_cast<const QLineEdit*>(focused);
        field && !field->text().isEmpty() && field->selectedText() == field->text())
        place += QStringLiteral(":selected");
    return place;
}

// Presses `keys` where the keyboard is: each entry is a key sequence ("Down", "Ctrl+F") or, in quotes,
// text to type.
void press(const QStringList& keys)
{
    for (const QString& key : keys) {
        // Looked up again for each entry, since the key before may have moved the keyboard or
        // changed the screen. When no widget has it, the active window gets the key.
        QWidget* target =
            QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        QVERIFY2(target, "no window has the keyboard");
        if (key.startsWith(u'"')) {
            // Strips the quotes: "\"C9\"" has four characters, and the two from position 1 are
            // typed. The whole text goes to one widget, even if the keyboard moves meanwhile.
            QTest::keyClicks(target, key.mid(1, key.size() - 2));
            continue;
        }
        // Only the first chord is pressed below, so a list such as "Ctrl+X, Ctrl+C", with a count
        // of 2, is refused instead of being half carried out.
        const QKeySequence sequence = QKeySequence::fromString(key);
        QVERIFY2(sequence.count() == 1, qPrintable(key));
        QTest::keyClick(target, sequence[0].key(), sequence[0].keyboardModifiers());
        // Choices and screens change from the event loop.
        QTest::qWait(20);
    }
}

} // namespace

// Runs the real window against a scripted server. A test queues the replies, opens a screen,
// presses keys, and then compares two strings: outcome() for the screen and the requests,
// keyboardPlace() for the focus. Replies have to be queued before the action that asks for them.
class MainWindowKeysTest final : public QObject
{
    Q_OBJECT

private:
    // Holds the scripted server, so it is created before the window and destroyed after it.
    std::unique_ptr<PairedWorkstation> paired;
    std::unique_ptr<CounterWindow> counter;
    // Set by push() only. It stays empty when the program opens a screen itself, so outcome() then
    // shows no closing mark.
    std::shared_ptr<ScreenOutcome> opened;
    // Index of the first request that outcome() reports. What a screen asked for while opening
    // lies before it.
    qsizetype requestsBefore = 0;

    ScriptedServer& server() { return paired->server; }

    // Opens `screen` over the main window as its opener does, and waits until it stands still.
    void open(const QString& screen)
    {
        if (screen == QLatin1String("main"))
            return;
        if (screen == QLatin1String("search")) {
            // Queued before the screen is pushed, because the screen searches for its text as soon
            // as it opens.
            server().enqueue(dataReply(twoMatches));
            push(new SearchScreen(QStringLiteral("Park"), API::create()));
            // Waiting for the rows also makes sure that the opening search is over before a test
            // starts counting requests.
            QTRY_COMPARE(counter->find<RowListView>(QStringLiteral("resultsList"))->rowCount(), 2);
        } else if (screen == QLatin1String("search, one match")) {
            server().enqueue(dataReply(oneMatch));
            push(new SearchScreen(QStringLiteral("Lo"), API::create()));
            QTRY_COMPARE(counter->find<RowListView>(QStringLiteral("resultsList"))->rowCount(), 1);
        } else if (screen == QLatin1String("adjust")) {
            // Opens with an empty reason, and OK is disabled at first; the rows for this screen
            // rely on that.
            push(new AdjustPointsScreen(ada(), QString(), QStringLiteral("10"), 250, 1, std::nullopt));
        } else if (screen == QLatin1String("redeem")) {
            // Here the reason is filled in, so Enter works at once. The direction is -1 and a
            // reward id is given, which is why these rows expect markredeemed before adjustpoints.
            push(new AdjustPointsScreen(ada(), QStringLiteral("Redeeming: Coffee"), QStringLiteral("100"),
                                        250, -1, QStringLiteral("M1")));
        } else if (screen == QLatin1String("register")) {
            push(new RegisterScreen(API::create()));
        } else if (screen.startsWith(QLatin1String("configure"))) {
            // The service's answer comes in two shapes: an object with "systems" for the case that
            // offers a till, and a plain list otherwise.
            server().enqueue(screen == QLatin1String("configure, a till offered")
                                 ? dataReply(R"({"systems":["Till One"]})")
                                 : dataReply(R"(["Till One"])"));
            push(new ConfigureScreen(API::create()));
            QTRY_VERIFY_WITH_TIMEOUT(counter->find<QWidget>(QStringLiteral("configureForm"))->isVisible(),
                                     10000);
        } else {
            // Catches a misspelt name in a data row, which would otherwise test the main window
            // unnoticed.
            QFAIL(qPrintable(QStringLiteral("no such screen: ") + screen));
        }
    }

    void push(Screen* screen) { opened = openScreen(counter->navigator(), screen); }

    // Where the window stands: the screen on top, whether the side menu is open, the value a screen
    // opened by the test closed with, and the requests sent since it opened.
    QString outcome() const
    {
        // The result has the form "mainWindow <- C1 | searchcustomer". With no requests it ends in
        // the bar and a space, so the expected strings keep that trailing space.
        QString shown = counter->navigator().currentScreen()->objectName();
        if (counter->find<QWidget>(QStringLiteral("drawerShade"))->isVisible())
            shown += QStringLiteral(" + menu");
        // A screen closed with a value adds " <- " and the value, one closed without a value adds
        // only " <-", and one that is still open adds nothing.
        if (opened && opened->closed)
            shown +=
                opened->result ? QStringLiteral(" <- ") + opened->result->toString() : QStringLiteral(" <-");
        QStringList sent;
        for (qsizetype index = requestsBefore; index < paired->server.requests().size(); ++index)
            sent.append(
                QString::fromLatin1(PairedWorkstation::operation(paired->server.requests().at(index))));
        return shown + QStringLiteral(" | ") + sent.join(u',');
    }

private Q_SLOTS:
    void init()
    {
        paired = std::make_unique<PairedWorkstation>();
        counter = std::make_unique<CounterWindow>();
        counter->open();
        // Keyboard focus belongs to the active window, so keys pressed earlier could miss their
        // target.
        QVERIFY(QTest::qWaitForWindowActive(&counter->root()));
        opened.reset();
    }

    void cleanup()
    {
        // Message boxes go first, while the window they may stand over still exists.
        closeMessageBoxes();
        opened.reset();
        counter.reset();
        paired.reset();
    }

    void keys_data()
    {
        // The first two columns are what the test does, for open() and press(). The last two are
        // what it expects, as keyboardPlace() and outcome() write it.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("keyboard");
        QTest::addColumn<QString>("expected");

        // The main window: the search field has the keyboard, the function keys work from anywhere.
        QTest::newRow("main, opened") << "main" << QStringList{} << "searchField"
                                      << "mainWindow | ";
        // The text is typed so that the field is not empty when the keyboard returns; only then
        // can its selection show.
        QTest::newRow("main, Tab away and Ctrl+F")
            << "main" << QStringList{"\"C9\"", "Tab", "Ctrl+F"} << "searchField:selected"
            << "mainWindow | ";
        QTest::newRow("main, Tab away and F3")
            << "main" << QStringList{"\"C9\"", "Tab", "F3"} << "searchField:selected"
            << "mainWindow | ";
        QTest::newRow("main, F10 opens the menu on its first entry")
            << "main" << QStringList{"F10"} << "configureEntry"
            << "mainWindow + menu | ";
        QTest::newRow("menu, Down") << "main" << QStringList{"F10", "Down"} << "activityEntry"
                                    << "mainWindow + menu | ";
        // The menu has three entries, so the third Down comes back to the first. Tab goes round in
        // the same way in a row below.
        QTest::newRow("menu, Down wraps round")
            << "main" << QStringList{"F10", "Down", "Down", "Down"} << "configureEntry"
            << "mainWindow + menu | ";
        QTest::newRow("menu, Up wraps round") << "main" << QStringList{"F10", "Up"} << "logOutEntry"
                                              << "mainWindow + menu | ";
        QTest::newRow("menu, Tab stays inside")
            << "main" << QStringList{"F10", "Tab", "Tab", "Tab"} << "configureEntry"
            << "mainWindow + menu | ";
        QTest::newRow("menu, Escape gives the keyboard back")
            << "main" << QStringList{"F10", "Escape"} << "searchField"
            << "mainWindow | ";
        QTest::newRow("menu, F10 again closes it") << "main" << QStringList{"F10", "F10"} << "searchField"
                                                   << "mainWindow | ";
        // The program opens this screen, not the test, so there is no closing mark later and the
        // screen's own "integrations" request is counted.
        QTest::newRow("menu, Enter on Configure")
            << "main" << QStringList{"F10", "Return"} << "paymentsSwitch"
            << "configureScreen | integrations";

        // The Search screen: Down into the results, Enter opens the current one, Escape goes back.
        QTest::newRow("search, opened") << "search" << QStringList{} << "searchField:selected"
                                        << "searchScreen | ";
        QTest::newRow("search, Down") << "search" << QStringList{"Down"} << "resultsList[0]"
                                      << "searchScreen | ";
        QTest::newRow("search, Down Down") << "search" << QStringList{"Down", "Down"} << "resultsList[1]"
                                           << "searchScreen | ";
        QTest::newRow("search, Up from the first row")
            << "search" << QStringList{"Down", "Up"} << "searchField:selected"
            << "searchScreen | ";
        QTest::newRow("search, Down Enter") << "search" << QStringList{"Down", "Return"} << "searchField"
                                            << "mainWindow <- C1 | ";
        // End goes to the last row, which is already current here, so Enter has to open C2 all the
        // same.
        QTest::newRow("search, Down Down Enter")
            << "search" << QStringList{"Down", "Down", "End", "Return"} << "searchField"
            << "mainWindow <- C2 | ";
        // "R" jumps to Rosa in row 1, and the typed letter does not reach the search field.
        QTest::newRow("search, type-ahead") << "search" << QStringList{"Down", "\"R\""} << "resultsList[1]"
                                            << "searchScreen | ";
        QTest::newRow("search, Enter with two matches searches again")
            << "search" << QStringList{"Return"} << "searchField:selected"
            << "searchScreen | searchcustomer";
        // The one match was found by the text still in the field, so Enter opens it without
        // another request.
        QTest::newRow("search, Enter opens the one match")
            << "search, one match" << QStringList{"Return"} << "searchField"
            << "mainWindow <- C7 | ";
        // End drops the selection, so the "o" is appended and "Lo" becomes "Loo". The match shown
        // no longer belongs to that text, and Enter has to search instead of opening it.
        QTest::newRow("search, edited text and Enter searches")
            << "search, one match" << QStringList{"End", "\"o\"", "Return"} << "searchField"
            << "searchScreen | searchcustomer";
        QTest::newRow("search, Ctrl+F from the results")
            << "search" << QStringList{"Down", "Ctrl+F"} << "searchField:selected"
            << "searchScreen | ";
        QTest::newRow("search, Escape") << "search" << QStringList{"Escape"} << "searchField"
                                        << "mainWindow <- | ";
        QTest::newRow("search, Escape from the results")
            << "search" << QStringList{"Down", "Escape"} << "searchField"
            << "mainWindow <- | ";

        // The Adjust points screen: the points are selected, Enter presses OK while it is enabled.
        QTest::newRow("adjust, opened") << "adjust" << QStringList{} << "pointsField:selected"
                                        << "adjustPointsScreen | ";
        // No request and no closing: Enter must not get round the disabled button.
        QTest::newRow("adjust, Enter while OK is disabled")
            << "adjust" << QStringList{"Return"} << "pointsField:selected"
            << "adjustPointsScreen | ";
        // The field opens with its text selected, so typing 25 replaces the 10 instead of
        // extending it.
        QTest::newRow("adjust, points typed over, reason and Enter")
            << "adjust" << QStringList{"\"25\"", "Tab", "\"Gift\"", "Return"} << "searchField"
            << "mainWindow <- true | adjustpoints";
        QTest::newRow("adjust, Enter in the points field")
            << "redeem" << QStringList{"Return"} << "searchField"
            << "mainWindow <- true | markredeemed,adjustpoints";
        // The first Tab goes to the reason and the second to OK; the outcome has to equal that of
        // Enter in the points field.
        QTest::newRow("adjust, Tab to OK and Enter")
            << "redeem" << QStringList{"Tab", "Tab", "Return"} << "searchField"
            << "mainWindow <- true | markredeemed,adjustpoints";
        QTest::newRow("adjust, Escape") << "redeem" << QStringList{"Escape"} << "searchField"
                                        << "mainWindow <- | ";

        // The Register screen: Enter goes from field to field and registers from the last.
        QTest::newRow("register, opened") << "register" << QStringList{} << "descriptionField"
                                          << "registerScreen | ";
        QTest::newRow("register, Enter") << "register" << QStringList{"\"Till\"", "Return"} << "emailField"
                                         << "registerScreen | ";
        QTest::newRow("register, Enter Enter")
            << "register" << QStringList{"\"Till\"", "Return", "\"a@b.c\"", "Return"} << "passwordField"
            << "registerScreen | ";
        // The first queued reply is an empty object, after which the screen stays open, so only
        // the request itself is checked.
        QTest::newRow("register, Enter in the last field")
            << "register" << QStringList{"\"Till\"", "Return", "\"a@b.c\"", "Return", "\"pw\"", "Return"}
            << "passwordField"
            << "registerScreen | registerdesktop";
        // Enter moves on from an empty e-mail field too, but in the empty password field it sends
        // nothing.
        QTest::newRow("register, Enter in an empty last field")
            << "register" << QStringList{"\"Till\"", "Return", "Return", "Return"} << "passwordField"
            << "registerScreen | ";
        QTest::newRow("register, Escape") << "register" << QStringList{"\"Till\"", "Escape"} << "searchField"
                                          << "mainWindow <- | ";

        // The Configuration screen: Escape leaves it without storing anything.
        QTest::newRow("configure, Escape") << "configure" << QStringList{"Escape"} << "searchField"
                                           << "mainWindow <- | ";
    }

    void keys()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, keys);
        QFETCH(QString, keyboard);
        QFETCH(QString, expected);
        // Comes before the replies below are queued, so that the screen takes the reply meant for
        // its opening and not one of these.
        open(screen);
        // Replies for whatever the keys send; the screens under test read no more than their own.
        server().enqueue(dataReply("{}"));
        // Two plain replies are enough for a redemption, the longest exchange among the rows,
        // which sends markredeemed and adjustpoints.
        server().enqueue(dataReply("{}"));
        server().enqueue(errorReply("refused"));
        // Taken after opening and before the first key, so that only requests caused by the keys
        // are compared.
        requestsBefore = server().requests().size();

        press(keys);
        // The screen is waited for first, because the place of the keyboard means little until the
        // right screen is on top.
        QTRY_COMPARE(outcome(), expected);
        QTRY_COMPARE(keyboardPlace(), keyboard);
    }

    void scannerDigitsAndEnterLoadTheCustomer()
    {
        // A scanner types the card number and Enter into whatever has the keyboard: the search field.
        enqueueAda(server());
        press({QStringLiteral("\"C1\""), QStringLiteral("Return")});
        QTRY_COMPARE(counter->window()->customer().fullName(), QStringLiteral("Ada Park"));
        // The purchases come with the second group of replies, so the name alone does not show
        // that loading has finished.
        QTRY_COMPARE(counter->purchaseRows().size(), 1);
        // The number stays selected, so that the next scan replaces it.
        QCOMPARE(keyboardPlace(), QStringLiteral("searchField:selected"));

        // A second load needs a fresh set of replies, since the first scan used up the earlier
        // five.
        enqueueAda(server());
        press({QStringLiteral("\"C1\""), QStringLiteral("Return")});
        // Two loads of five requests each. Index 5 below is thus the first request of the second
        // load, the one that looks the card up.
        QTRY_COMPARE(server().requests().size(), 10);
        // Had the second scan been added to the first, the field would now hold "C1C1".
        QCOMPARE(counter->searchField()->text(), QStringLiteral("C1"));
        QCOMPARE(PairedWorkstation::operation(server().requests().at(5)), QByteArray("customer"));
        QCOMPARE(server().requests().at(5).path(), QByteArray("/v1/customer/xSx:tg1/id:C1"));
    }

    void thePanelReadsToAssistiveTools()
    {
        enqueueAda(server());
        press({QStringLiteral("\"C1\""), QStringLiteral("Return")});
        QTRY_COMPARE(counter->purchaseRows().size(), 1);
        QTRY_COMPARE(counter->rewardRows().size(), 2);

        // Gives role, name and description as one list, so that a single comparison covers all
        // three. A control without an accessible interface gives an empty list and fails the
        // comparison instead of being dereferenced.
        const auto read = [this](const QString& name) {
            QAccessibleInterface* control =
                QAccessible::queryAccessibleInterface(counter->find<QWidget>(name));
            return control
                       ? QStringList{QString::number(control->role(), 16), control->text(QAccessible::Name),
                                     control->text(QAccessible::Description)}
                       : QStringList{};
        };
        // Written in base 16 like the role in the lambda; the two strings could not match
        // otherwise.
        const QString staticText = QString::number(QAccessible::StaticText, 16);
        // For a display, the name is what it shows and the description says what that means.
        QCOMPARE(read(QStringLiteral("pointsDisplay")),
                 (QStringList{staticText, "250 points", "Points balance"}));
        QCOMPARE(read(QStringLiteral("nameChip")), (QStringList{staticText, "Ada Park", "Name"}));
        QCOMPARE(read(QStringLiteral("phoneChip")), (QStringList{staticText, "(503) 555-0142", "Phone"}));
        QCOMPARE(read(QStringLiteral("emailChip")), (QStringList{staticText, "No email", "E-mail"}));

        // The list itself is a child of the box. If it is not found, the query gets a null pointer
        // and returns null, which the next check reports.
        QAccessibleInterface* rewards =
            QAccessible::queryAccessibleInterface(counter->rewardsList()->findChild<RowListView*>());
        QVERIFY(rewards);
        QCOMPARE(rewards->role(), QAccessible::List);
        QCOMPARE(rewards->text(QAccessible::Name), QStringLiteral("Rewards"));
        QCOMPARE(rewards->childCount(), 2);
        QCOMPARE(rewards->child(0)->role(), QAccessible::ListItem);
        QCOMPARE(rewards->child(0)->text(QAccessible::Name), QStringLiteral("Coffee"));
        // Put together from the scripted reward: 100 points, expire_days of 2 and the short text.
        // The catalogue reward has points only, so its description ends there.
        QCOMPARE(rewards->child(0)->text(QAccessible::Description),
                 QStringLiteral("100 points, expires in 2d, Any size"));
        QCOMPARE(rewards->child(1)->text(QAccessible::Name), QStringLiteral("Pastry"));
        QCOMPARE(rewards->child(1)->text(QAccessible::Description), QStringLiteral("150 points"));

        QAccessibleInterface* purchases =
            QAccessible::queryAccessibleInterface(counter->purchasesList()->findChild<RowListView*>());
        QVERIFY(purchases);
        QCOMPARE(purchases->text(QAccessible::Name), QStringLiteral("Products"));
        QCOMPARE(purchases->child(0)->text(QAccessible::Name), QStringLiteral("Latte"));
        // The purchase was finished at 10:00 UTC, which is 7 March anywhere from UTC-10 to UTC+13,
        // so a conversion to local time there would not change the date.
        QCOMPARE(purchases->child(0)->text(QAccessible::Description), QStringLiteral("3/7/2025"));
    }

    // Every control the Tab key reaches tells assistive tools what it is, and looks different while it
    // has the keyboard.
    void everyControlIsNamedAndShowsItsFocus_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("keys");
        // "member" is not a name that open() knows. The test handles it by loading Ada through the
        // search field.
        QTest::newRow("main window with a member") << "member" << QStringList{};
        QTest::newRow("side menu") << "member" << QStringList{"F10"};
        QTest::newRow("search") << "search" << QStringList{};
        QTest::newRow("adjust points") << "redeem" << QStringList{};
        QTest::newRow("register") << "register" << QStringList{};
        QTest::newRow("configure") << "configure" << QStringList{};
    }

    void everyControlIsNamedAndShowsItsFocus()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, keys);
        if (screen == QLatin1String("member")) {
            enqueueAda(server());
            press({QStringLiteral("\"C1\""), QStringLiteral("Return")});
            QTRY_COMPARE(counter->purchaseRows().size(), 1);
        } else {
            open(screen);
        }
        press(keys);

        QList<QWidget*> visited;
        // The walk ends when Tab comes back to a control already seen. The limit of 40 steps ends
        // it even if that never happens.
        for (int step = 0; step < 40; ++step) {
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(focused);
            if (visited.contains(focused))
                break;
            visited.append(focused);
            const QByteArray name = focused->objectName().toUtf8();
            QAccessibleInterface* control = QAccessible::queryAccessibleInterface(focused);
            QVERIFY2(control && !control->text(QAccessible::Name).isEmpty(), name);
            // Client is the role Qt gives a plain widget, so a control that has it does not tell
            // what it is.
            QVERIFY2(control->role() != QAccessible::Client && control->role() != QAccessible::NoRole, name);

            // The picture is taken while the control has the keyboard and again after Tab has
            // moved it away. The check in between makes sure that it did move, as the two pictures
            // would otherwise show the same state.
            const QImage withFocus = focused->grab().toImage();
            press({QStringLiteral("Tab")});
            QVERIFY2(QApplication::focusWidget() != focused, name);
            QVERIFY2(focused->grab().toImage() != withFocus, name + " looks the same without the keyboard");
        }
        QVERIFY(visited.size() > 1);
    }

    // Every field, choice and list on screen tells assistive tools what it is for, by the text of its
    // label where it has one, and never by what it holds.
    void everyFieldIsNamedByItsLabel_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("keys");
        // Names the fields that have to be on screen at the least. The test checks the others it
        // finds as well.
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("main window with a member")
            << "member" << QStringList{} << QStringList{"searchField", "rewardRows", "purchaseRows"};
        QTest::newRow("search") << "search" << QStringList{} << QStringList{"searchField", "resultsList"};
        QTest::newRow("adjust points")
            << "adjust" << QStringList{} << QStringList{"pointsField", "reasonField"};
        QTest::newRow("redeem") << "redeem" << QStringList{} << QStringList{"pointsField", "reasonField"};
        // The text typed here would expose a field that gives its content as its name.
        QTest::newRow("register") << "register" << QStringList{"\"Till\""}
                                  << QStringList{"descriptionField", "emailField", "passwordField"};
        QTest::newRow("configure") << "configure" << QStringList{}
                                   << QStringList{"paymentsSwitch", "integrationList", "printerList"};
        // Tab goes from the payments switch to the integration list, and Down chooses the till
        // there. The port and token fields are expected only in this row.
        QTest::newRow("configure, a till chosen")
            << "configure, a till offered" << QStringList{"Tab", "Down"}
            << QStringList{"paymentsSwitch", "integrationList", "tillPortField", "tillTokenField",
                           "printerList"};
    }

    void everyFieldIsNamedByItsLabel()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, fields);
        // The printers of the test environment's scheduler, so that the printer list shows.
        PrintingSystem::install(std::make_shared<CupsPrintingSystem>());
        // A failed check returns from the test early; the guard still removes the printing system
        // then, so later tests do not inherit it.
        const auto defaultPrinting = qScopeGuard([] { PrintingSystem::install(nullptr); });
        if (screen == QLatin1String("member")) {
            enqueueAda(server());
            press({QStringLiteral("\"C1\""), QStringLiteral("Return")});
            QTRY_COMPARE(counter->purchaseRows().size(), 1);
        } else {
            open(screen);
        }
        press(keys);
        // The token of a till link is read from the keyring once its panel shows.
        if (fields.contains(QStringLiteral("tillTokenField")))
            QTRY_VERIFY(!counter->find<QLineEdit>(QStringLiteral("tillTokenField"))->text().isEmpty());

        // Both lists are filled for the whole window before anything is judged, so one run reports
        // all the misnamed fields together.
        QStringList named;
        QStringList misnamed;
        const QList<QLabel*> labels = counter->root().findChildren<QLabel*>();
        for (QWidget* control : counter->root().findChildren<QWidget*>()) {
            // The line inside a spin box or combo box is read as part of it.
            const bool inner = qobject_cast<QAbstractSpinBox*>(control->parentWidget()) ||
                               qobject_cast<QComboBox*>(control->parentWidget());
            // What the control holds at the moment, to be compared with its name. Check boxes and
            // lists keep it empty, and other kinds of widget are passed over.
            QString value;
            if (const auto* field = qobject_cast<QLineEdit*>(control); field && !inner)
                value = field->text();
            else if (const auto* choice = qobject_cast<QComboBox*>(control))
                value = choice->currentText();
            else if (const auto* number = qobject_cast<QAbstractSpinBox*>(control))
                value = number->text();
            else if (!qobject_cast<QCheckBox*>(control) && !qobject_cast<QAbstractItemView*>(control))
                continue;
            // The search covers the whole window, including what is hidden, so only visible
            // controls are judged and recorded.
            if (!control->isVisible())
                continue;
            QAccessibleInterface* read = QAccessible::queryAccessibleInterface(control);
            const QString name = read ? read->text(QAccessible::Name) : QString();
            named.append(control->objectName());
            QString label;
            // A label belongs to the control that is its buddy. Without one the text stays empty,
            // and the name then only has to exist and differ from the value.
            for (const QLabel* caption : labels) {
                if (caption->buddy() == control)
                    label = caption->text();
            }
            // A field holding "Till" fails if it is read as "Till", if it has no name, or if its
            // name differs from its label's text.
            if (name.isEmpty() || name == value || (!label.isEmpty() && name != label))
                misnamed.append(control->objectName() + QStringLiteral(" is read as \"") + name +
                                QStringLiteral("\""));
            // A choice still tells its entry, as its value.
            if (qobject_cast<QComboBox*>(control) &&
                (read->role() != QAccessible::ComboBox || read->text(QAccessible::Value) != value))
                misnamed.append(control->objectName() + QStringLiteral(" does not tell its entry"));
        }
        QVERIFY2(misnamed.isEmpty(), qPrintable(misnamed.join(QStringLiteral("; "))));
        // Without this, a field that never appeared would pass simply because nobody looked at it.
        for (const QString& field : std::as_const(fields))
            QVERIFY2(named.contains(field), qPrintable(field + QStringLiteral(" was not on screen")));
    }

    void functionKeyFiveRefreshesFromThePointOfSale()
    {
        auto* refresh = counter->find<QToolButton>(QStringLiteral("refreshButton"));
        // Counts clicks of the button itself, so the key is shown to act through it.
        QSignalSpy pressed(refresh, &QToolButton::clicked);
        press({QStringLiteral("F5")});
        QCOMPARE(pressed.size(), 1);
        // Not on a screen that covers the main window.
        open(QStringLiteral("adjust"));
        press({QStringLiteral("F5")});
        // The count is still the one from before: with the adjust screen on top, F5 does not reach
        // the button underneath.
        QCOMPARE(pressed.size(), 1);
    }

    void tooltipsNameTheKeys_data()
    {
        // Pairs an object name with the complete tooltip. The test compares the whole text, so a
        // change to a key or to the wording has to be made here too.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("menu") << "menuButton"
                              << "Menu (F10)";
        QTest::newRow("search field") << "searchField"
                                      << "Search text (Ctrl+F, F3)";
        QTest::newRow("refresh") << "refreshButton"
                                 << "Refresh from POS (F5)";
        QTest::newRow("search") << "searchButton"
                                << "Search (Return)";
    }

    void tooltipsNameTheKeys()
    {
        QFETCH(QString, control);
        QFETCH(QString, tooltip);
        const QWidget* widget = counter->find<QWidget>(control);
        QVERIFY(widget);
        QCOMPARE(widget->toolTip(), tooltip);
    }
};

// As the class is defined in this source file, its moc output is included right after this line.
QTEST_MAIN(MainWindowKeysTest)
#include "main_window_keys_test.moc"
