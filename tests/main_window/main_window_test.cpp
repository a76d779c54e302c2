// The main window against a scripted rewards service: loading and showing a customer, the search bar,
// the rewards and purchases lists, and every error box of a load.

#include "failure/failure.h"
#include "main_window/counter_window.h"
#include "platform/storage/preferences_store.h"
#include "screens/main_window/colour_names.h"
#include "screens/main_window/list_box.h"
#include "screens/main_window/main_window.h"
#include "support/gated_relay.h"
#include "support/paired_workstation.h"
#include "support/round_trip.h"
#include "support/row_lists.h"
#include "ui/info_chip.h"
#include "ui/row_list_view.h"
#include "ui/screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <memory>
#include <optional>

namespace {

// The four named colours are what colorFromName() has to return for their names. The light grey is
// the background of chips without a colour of their own, such as the name chip or an empty one.
const QColor green(0x4C, 0xAF, 0x50);
const QColor red(0xF4, 0x43, 0x36);
const QColor blue(0x21, 0x96, 0xF3);
const QColor orange(0xFF, 0x98, 0x00);
const QColor lightGrey(0xEE, 0xEE, 0xEE);

// The record's 120 points differ on purpose from the 250 of the balance reply in enqueueAda(), so
// a test can tell which of the two is on screen. They are written as a string, a form the window
// has to read as well as a plain number.
const QByteArray adaRecord =
    R"({"customerid":"C1","accountid":"A1","firstname":"Ada","lastname":"Park","email":"ada@example.com",)"
    R"("phone1":"5035550142","birthdate":"1988-04-12","devices":3,"points":"120"})";

// The record goes in as raw JSON, so it must be a complete object. A test may pass one that itself
// has a "customer" member, to exercise the unwrapping of a nested record.
QByteArray customerData(const QByteArray& record)
{
    return "{\"customer\":" + record + "}";
}

// The replies to the requests a member's load sends at once, each to its own request.
struct MemberReplies
{
    Reply balance;
    Reply redeemable;
    Reply catalogue;
    Reply purchases;
};

// Each reply is tied to the start of its request's path. The four requests go out together and can
// reach the server in any order, so replies handed out by position would land on the wrong ones.
void enqueueMemberReplies(ScriptedServer& server, const MemberReplies& replies)
{
    server.enqueue(replies.balance.to("/v1/customerpoints/"));
    server.enqueue(replies.redeemable.to("/v1/redeemable/"));
    server.enqueue(replies.catalogue.to("/v1/reward/"));
    server.enqueue(replies.purchases.to("/v1/interestingpurchases/"));
}

// The replies to one search for a member found by identifier: the identifier probe, whose record the
// load takes, then the balance, redeemable rewards, catalogue and purchases.
void enqueueMemberSearch(ScriptedServer& server, const QByteArray& record, const QByteArray& balance,
                         const QByteArray& redeemable, const QByteArray& catalogue,
                         const QByteArray& purchases)
{
    // The probe goes out alone, before the other four requests, so its reply needs no path of its
    // own.
    server.enqueue(dataReply(customerData(record)));
    // The arguments are raw JSON values placed inside their wrappers: "250" becomes
    // {"points":250}, and "null" for the purchases becomes {"purchases":null}. The catalogue alone
    // is a bare array without a wrapper.
    enqueueMemberReplies(server, {dataReply("{\"points\":" + balance + "}"),
                                  dataReply("{\"rewards\":" + redeemable + "}"), dataReply(catalogue),
                                  dataReply("{\"purchases\":" + purchases + "}")});
}

// Holds back the replies to the requests a member's load sends at once.
QList<Gate*> holdMemberReplies(GatedRelay& relay)
{
    // The gates have to be in place before the search that sends the requests. The caller opens
    // every one of them once the replies may go on.
    QList<Gate*> gates;
    for (const char* pathStart :
         {"/v1/customerpoints/", "/v1/redeemable/", "/v1/reward/", "/v1/interestingpurchases/"})
        gates.append(relay.hold(pathStart));
    return gates;
}

// The operation words of the requests from `from` on, sorted: requests sent at once arrive in any order.
QByteArrayList sortedOperations(const PairedWorkstation& paired, qsizetype from)
{
    // `from` skips the requests whose order is fixed. For a member found by identifier it is 1,
    // because the probe is always request 0 and the four that follow come together.
    QByteArrayList words = paired.operations().mid(from);
    std::sort(words.begin(), words.end());
    return words;
}

// Queues five replies, which give two rows in each list. The balance of 250 covers the Pastry at
// 150 but not the Tote at 500, so the rewards are Coffee and Pastry; the second purchase has no
// date. Many tests below rest on these counts.
void enqueueAda(ScriptedServer& server)
{
    enqueueMemberSearch(
        server, adaRecord, "250",
        R"([{"messageid":"M1","title":"Coffee","shortbody":"Any size","points":"100","expire_days":"2"}])",
        R"([{"reward":"Pastry","points":150},{"reward":"Tote","points":500}])",
        R"([{"finishdate":"2025-03-07T10:00:00Z","description":"Latte"},{"description":"Scone"}])");
}

// A preferences store whose removals cannot be persisted.
class UnwritablePreferences final : public PreferencesStore
{
public:
    // An absent key gives an empty optional, which keeps it apart from a key stored with an empty
    // string.
    std::optional<QString> value(const QString& key) const override
    {
        const auto found = values.constFind(key);
        return found == values.constEnd() ? std::nullopt : std::optional<QString>(*found);
    }
    void setValue(const QString& key, const QString& value) override { values.insert(key, value); }
    void remove(const QString&) override
    {
        // Reads and writes work, so a window can open and load a customer with this store; the
        // failure shows only when something is removed, as happens on logging out. The text
        // reappears in the error box that logOutFailureKeepsTheWindow() expects.
        throw StorageError(QStringLiteral("The preferences cannot be written"));
    }

private:
    QMap<QString, QString> values;
};

// The texts come in a fixed order: devices, birthdate, name, phone, email. The lists compared with
// them are written in that order, and an empty customer gives five empty strings.
QStringList chipTexts(const CounterWindow& counter)
{
    QStringList texts;
    for (const char* name : {"devicesChip", "birthdateChip", "nameChip", "phoneChip", "emailChip"})
        texts.append(counter.chip(QString::fromLatin1(name))->text());
    return texts;
}

} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PairedWorkstation> paired;
    std::unique_ptr<CounterWindow> counter;
    // Stays null unless a test calls relayed(). roundTripDone() goes through the relay when there
    // is one and straight to the server otherwise.
    std::unique_ptr<GatedRelay> relay;

    ScriptedServer& server() { return paired->server; }

    // A new window that reaches the server through a relay that can hold replies back.
    GatedRelay& relayed()
    {
        relay = std::make_unique<GatedRelay>(server());
        // The client is pointed at the relay before the window opens again, so that all requests
        // of the newly opened window pass through it. For the same reason a test calls relayed()
        // before it shows a customer.
        relay->pointClientHere();
        counter->open();
        return *relay;
    }

    // The sign that what the window had begun or been sent has been dealt with: see roundTrip().
    bool roundTripDone() { return roundTrip(server(), relay ? relay->baseUrl() : QUrl()); }

    void waitForRequests(qsizetype count)
    {
        // The count is the total since init(), not since the last search: 5 after one member's
        // load, 10 after two. The comparison is for equality, so a surplus request fails the wait
        // just as a missing one does.
        QTRY_COMPARE_WITH_TIMEOUT(server().requests().size(), count, 10000);
    }

    // Leaves exactly five requests behind: the probe and the four of the member's load. That is
    // why later tests look at operations().mid(5) and wait for totals such as 7, 8 or 10. The
    // check on pending replies makes sure that none is left over to answer a later request by
    // mistake.
    void showAda()
    {
        enqueueAda(server());
        counter->typeAndSearch(QStringLiteral("C1"));
        QTRY_COMPARE_WITH_TIMEOUT(counter->purchaseRows().size(), 2, 10000);
        QCOMPARE(server().pendingReplies(), 0);
    }

    // Runs a search without editing the field, so that nothing is cleared first.
    void searchWithoutEditing(const QString& text)
    {
        // setText() does not count as the cashier's edit, unlike typed keys. The customer on
        // screen therefore stays, which lets a test see what the search itself changes.
        counter->searchField()->setText(text);
        QTest::mouseClick(counter->find<QToolButton>(QStringLiteral("searchButton")), Qt::LeftButton);
    }

private Q_SLOTS:
    void init()
    {
        // The workstation comes first because the window needs its server and settings as soon as
        // it opens.
        paired = std::make_unique<PairedWorkstation>();
        counter = std::make_unique<CounterWindow>();
        counter->open();
    }

    void cleanup()
    {
        // The reverse of the setup: the window goes before the relay and the server it talks to,
        // so it never outlives them.
        counter.reset();
        relay.reset();
        paired.reset();
    }

    void opensWithTheEmptyCustomer()
    {
        QCOMPARE(counter->find<QLabel>(QStringLiteral("titleLabel"))->text(), QStringLiteral("Tally Grove"));
        QVERIFY(counter->find<QToolButton>(QStringLiteral("menuButton"))->isVisible());
        QCOMPARE(counter->pointsDisplay()->text(), QStringLiteral("0"));
        // Five empty strings, one for each chip.
        QCOMPARE(chipTexts(*counter), QStringList(5, QString()));
        QCOMPARE(counter->chip(QStringLiteral("nameChip"))->backgroundColor(), lightGrey);
        QVERIFY(!counter->button(QStringLiteral("enrollButton"))->isEnabled());
        QVERIFY(!counter->button(QStringLiteral("adjustButton"))->isEnabled());
        QVERIFY(counter->rewardsList()->showsPlaceholder());
        QCOMPARE(counter->rewardsList()->findChild<QLabel*>(QStringLiteral("emptyText"))->text(),
                 QStringLiteral("No rewards available"));
        QVERIFY(counter->purchasesList()->showsPlaceholder());
        QCOMPARE(counter->purchasesList()->findChild<QLabel*>(QStringLiteral("emptyText"))->text(),
                 QStringLiteral("No recent activity"));
        QCOMPARE(counter->searchField()->placeholderText(), QStringLiteral("Search"));
        // The tooltips also name the buttons' keys.
        QCOMPARE(counter->find<QToolButton>(QStringLiteral("refreshButton"))->toolTip(),
                 QStringLiteral("Refresh from POS (F5)"));
        QCOMPARE(counter->find<QToolButton>(QStringLiteral("refreshButton"))->accessibleName(),
                 QStringLiteral("Refresh from POS"));
        QCOMPARE(counter->find<QToolButton>(QStringLiteral("searchButton"))->toolTip(),
                 QStringLiteral("Search (Return)"));
        QCOMPARE(counter->find<QToolButton>(QStringLiteral("searchButton"))->accessibleName(),
                 QStringLiteral("Search"));
        // The refresh after the first drawing asks a point-of-sale source that answers nothing.
        QVERIFY(roundTripDone());
        // The round trip is itself a request and so appears in the list. Its standing alone shows
        // that opening the window asked the service for nothing.
        QCOMPARE(paired->operations(), QByteArrayList({"roundtrip"}));
        QVERIFY(openMessageBoxes().isEmpty());
    }

    // The full picture of one load, from the requests sent to each chip, button and row. The
    // replies are those of enqueueAda(), so the expected texts follow from that function and from
    // adaRecord.
    void memberFoundByIdentifier()
    {
        showAda();
        // The record found for the identifier is the one loaded: it is fetched once, and then everything
        // else the panel needs is asked for at once.
        QCOMPARE(paired->operations().first(), QByteArray("customer"));
        QCOMPARE(sortedOperations(*paired, 1),
                 QByteArrayList({"customerpoints", "interestingpurchases", "redeemable", "reward"}));
        // The typed identifier goes into the probe's path, while the balance is asked for with the
        // account identifier A1 that the probe's record supplied. This is why the probe has to
        // finish before the other requests can start.
        QCOMPARE(server().requests().at(0).path(), QByteArray("/v1/customer/xSx:tg1/id:C1"));
        QVERIFY(paired->paths().contains(QByteArray("/v1/customerpoints/xSx:tg1/id:A1")));
        QCOMPARE(counter->navigator().depth(), 1);

        // The live balance replaces the record's points.
        QCOMPARE(counter->pointsDisplay()->text(), QStringLiteral("250"));
        // The values are formatted for the eye: the birthdate 1988-04-12 becomes 4/12/1988 without
        // leading zeros, and the ten digits 5035550142 become (503) 555-0142.
        QCOMPARE(chipTexts(*counter),
                 QStringList({"3 devices", "4/12/1988", "Ada Park", "(503) 555-0142", "ada@example.com"}));
        // Three devices still give green; sparseCustomerWithoutAccount() has the red case with
        // eleven.
        QCOMPARE(counter->chip(QStringLiteral("devicesChip"))->backgroundColor(), green);
        QCOMPARE(counter->chip(QStringLiteral("birthdateChip"))->backgroundColor(), orange);
        QCOMPARE(counter->chip(QStringLiteral("nameChip"))->backgroundColor(), lightGrey);
        QCOMPARE(counter->chip(QStringLiteral("phoneChip"))->backgroundColor(), blue);
        QCOMPARE(counter->chip(QStringLiteral("emailChip"))->backgroundColor(), green);
        // "White" and "Black" are no colours: the text keeps the default colour.
        const QColor defaultText = counter->window()->palette().color(QPalette::WindowText);
        QCOMPARE(counter->chip(QStringLiteral("devicesChip"))->foregroundColor(), defaultText);
        QCOMPARE(counter->chip(QStringLiteral("birthdateChip"))->foregroundColor(), defaultText);

        QPushButton* enroll = counter->button(QStringLiteral("enrollButton"));
        QVERIFY(enroll->isEnabled());
        // The colour is read from the active group by name, so the result does not depend on
        // whether the test's window has the focus.
        QCOMPARE(enroll->palette().color(QPalette::Active, QPalette::Button), blue);
        QVERIFY(counter->button(QStringLiteral("adjustButton"))->isEnabled());

        // A row joins points, days left, title and short text, and leaves out what the reward
        // lacks: Coffee has all four, Pastry only points and title. The Tote is missing because
        // its 500 points exceed the balance of 250.
        QCOMPARE(counter->rewardRows(), QStringList({"100 | 2d | Coffee | Any size", "150 | Pastry"}));
        // A purchase without a date keeps its row, with nothing after the separator.
        QCOMPARE(counter->purchaseRows(), QStringList({"Latte | 3/7/2025", "Scone | "}));
        QCOMPARE(counter->searchField()->text(), QStringLiteral("C1"));
        QVERIFY(openMessageBoxes().isEmpty());
    }

    // The rules the rows pin down: a name matches when it contains a colour word, upper and lower
    // case count, and the words are tried in the order Green, Red, Blue whatever their place in
    // the text. "RedGreen" is therefore green and "BlueRed" red. Any other name, an empty one or
    // none at all gives no colour, which leaves the choice to the caller.
    void colourNames_data()
    {
        QTest::addColumn<std::optional<QString>>("name");
        QTest::addColumn<std::optional<QColor>>("colour");
        QTest::newRow("Green") << std::optional<QString>("Green") << std::optional<QColor>(green);
        QTest::newRow("Red") << std::optional<QString>("Red") << std::optional<QColor>(red);
        QTest::newRow("Blue") << std::optional<QString>("Blue") << std::optional<QColor>(blue);
        QTest::newRow("Orange") << std::optional<QString>("Orange") << std::optional<QColor>(orange);
        QTest::newRow("contains Green")
            << std::optional<QString>("DarkGreenish") << std::optional<QColor>(green);
        QTest::newRow("Green before Red")
            << std::optional<QString>("RedGreen") << std::optional<QColor>(green);
        QTest::newRow("Red before Blue") << std::optional<QString>("BlueRed") << std::optional<QColor>(red);
        QTest::newRow("lower case") << std::optional<QString>("green") << std::optional<QColor>();
        QTest::newRow("upper case") << std::optional<QString>("RED") << std::optional<QColor>();
        QTest::newRow("White") << std::optional<QString>("White") << std::optional<QColor>();
        QTest::newRow("Black") << std::optional<QString>("Black") << std::optional<QColor>();
        QTest::newRow("Gray") << std::optional<QString>("Gray") << std::optional<QColor>();
        QTest::newRow("empty") << std::optional<QString>("") << std::optional<QColor>();
        QTest::newRow("absent") << std::optional<QString>() << std::optional<QColor>();
    }

    void colourNames()
    {
        QFETCH(std::optional<QString>, name);
        QFETCH(std::optional<QColor>, colour);
        QCOMPARE(colorFromName(name), colour);
    }

    // An empty account identifier makes the customer a non-member, and the load ends with the
    // record. The record also lacks a birthdate and a first phone number, to show what the chips
    // fall back on.
    void sparseCustomerWithoutAccount()
    {
        const QByteArray record = R"({"customerid":"C9","accountid":"","firstname":"Bo","phone2":"5550199",)"
                                  R"("email":"","devices":11})";
        server().enqueue(dataReply(customerData(record)));
        counter->typeAndSearch(QStringLiteral("C9"));
        QTRY_COMPARE_WITH_TIMEOUT(counter->chip(QStringLiteral("nameChip"))->text(), QStringLiteral("Bo"),
                                  10000);
        // No balance, rewards or purchases are asked for a customer who is not a member.
        QVERIFY(roundTripDone());
        // The round trip comes before this check, so that requests still on their way would have
        // been counted.
        QCOMPARE(paired->operations(), QByteArrayList({"customer", "roundtrip"}));
        // The phone chip takes the second number when there is no first. Its seven digits are
        // shown as they came, and the chip stays grey. A missing birthdate gets a text of its own,
        // while an empty email leaves its chip blank.
        QCOMPARE(chipTexts(*counter), QStringList({"11 devices", "No birthdate", "Bo", "5550199", ""}));
        QCOMPARE(counter->chip(QStringLiteral("devicesChip"))->backgroundColor(), red);
        QCOMPARE(counter->chip(QStringLiteral("birthdateChip"))->backgroundColor(), lightGrey);
        QCOMPARE(counter->chip(QStringLiteral("phoneChip"))->backgroundColor(), lightGrey);
        QCOMPARE(counter->chip(QStringLiteral("emailChip"))->backgroundColor(), lightGrey);
        QCOMPARE(counter->pointsDisplay()->text(), QStringLiteral("0"));
        // Enrolling needs only a customer, adjusting points needs an account, so the two buttons
        // differ here.
        QVERIFY(counter->button(QStringLiteral("enrollButton"))->isEnabled());
        QVERIFY(!counter->button(QStringLiteral("adjustButton"))->isEnabled());
        QVERIFY(counter->rewardsList()->showsPlaceholder());
        QVERIFY(counter->purchasesList()->showsPlaceholder());
    }

    void cashiersEditClearsTheCustomer()
    {
        showAda();
        // A real key press, because only the cashier's typing clears the panel; a text set by the
        // program does not. The checks after it do not wait, so the clearing has to happen while
        // the key is being handled.
        QTest::keyClick(counter->searchField(), Qt::Key_X);
        // At once, before any search runs.
        QCOMPARE(counter->pointsDisplay()->text(), QStringLiteral("0"));
        QCOMPARE(chipTexts(*counter), QStringList(5, QString()));
        QVERIFY(counter->rewardsList()->showsPlaceholder());
        QVERIFY(counter->purchasesList()->showsPlaceholder());
        QVERIFY(!counter->button(QStringLiteral("enrollButton"))->isEnabled());
        // Still the five requests of showAda(): the edit has not started a search.
        QCOMPARE(server().requests().size(), 5);
    }

    // Both ways to start a search are tried, the Return key and the button. An empty field must
    // neither send a probe nor open the Search screen.
    void emptySearchDoesNothing()
    {
        QTest::keyClick(counter->searchField(), Qt::Key_Return);
        QTest::mouseClick(counter->find<QToolButton>(QStringLiteral("searchButton")), Qt::LeftButton);
        QVERIFY(roundTripDone());
        QCOMPARE(paired->operations(), QByteArrayList({"roundtrip"}));
        QCOMPARE(counter->navigator().depth(), 1);
    }

    // The balance is 300. The redeemable rewards are not held against it, so Big stays at 500 and
    // first. In the catalogue, "abc" and a missing price both count as 0, the string "300" counts
    // as 300, and the entries 5 and "text" are skipped because they are no objects. That leaves 0,
    // 0, 100, 300, 300, with Yword before Vnone and X300 before W300 as the catalogue has them.
    void rewardsOrderAndBalance()
    {
        enqueueMemberSearch(
            server(), adaRecord, "300",
            R"([{"title":"Big","points":500,"messageid":"M1"},{"title":"Small","points":10}])",
            R"([{"reward":"X300","points":300},{"reward":"Yword","points":"abc"},5,)"
            R"({"reward":"Z301","points":301},{"reward":"W300","points":"300"},)"
            R"({"reward":"Vnone"},{"reward":"U100","points":100},"text"])",
            "[]");
        counter->typeAndSearch(QStringLiteral("C1"));
        QTRY_COMPARE_WITH_TIMEOUT(server().requests().size(), 5, 10000);
        // Redeemable rewards first in the service's order, then the covered catalogue, cheapest first,
        // equal points in the catalogue's order; 301 is one point too many.
        QTRY_COMPARE_WITH_TIMEOUT(counter->rewardRows(),
                                  QStringList({"500 | Big", "10 | Small", "0 | Yword", "0 | Vnone",
                                               "100 | U100", "300 | X300", "300 | W300"}),
                                  10000);
        QVERIFY(openMessageBoxes().isEmpty());
    }

    // When the balance cannot be had, the record's own points take its place. With 120 points,
    // Exact at 120 is covered and Over at 121 is not; without points in the record the figure is
    // 0, and only Free, which names no price and so counts as 0, remains.
    void failingBalance_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("shownPoints");
        QTest::addColumn<QStringList>("rewards");
        QTest::newRow("record points") << adaRecord << "120" << QStringList({"0 | Free", "120 | Exact"});
        QTest::newRow("no record points")
            << QByteArray(R"({"customerid":"C1","accountid":"A1","firstname":"Ada"})") << "0"
            << QStringList({"0 | Free"});
    }

    // A failed balance is passed over in silence, unlike a failure of the rewards or the
    // purchases, which errorBoxes() shows to bring up a box.
    void failingBalance()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, shownPoints);
        QFETCH(QStringList, rewards);
        server().enqueue(dataReply(customerData(record)));
        enqueueMemberReplies(server(),
                             {errorReply("balance unavailable"), dataReply(R"({"rewards":[]})"),
                              dataReply(R"([{"reward":"Exact","points":120},{"reward":"Over","points":121},)"
                                        R"({"reward":"Free"}])"),
                              dataReply(R"({"purchases":[]})")});
        counter->typeAndSearch(QStringLiteral("C1"));
        waitForRequests(5);
        QTRY_COMPARE_WITH_TIMEOUT(counter->rewardRows(), rewards, 10000);
        QCOMPARE(counter->pointsDisplay()->text(), shownPoints);
        // Every reply has gone out; once they have been read, no part has anything left to report.
        QCOMPARE(server().pendingReplies(), 0);
        // The order matters: the check for boxes means something only after the last reply has
        // been sent and the round trip shows that the window has dealt with it.
        QVERIFY(roundTripDone());
        QVERIFY(openMessageBoxes().isEmpty());
    }

    // Each row makes one step of the load fail. `shownName` is empty where the failure comes
    // before the customer is shown and "Ada Park" where it comes after. `exact` is false where the
    // end of the message is not fixed by the test; then the beginning must match and something
    // must follow it.
    void errorBoxes_data()
    {
        QTest::addColumn<QList<Reply>>("replies");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shownName");
        QTest::addColumn<bool>("exact");
        const Reply record = dataReply(customerData(adaRecord));
        const Reply balance = dataReply(R"({"points":250})");
        const Reply noRewards = dataReply(R"({"rewards":[]})");
        const Reply catalogue = dataReply("[]");
        const Reply noPurchases = dataReply(R"({"purchases":[]})");
        // Builds the replies for a search that gets past the probe: the record first, then the
        // four that are tied to their paths.
        const auto member = [&](const MemberReplies& replies) {
            return QList<Reply>{record, replies.balance.to("/v1/customerpoints/"),
                                replies.redeemable.to("/v1/redeemable/"), replies.catalogue.to("/v1/reward/"),
                                replies.purchases.to("/v1/interestingpurchases/")};
        };
        // A failing probe says "Couldn't load customer data"; a record that arrives but cannot be
        // read says "Error loading customer data". The two texts tell the steps apart.
        QTest::newRow("identifier probe")
            << QList<Reply>{errorReply("boom")} << "Error: Couldn't load customer data: Exception: boom"
            << "" << true;
        QTest::newRow("wrapped customer not an object")
            << QList<Reply>{dataReply(customerData(R"({"customerid":"C1","customer":5})"))}
            << "Error: Error loading customer data: The member \"customer\" of the customer record is not an "
               "object"
            << "" << true;
        // A failed reward load ends that part alone: the purchases still arrive.
        QTest::newRow("redeemable") << member({balance, errorReply("boom"), catalogue, noPurchases})
                                    << "Error: Error loading rewards: Exception: boom"
                                    << "Ada Park" << true;
        QTest::newRow("redeemable item not an object")
            << member({balance, dataReply(R"({"rewards":[7]})"), catalogue, noPurchases})
            << "Error: Error loading rewards: "
            << "Ada Park" << false;
        QTest::newRow("catalogue") << member({balance, noRewards, errorReply("boom"), noPurchases})
                                   << "Error: Error loading rewards: Exception: boom"
                                   << "Ada Park" << true;
        // A failure of the purchases has no introduction of its own: the text of the exception
        // follows directly after "Error: ".
        QTest::newRow("purchases") << member({balance, noRewards, catalogue, errorReply("boom")})
                                   << "Error: Exception: boom"
                                   << "Ada Park" << true;
        // One unreadable date fails the whole purchases part, not just the row it belongs to.
        QTest::newRow("purchase date too short")
            << member({balance, noRewards, catalogue, dataReply(R"({"purchases":[{"finishdate":"2025"}]})")})
            << "Error: "
            << "Ada Park" << false;
    }

    void errorBoxes()
    {
        QFETCH(QList<Reply>, replies);
        QFETCH(QString, message);
        QFETCH(QString, shownName);
        QFETCH(bool, exact);
        for (const Reply& reply : replies)
            server().enqueue(reply);
        counter->typeAndSearch(QStringLiteral("C1"));
        // The box is taken away here, so that the last check of this test finds only boxes that
        // came in addition.
        const QString shown = takeErrorBox();
        if (exact)
            QCOMPARE(shown, message);
        else
            QVERIFY2(shown.startsWith(message) && shown.size() > message.size(), qPrintable(shown));
        // The message repeats text from the failed request or reply; the workstation's secret must
        // not be part of it.
        QVERIFY(!shown.contains(QLatin1StringView(PairedWorkstation::secret)));
        // What was shown before the failing step stays; the Search screen never opened.
        QCOMPARE(counter->chip(QStringLiteral("nameChip"))->text(), shownName);
        QCOMPARE(counter->navigator().depth(), 1);
        // One box alone, once the other parts' replies have all gone out and been read.
        QTRY_COMPARE_WITH_TIMEOUT(server().pendingReplies(), 0, 10000);
        QVERIFY(roundTripDone());
        QVERIFY(openMessageBoxes().isEmpty());
    }

    // The reply is unwrapped twice: once for the "customer" member that every record reply has,
    // and once more because the record in it has a "customer" object of its own. The innermost
    // object supplies the name, and its empty account identifier keeps the adjust button disabled.
    void wrappedCustomerIsUnwrapped()
    {
        const QByteArray outer =
            R"({"customerid":"C1","customer":{"customerid":"C1","accountid":"","firstname":"Inner"}})";
        server().enqueue(dataReply(customerData(outer)));
        counter->typeAndSearch(QStringLiteral("C1"));
        QTRY_COMPARE_WITH_TIMEOUT(counter->chip(QStringLiteral("nameChip"))->text(), QStringLiteral("Inner"),
                                  10000);
        QVERIFY(!counter->button(QStringLiteral("adjustButton"))->isEnabled());
    }

    // Chooses the customer C7 in the Search screen after a search for "Lo", with `load` as the reply to
    // the load of C7 that follows.
    void chooseInTheSearchScreen(const Reply& load)
    {
        // The empty object answers the identifier probe. Without a record in it the window turns
        // to the Search screen, whose own search takes the second reply. The three requests follow
        // one another, so queue order is enough, and each call of this helper adds three to the
        // request count.
        server().enqueue(dataReply("{}"));
        server().enqueue(dataReply(R"({"accounts":[{"firstname":"Cy","lastname":"Lo","customerid":"C7",)"
                                   R"("points":"5"}]})"));
        server().enqueue(load);
        searchWithoutEditing(QStringLiteral("Lo"));
        QTRY_COMPARE_WITH_TIMEOUT(counter->navigator().depth(), 2, 10000);
        Screen* search = counter->navigator().currentScreen();
        auto* results = search->findChild<RowListView*>(QStringLiteral("resultsList"));
        // A failure here or in the waits ends this helper alone; the calling test goes on with its
        // own checks.
        QVERIFY(results);
        QTRY_COMPARE_WITH_TIMEOUT(results->rowCount(), 1, 10000);
        clickRow(results, 0);
    }

    void answerWithoutRecordChangesNothing()
    {
        showAda();
        chooseInTheSearchScreen(dataReply("{}"));
        // Five requests from showAda() and three from the choice: the probe, the search and the
        // load that comes back empty.
        waitForRequests(8);
        QVERIFY(roundTripDone());
        // An answer without a record is no failure, so there is no box, and the panel keeps the
        // former customer whole, lists included.
        QCOMPARE(counter->chip(QStringLiteral("nameChip"))->text(), QStringLiteral("Ada Park"));
        QCOMPARE(counter->rewardRows().size(), 2);
        QCOMPARE(counter->purchaseRows().size(), 2);
        QVERIFY(openMessageBoxes().isEmpty());
    }

    // The load that follows a choice reports its failures as "Error loading customer data", not
    // with the probe's "Couldn't load". The text of a broken connection is not fixed by the test,
    // so only its beginning is compared.
    void failedLoadAfterChoosing_data()
    {
        QTest::addColumn<Reply>("load");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("exact");
        QTest::newRow("service error")
            << errorReply("boom") << "Error: Error loading customer data: Exception: boom" << true;
        QTest::newRow("transport") << Reply::cutShort() << "Error: Error loading customer data: " << false;
    }

    void failedLoadAfterChoosing()
    {
        QFETCH(Reply, load);
        QFETCH(QString, message);
        QFETCH(bool, exact);
        showAda();
        chooseInTheSearchScreen(load);
        const QString shown = takeErrorBox();
        if (exact)
            QCOMPARE(shown, message);
        else
            QVERIFY2(shown.startsWith(message) && shown.size() > message.size(), qPrintable(shown));
        QVERIFY(!shown.contains(QLatin1StringView(PairedWorkstation::secret)));
        // The failed load has not cleared anything: the customer shown before the search is still
        // there.
        QCOMPARE(counter->chip(QStringLiteral("nameChip"))->text(), QStringLiteral("Ada Park"));
    }

    void purchaseAnswerWithoutListKeepsPurchases()
    {
        showAda();
        // The same customer is loaded again with 260 points, no rewards and null in place of the
        // purchase list. The changed balance and the emptied rewards prove that the second load
        // was shown, so purchases that remain were kept on purpose.
        enqueueMemberSearch(server(), adaRecord, "260", "[]", "[]", "null");
        searchWithoutEditing(QStringLiteral("C1"));
        waitForRequests(10);
        QTRY_COMPARE_WITH_TIMEOUT(counter->pointsDisplay()->text(), QStringLiteral("260"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(counter->rewardsList()->showsPlaceholder(), 10000);
        // The purchases are expected to stay as they are, so there is no change to wait for; the
        // round trip makes sure that their reply has been read before they are compared.
        QVERIFY(roundTripDone());
        QCOMPARE(counter->purchaseRows(), QStringList({"Latte | 3/7/2025", "Scone | "}));
    }

    void customerChosenInTheSearchScreen()
    {
        // Only the load of C7 is held, by its full path, so the probe for "Lo" passes. The held
        // reply opens a moment between the choice and the new record in which the panel can be
        // examined.
        Gate* chosenRecord = relayed().hold("/v1/customer/xSx:tg1/id:C7");
        showAda();
        server().enqueue(dataReply("{}"));
        server().enqueue(dataReply(R"({"accounts":[{"firstname":"Cy","lastname":"Lo","customerid":"C7",)"
                                   R"("points":"5"}]})"));
        const QByteArray cy = R"({"customerid":"C7","accountid":"","firstname":"Cy","lastname":"Lo"})";
        server().enqueue(dataReply(customerData(cy)));
        searchWithoutEditing(QStringLiteral("Lo"));
        QTRY_COMPARE_WITH_TIMEOUT(counter->navigator().depth(), 2, 10000);
        Screen* search = counter->navigator().currentScreen();
        QCOMPARE(search->objectName(), QStringLiteral("searchScreen"));
        QCOMPARE(search->findChild<QLineEdit*>(QStringLiteral("searchField"))->text(), QStringLiteral("Lo"));
        auto* results = search->findChild<RowListView*>(QStringLiteral("resultsList"));
        QVERIFY(results);
        QTRY_COMPARE_WITH_TIMEOUT(results->rowCount(), 1, 10000);
        clickRow(results, 0);

        // The chosen identifier is written into the field; the window's own write clears nothing.
        QTRY_COMPARE_WITH_TIMEOUT(counter->searchField()->text(), QStringLiteral("C7"), 10000);
        // With the reply held back, the window is already in front again with the new identifier
        // in the field, but customer and balance are still Ada's. They change only once the record
        // is there.
        QCOMPARE(counter->navigator().depth(), 1);
        QCOMPARE(counter->chip(QStringLiteral("nameChip"))->text(), QStringLiteral("Ada Park"));
        QCOMPARE(counter->pointsDisplay()->text(), QStringLiteral("250"));
        chosenRecord->open();
        QTRY_COMPARE_WITH_TIMEOUT(counter->chip(QStringLiteral("nameChip"))->text(), QStringLiteral("Cy Lo"),
                                  10000);
        // After the first five requests come the probe for "Lo", the search, and the load of the
        // chosen customer. Nothing follows, because C7 has no account.
        QCOMPARE(paired->operations().mid(5), QByteArrayList({"customer", "searchcustomer", "customer"}));
        QCOMPARE(server().requests().at(7).path(), QByteArray("/v1/customer/xSx:tg1/id:C7"));
        QVERIFY(counter->rewardsList()->showsPlaceholder());
    }

    void leavingTheSearchScreenChangesNothing()
    {
        showAda();
        server().enqueue(dataReply("{}"));
        server().enqueue(dataReply(R"({"accounts":[]})"));
        searchWithoutEditing(QStringLiteral("nobody"));
        QTRY_COMPARE_WITH_TIMEOUT(counter->navigator().depth(), 2, 10000);
        // Five requests plus the probe and the search. Waiting for the seventh makes sure that the
        // search has been sent before the screen is left.
        waitForRequests(7);
        QTest::mouseClick(counter->backButton(), Qt::LeftButton);
        QTRY_COMPARE(counter->navigator().depth(), 1);
        QVERIFY(roundTripDone());
        QCOMPARE(paired->operations().mid(5), QByteArrayList({"customer", "searchcustomer", "roundtrip"}));
        // Only a choice writes to the field; going back leaves the cashier's text there, although
        // the panel still shows Ada.
        QCOMPARE(counter->searchField()->text(), QStringLiteral("nobody"));
        QCOMPARE(counter->chip(QStringLiteral("nameChip"))->text(), QStringLiteral("Ada Park"));
        QVERIFY(openMessageBoxes().isEmpty());
    }

    // The round trip is the only request after the first five: the button neither reloads the
    // customer nor clears the panel.
    void refreshFromPOSChangesNothing()
    {
        showAda();
        QTest::mouseClick(counter->find<QToolButton>(QStringLiteral("refreshButton")), Qt::LeftButton);
        QVERIFY(roundTripDone());
        QCOMPARE(paired->operations().mid(5), QByteArrayList({"roundtrip"}));
        QCOMPARE(counter->chip(QStringLiteral("nameChip"))->text(), QStringLiteral("Ada Park"));
        QVERIFY(openMessageBoxes().isEmpty());
    }

    void newerLoadWins()
    {
        // The first load's answers arrive late, after a second load has shown another customer.
        const QList<Gate*> late = holdMemberReplies(relayed());
        // The second customer's values differ from the late ones in every part: 7 points against
        // 999, "Cheap" and "Bread" against "Late". A single late reply that got through would
        // therefore be noticed.
        const QByteArray bo = R"({"customerid":"C2","accountid":"A2","firstname":"Bo","points":7})";
        server().enqueue(dataReply(customerData(adaRecord)));
        enqueueMemberReplies(server(), {dataReply(R"({"points":999})"),
                                        dataReply(R"({"rewards":[{"title":"Late","points":1}]})"),
                                        dataReply(R"([{"reward":"Late","points":2}])"),
                                        dataReply(R"({"purchases":[{"description":"Late"}]})")});
        searchWithoutEditing(QStringLiteral("C1"));
        // The first load's requests must all have reached the server before the second set of
        // replies is queued. Both sets are tied to the same paths, so otherwise a request could
        // pick up the other load's reply.
        waitForRequests(5);
        enqueueMemberSearch(server(), bo, "7", "[]", R"([{"reward":"Cheap","points":1}])",
                            R"([{"description":"Bread"}])");
        searchWithoutEditing(QStringLiteral("C2"));
        // The second load's replies pass although the gates are still closed: those hold back the
        // first load's replies only.
        QTRY_COMPARE_WITH_TIMEOUT(counter->purchaseRows(), QStringList({"Bread | "}), 10000);
        for (Gate* gate : late)
            gate->open();
        QVERIFY(roundTripDone());
        // Five requests for each load and one for the round trip.
        QCOMPARE(server().requests().size(), 11);
        QCOMPARE(counter->purchaseRows(), QStringList({"Bread | "}));
        QCOMPARE(counter->chip(QStringLiteral("nameChip"))->text(), QStringLiteral("Bo"));
        QCOMPARE(counter->pointsDisplay()->text(), QStringLiteral("7"));
        QCOMPARE(counter->rewardRows(), QStringList({"1 | Cheap"}));
    }

    void loadFindingNothingLeavesTheShownLoadAlone()
    {
        // Ada's lists are still on their way when the customer chosen in the Search screen turns out to
        // have no record: Ada stays on screen, and her lists still arrive.
        const QList<Gate*> lists = holdMemberReplies(relayed());
        // The counterpart of newerLoadWins(): only a load that finds a record takes over the
        // panel. If merely starting one were enough to make the earlier load stale, Ada would be
        // left without her lists.
        server().enqueue(dataReply(customerData(adaRecord)));
        enqueueMemberReplies(
            server(), {dataReply(R"({"points":250})"),
                       dataReply(R"({"rewards":[{"messageid":"M1","title":"Coffee","points":"100"}]})"),
                       dataReply(R"([{"reward":"Pastry","points":150}])"),
                       dataReply(R"({"purchases":[{"description":"Latte"}]})")});
        searchWithoutEditing(QStringLiteral("C1"));
        waitForRequests(5);
        chooseInTheSearchScreen(dataReply("{}"));
        // Ada's five requests and the three of the choice. The round trip after them ensures that
        // the empty answer has been read before the held lists are let go.
        waitForRequests(8);
        QVERIFY(roundTripDone());
        QCOMPARE(counter->chip(QStringLiteral("nameChip"))->text(), QStringLiteral("Ada Park"));
        for (Gate* gate : lists)
            gate->open();
        QTRY_COMPARE_WITH_TIMEOUT(counter->purchaseRows(), QStringList({"Latte | "}), 10000);
        QTRY_COMPARE(counter->pointsDisplay()->text(), QStringLiteral("250"));
        QTRY_COMPARE(counter->rewardRows(), QStringList({"100 | Coffee", "150 | Pastry"}));
        QCOMPARE(counter->chip(QStringLiteral("nameChip"))->text(), QStringLiteral("Ada Park"));
        QCOMPARE(paired->operations().mid(5),
                 QByteArrayList({"customer", "searchcustomer", "customer", "roundtrip"}));
        QVERIFY(openMessageBoxes().isEmpty());
    }

    void changedServiceReloadsHoweverTheScreenIsLeft_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("CANCEL after the error") << "cancel";
        QTest::newRow("back after the error") << "back";
        QTest::newRow("back while the change runs") << "running";
    }

    // The redemption succeeds and the points change after it fails, so the service has changed
    // although the adjustment as a whole did not go through. Cancelling or going back must then
    // still reload the customer, or the list would go on offering a reward already used up.
    void changedServiceReloadsHoweverTheScreenIsLeft()
    {
        QFETCH(QString, way);
        const bool running = way == QStringLiteral("running");
        // Only the "running" case needs the relay. It is set up before showAda(), because
        // relayed() opens the window anew.
        Gate* redemption = running ? relayed().hold("/v1/markredeemed/") : nullptr;
        showAda();
        // The reward is redeemed, then the points change fails.
        server().enqueue(dataReply("{}"));
        // The empty object answers the marking as redeemed, this error the points change that
        // follows it. Both go by their place in the queue.
        server().enqueue(errorReply("points locked"));
        // The reload: the service no longer offers the redeemed reward.
        server().enqueue(dataReply(customerData(adaRecord)).to("/v1/customer/"));
        enqueueMemberReplies(server(), {dataReply(R"({"points":250})"), dataReply(R"({"rewards":[]})"),
                                        dataReply(R"([{"reward":"Pastry","points":150}])"),
                                        dataReply(R"({"purchases":[]})")});

        clickRow(counter->rewardsList()->list(), 0);
        QTRY_COMPARE(counter->navigator().depth(), 2);
        Screen* adjust = counter->navigator().currentScreen();
        QTest::mouseClick(adjust->findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
        if (running) {
            // The server has already answered, so the reward is redeemed there, but the relay
            // keeps the answer from the window. Going back now leaves the screen in the middle of
            // the change.
            QTRY_VERIFY(redemption->answered());
            QTest::mouseClick(counter->backButton(), Qt::LeftButton);
            QTRY_COMPARE(counter->navigator().depth(), 1);
            // With the screen already left, the change runs on: the points request is sent, fails
            // without a box, and the reload follows.
            redemption->open();
        } else {
            // After an error the screen stays open at depth 2, so the cashier decides how to leave
            // it.
            QCOMPARE(takeErrorBox(),
                     QStringLiteral("Error: Couldn't adjust points: Exception: points locked"));
            QCOMPARE(counter->navigator().depth(), 2);
            if (way == QStringLiteral("cancel"))
                QTest::mouseClick(adjust->findChild<QPushButton*>(QStringLiteral("cancelButton")),
                                  Qt::LeftButton);
            else
                QTest::mouseClick(counter->backButton(), Qt::LeftButton);
        }

        // Coffee is gone and only the catalogue's Pastry is left, which shows that the list comes
        // from the reload. The purchases empty for the same reason.
        QTRY_COMPARE_WITH_TIMEOUT(counter->rewardRows(), QStringList({"150 | Pastry"}), 10000);
        QTRY_VERIFY(counter->purchaseRows().isEmpty());
        QCOMPARE(counter->navigator().depth(), 1);
        QCOMPARE(paired->operations().mid(5, 3),
                 QByteArrayList({"markredeemed", "adjustpoints", "customer"}));
        // The first eight requests are Ada's five, the redemption, the points change and the probe
        // of the reload; the rest are the four that go out together.
        QCOMPARE(sortedOperations(*paired, 8),
                 QByteArrayList({"customerpoints", "interestingpurchases", "redeemable", "reward"}));
        QVERIFY(openMessageBoxes().isEmpty());
    }

    // A late record and a late failure are both tried, since one could draw into the closed window
    // and the other could bring up a box.
    void resultAfterCloseDrawsNothing_data()
    {
        QTest::addColumn<Reply>("late");
        QTest::newRow("record") << dataReply(customerData(adaRecord));
        QTest::newRow("failure") << errorReply("late failure");
    }

    void resultAfterCloseDrawsNothing()
    {
        QFETCH(Reply, late);
        Gate* reply = relayed().hold("/v1/customer/");
        server().enqueue(late);
        counter->typeAndSearch(QStringLiteral("C1"));
        // The reply has to be waiting in the relay before the window closes, so that it is certain
        // to arrive afterwards.
        QTRY_VERIFY_WITH_TIMEOUT(reply->answered(), 10000);
        // A QPointer turns null when its object is destroyed. Waiting for that makes sure that the
        // window is really gone, not just hidden, before the reply is let through.
        QPointer<MainWindow> closed = counter->window();
        counter->navigator().replaceAll(new Screen(QStringLiteral("Elsewhere")));
        QTRY_VERIFY(closed.isNull());
        // The reply comes after the window has gone.
        reply->open();
        QVERIFY(roundTripDone());
        // Not even the record leads to requests for balance, rewards or purchases once the window
        // has gone.
        QCOMPARE(paired->operations(), QByteArrayList({"customer", "roundtrip"}));
        QVERIFY(openMessageBoxes().isEmpty());
        QCOMPARE(counter->navigator().currentScreen()->title(), QStringLiteral("Elsewhere"));
    }

    // Row 0 is the member's own reward and row 1 the catalogue's, as in the list that showAda()
    // leaves. Their prices come from different replies, one as the string "100" and one as the
    // number 150.
    void redeemingOpensTheAdjustPointsScreen_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("points");
        QTest::newRow("redeemable") << 0 << "Redeeming: Coffee"
                                    << "100";
        QTest::newRow("catalogue") << 1 << "Redeeming: Pastry"
                                   << "150";
    }

    void redeemingOpensTheAdjustPointsScreen()
    {
        QFETCH(int, row);
        QFETCH(QString, reason);
        QFETCH(QString, points);
        showAda();
        clickRow(counter->rewardsList()->list(), row);
        QTRY_COMPARE(counter->navigator().depth(), 2);
        Screen* adjust = counter->navigator().currentScreen();
        QCOMPARE(adjust->objectName(), QStringLiteral("adjustPointsScreen"));
        QCOMPARE(adjust->findChild<QLineEdit*>(QStringLiteral("reasonField"))->text(), reason);
        QCOMPARE(adjust->findChild<QLineEdit*>(QStringLiteral("pointsField"))->text(), points);
        QCOMPARE(adjust->findChild<QPushButton*>(QStringLiteral("directionLabel"))->text(),
                 QStringLiteral("Remove"));
        // The screen gets the live balance of 250, not the 120 of the record.
        QCOMPARE(adjust->findChild<QLabel*>(QStringLiteral("currentPoints"))->text(), QStringLiteral("250"));
        QCOMPARE(adjust->findChild<QLabel*>(QStringLiteral("customerName"))->text(),
                 QStringLiteral("Ada Park"));

        // Leaving without confirming changes nothing.
        QTest::mouseClick(adjust->findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
        QTRY_COMPARE(counter->navigator().depth(), 1);
        QVERIFY(roundTripDone());
        QCOMPARE(paired->operations().mid(5), QByteArrayList({"roundtrip"}));
        QCOMPARE(counter->pointsDisplay()->text(), QStringLiteral("250"));
    }

    // Opened from the button, the screen starts with no reason, 10 points and the direction Add,
    // whereas a reward fills in its title and price and sets Remove.
    void adjustButtonOpensTheScreenToAdd()
    {
        showAda();
        QTest::mouseClick(counter->button(QStringLiteral("adjustButton")), Qt::LeftButton);
        QTRY_COMPARE(counter->navigator().depth(), 2);
        Screen* adjust = counter->navigator().currentScreen();
        QCOMPARE(adjust->findChild<QLineEdit*>(QStringLiteral("reasonField"))->text(), QString());
        QCOMPARE(adjust->findChild<QLineEdit*>(QStringLiteral("pointsField"))->text(), QStringLiteral("10"));
        QCOMPARE(adjust->findChild<QPushButton*>(QStringLiteral("directionLabel"))->text(),
                 QStringLiteral("Add"));
        QTest::mouseClick(counter->backButton(), Qt::LeftButton);
        QTRY_COMPARE(counter->navigator().depth(), 1);
        QVERIFY(roundTripDone());
        QCOMPARE(paired->operations().mid(5), QByteArrayList({"roundtrip"}));
    }

    void openingUnconfiguredShowsTheConfiguration()
    {
        // The entry is removed before the window is opened again, because the check for a
        // configuration runs on opening; init() has already opened the window once with the entry
        // in place.
        PreferencesStore::instance().remove(QStringLiteral("TallyGrove_Schema"));
        counter->open();
        QTRY_COMPARE_WITH_TIMEOUT(counter->navigator().depth(), 2, 10000);
        QCOMPARE(counter->currentScreenName(), QStringLiteral("configureScreen"));
        // Still unconfigured when it is left: the check ends without a box.
        QTest::mouseClick(counter->backButton(), Qt::LeftButton);
        QTRY_COMPARE(counter->navigator().depth(), 1);
        QVERIFY(roundTripDone());
        QCOMPARE(counter->navigator().currentScreen(), counter->window());
        QVERIFY(openMessageBoxes().isEmpty());
    }

    void logOutFailureKeepsTheWindow()
    {
        auto store = std::make_unique<UnwritablePreferences>();
        // The new store starts empty, so the schema is put in before it is installed. Without it
        // the window would count as unconfigured and open the configuration screen. Afterwards the
        // pointer has been moved from and can no longer be used.
        store->setValue(QStringLiteral("TallyGrove_Schema"), QString::fromLatin1(PairedWorkstation::schema));
        PreferencesStore::install(std::move(store));
        counter->open();
        showAda();
        QTest::mouseClick(counter->find<QToolButton>(QStringLiteral("menuButton")), Qt::LeftButton);
        QTest::mouseClick(counter->find<QPushButton>(QStringLiteral("logOutEntry")), Qt::LeftButton);
        // Logging out asks for confirmation first, so two boxes appear in turn: this one, and
        // after its button is clicked the error box.
        QTRY_VERIFY(!openMessageBoxes().isEmpty());
        QTest::mouseClick(
            openMessageBoxes().constFirst()->findChild<QPushButton*>(QStringLiteral("logOutConfirmButton")),
            Qt::LeftButton);
        QCOMPARE(takeErrorBox(),
                 QStringLiteral("Error: Error during logout: The preferences cannot be written"));
        // The failure leaves everything as it was: no other screen takes the window's place, and
        // the customer is still shown.
        QCOMPARE(counter->navigator().depth(), 1);
        QCOMPARE(counter->navigator().currentScreen(), counter->window());
        QCOMPARE(counter->chip(QStringLiteral("nameChip"))->text(), QStringLiteral("Ada Park"));
    }

    // The account identifier alone enables the button, so it can be clicked, but without a first
    // and last name the Adjust points screen does not open.
    void adjustButtonForAMemberWithoutNamesDoesNothing()
    {
        const QByteArray nameless = R"({"customerid":"C3","accountid":"A3","points":5})";
        enqueueMemberSearch(server(), nameless, "5", "[]", "[]", "[]");
        counter->typeAndSearch(QStringLiteral("C3"));
        waitForRequests(5);
        QTRY_VERIFY(counter->button(QStringLiteral("adjustButton"))->isEnabled());
        QTest::mouseClick(counter->button(QStringLiteral("adjustButton")), Qt::LeftButton);
        // An opening of the screen might only have been queued by the click. Handling the posted
        // events first gives it the chance to happen before the depth is checked.
        QVERIFY(postedEventsHandled());
        QCOMPARE(counter->navigator().depth(), 1);
    }
};

// This class needs a test program apart from MainWindowServiceTest, since each QTEST_MAIN defines
// a main() of its own.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
