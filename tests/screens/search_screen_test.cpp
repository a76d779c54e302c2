/*
 * Exercises the customer search screen with typed text, key presses and clicks, against a scripted
 * server that plays the rewards service. A test queues a reply, opens the screen with a text,
 * which starts a search at once, and waits until shown() reports the expected state of the results
 * area. Tests about timing route the screen through a relay whose gates hold replies back, so a
 * reply can be released late, out of order or after the screen has gone. Where the right outcome
 * is that nothing changes, a round trip ends the wait.
 */
#include "api/api.h"
#include "screens/search/search_screen.h"
#include "support/gated_relay.h"
#include "support/paired_workstation.h"
#include "support/round_trip.h"
#include "support/row_lists.h"
#include "support/screen_host.h"
#include "ui/row_list_view.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <memory>

Q_DECLARE_METATYPE(Reply)

namespace {

// The two entries differ in what they test: blanks around the first identifier show whether it
// comes back untouched, the points come once as a number and once as text, and the second entry
// has no phone or e-mail.
const QByteArray twoAccounts = R"({"data":{"accounts":[
    {"customerid":" 42 ","firstname":"Ada","lastname":"Lovelace","smsphone":"5551234567",
     "email":"ada@example.com","points":120},
    {"customerid":"c-7","firstname":"Bob","points":"7"}]}})";

} // namespace

class SearchScreenTest final : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PairedWorkstation> workstation;
    std::unique_ptr<ScreenHost> host;
    std::unique_ptr<GatedRelay> relay;

    ScriptedServer& server() { return workstation->server; }

    // Screens opened from now on reach the server through a relay that can hold replies back.
    GatedRelay& relayed()
    {
        relay = std::make_unique<GatedRelay>(server());
        relay->pointClientHere();
        return *relay;
    }

    // The sign that what the screen had begun or been sent has been dealt with: see roundTrip().
    bool roundTripDone() { return roundTrip(server(), relay ? relay->baseUrl() : QUrl()); }

    SearchScreen* open(const QString& text)
    {
        auto* screen = new SearchScreen(text, API::create());
        host->open(screen);
        return screen;
    }

    RowListView* list() { return host->control<RowListView>("resultsList"); }
    QList<RowContent> rows() { return list()->rows(); }

    // What the results area shows: the progress indicator, its message, or the titles of its rows.
    QString shown()
    {
        // Asked first, so a running search is reported as progress whatever else is visible; the
        // message comes before the rows in the same way.
        if (host->control<QWidget>("searchProgress")->isVisible())
            return QStringLiteral("progress");
        if (auto* message = host->control<QLabel>("resultsMessage"); message->isVisible())
            return QStringLiteral("message: ") + message->text();
        if (!list()->isVisible())
            return QStringLiteral("nothing");
        return QStringLiteral("rows: ") + rowNames(list()).join(QStringLiteral(", "));
    }

    // Types the text key by key. Only the final Return may start a search:
    // enterAndButtonSearchAgain() counts one request for both letters of cy.
    void searchFor(const QString& text)
    {
        auto* field = host->control<QLineEdit>("searchField");
        field->clear();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

private Q_SLOTS:
    void init()
    {
        workstation = std::make_unique<PairedWorkstation>();
        host = std::make_unique<ScreenHost>();
    }

    void cleanup()
    {
        // The screens go first, then the relay they talk through, then the server behind it.
        host.reset();
        relay.reset();
        workstation.reset();
    }

    void openingSearchesAndShowsRows()
    {
        // The search starts while the screen opens, so both the gate and the reply have to be
        // ready beforehand.
        Gate* reply = relayed().hold("/v1/searchcustomer/");
        server().enqueue(Reply::json(200, twoAccounts));
        open(QStringLiteral("ad a&b"));

        QCOMPARE(host->navigator.currentScreen()->title(), QStringLiteral("Search Customer"));
        QCOMPARE(host->control<QLineEdit>("searchField")->text(), QStringLiteral("ad a&b"));
        QCOMPARE(host->control<QLineEdit>("searchField")->placeholderText(), QStringLiteral("Search"));
        QCOMPARE(shown(), QStringLiteral("progress"));
        // The answer is ready but held back: the search is still running.
        QTRY_VERIFY(reply->answered());
        QCOMPARE(shown(), QStringLiteral("progress"));
        reply->open();
        QTRY_COMPARE(shown(), QStringLiteral("rows: Ada Lovelace, Bob"));

        QCOMPARE(server().requests().size(), 1);
        const RecordedRequest& request = server().requests().at(0);
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path(), QByteArray("/v1/searchcustomer/xSx:tg1"));
        // Parameters are separated by semicolons. The blank turns into %20 and the ampersand into
        // %26, so the typed text stays one value.
        QCOMPARE(request.query(), "search=ad%20a%26b;" + PairedWorkstation::counterQuery());

        // Name over phone and e-mail, the points in bold at the end.
        const QList<RowContent> found = rows();
        QCOMPARE(rowText(found[0]), QStringLiteral("Ada Lovelace | 5551234567 • ada@example.com | 120 pts"));
        QCOMPARE(found[0].columns.size(), 2);
        QVERIFY(found[0].columns[1].lines[0].bold);
        QVERIFY(found[0].columns[0].lines[1].muted);
        // Without phone and e-mail the separating bullet stays, with nothing on either side.
        QCOMPARE(rowText(found[1]), QStringLiteral("Bob |  •  | 7 pts"));

        // Each row is a list item of its own for assistive tools.
        QAccessibleInterface* results = QAccessible::queryAccessibleInterface(list());
        QVERIFY(results);
        QCOMPARE(results->role(), QAccessible::List);
        QCOMPARE(results->text(QAccessible::Name), QStringLiteral("Search results"));
        QCOMPARE(results->childCount(), 2);
        QAccessibleInterface* first = results->child(0);
        QCOMPARE(first->role(), QAccessible::ListItem);
        // Assistive tools get the title as the name and the remaining texts, joined by a comma, as
        // the description.
        QCOMPARE(first->text(QAccessible::Name), QStringLiteral("Ada Lovelace"));
        QCOMPARE(first->text(QAccessible::Description),
                 QStringLiteral("5551234567 • ada@example.com, 120 pts"));

        // Neighbouring rows are apart by a rule one pixel high.
        const QImage drawn = list()->viewport()->grab().toImage();
        // QRect::bottom() is the last line of pixels inside the rectangle. The rule is drawn
        // there, the pixel above it has another colour, and the next row starts right below, which
        // together make the rule one pixel high.
        const QRect firstRow = list()->rowRect(0);
        const QRgb rule = list()->palette().color(QPalette::Mid).rgb();
        QCOMPARE(drawn.pixel(firstRow.center().x(), firstRow.bottom()), rule);
        QVERIFY(drawn.pixel(firstRow.center().x(), firstRow.bottom() - 1) != rule);
        QCOMPARE(list()->rowRect(1).top(), firstRow.bottom() + 1);
    }

    void enterAndButtonSearchAgain()
    {
        server().enqueue(Reply::json(200, twoAccounts));
        open(QStringLiteral("ada"));
        QTRY_COMPARE(shown(), QStringLiteral("rows: Ada Lovelace, Bob"));

        server().enqueue(Reply::json(200, R"({"data":{"accounts":[{"firstname":"Cy"}]}})"));
        searchFor(QStringLiteral("cy"));
        QTRY_COMPARE(shown(), QStringLiteral("rows: Cy"));

        server().enqueue(Reply::json(200, R"({"data":{"accounts":[{"lastname":"Dee"}]}})"));
        auto* field = host->control<QLineEdit>("searchField");
        field->setText(QStringLiteral("  "));
        QTest::mouseClick(host->control<QToolButton>("searchButton"), Qt::LeftButton);
        QTRY_COMPARE(shown(), QStringLiteral("rows: Dee"));

        QCOMPARE(server().requests().size(), 3);
        QCOMPARE(server().requests().at(1).query(), "search=cy;" + PairedWorkstation::counterQuery());
        // Blanks are searched for as they are.
        QCOMPARE(server().requests().at(2).query(), "search=%20%20;" + PairedWorkstation::counterQuery());
    }

    void noResults_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("no account list") << QByteArray(R"({"data":{}})");
        QTest::newRow("null account list") << QByteArray(R"({"data":{"accounts":null}})");
        QTest::newRow("empty account list") << QByteArray(R"({"data":{"accounts":[]}})");
    }

    void noResults()
    {
        QFETCH(QByteArray, body);
        // Rows are brought up first, so that the test also shows the old ones being cleared.
        server().enqueue(Reply::json(200, twoAccounts));
        open(QStringLiteral("ada"));
        QTRY_COMPARE(shown(), QStringLiteral("rows: Ada Lovelace, Bob"));

        server().enqueue(Reply::json(200, body));
        searchFor(QStringLiteral("nobody"));
        QTRY_COMPARE(shown(), QStringLiteral("message: No results found"));
        QVERIFY(rows().isEmpty());
    }

    void failures_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("service error")
            << Reply::json(500, R"({"error":{"errortext":"Unknown schema"}})")
            << QStringLiteral("Error performing search: Exception: Unknown schema");
        // An error object makes the search fail even with status 200, and without a text the
        // message ends at Exception.
        QTest::newRow("service error without text")
            << Reply::json(200, R"({"error":{}})") << QStringLiteral("Error performing search: Exception");
    }

    void failures()
    {
        QFETCH(Reply, reply);
        QFETCH(QString, message);
        server().enqueue(reply);
        open(QStringLiteral("ada"));
        QTRY_COMPARE(shown(), QStringLiteral("message: ") + message);
        QCOMPARE(host->control<QLineEdit>("searchField")->text(), QStringLiteral("ada"));
    }

    // Failures whose display text is the client's own: the prefix comes first, and no rows stay.
    void failuresOfTheReply_data()
    {
        QTest::addColumn<Reply>("reply");
        // The first entry is valid and the second is not: one bad entry fails the whole reply, so
        // A is not shown either.
        QTest::newRow("entry not an object")
            << Reply::json(200, R"({"data":{"accounts":[{"firstname":"A"},5]}})");
        QTest::newRow("phone not a text") << Reply::json(200, R"({"data":{"accounts":[{"smsphone":5}]}})");
        QTest::newRow("accounts not a list") << Reply::json(200, R"({"data":{"accounts":{"a":1}}})");
        QTest::newRow("not json") << Reply::raw(200, QByteArray("text/html"), "<html>oops</html>");
        QTest::newRow("connection closed mid-reply") << Reply::cutShort();
    }

    void failuresOfTheReply()
    {
        QFETCH(Reply, reply);
        server().enqueue(Reply::json(200, twoAccounts));
        open(QStringLiteral("ada"));
        QTRY_COMPARE(shown(), QStringLiteral("rows: Ada Lovelace, Bob"));

        server().enqueue(reply);
        searchFor(QStringLiteral("broken"));
        QTRY_VERIFY(shown().startsWith(QStringLiteral("message: Error performing search: ")));
        // The service's own errors carry the word Exception, as failures() shows; these arise
        // while the reply is received or read and must not.
        QVERIFY(!shown().contains(QStringLiteral("Exception")));
        QVERIFY(!shown().contains(QLatin1String(PairedWorkstation::secret)));
        QVERIFY(rows().isEmpty());
    }

    void emptyTextDoesNothing()
    {
        // An empty text starts no search, and the screen shows the same message as for an empty
        // result.
        open(QString());
        QCOMPARE(shown(), QStringLiteral("message: No results found"));

        server().enqueue(Reply::json(200, twoAccounts));
        searchFor(QStringLiteral("ada"));
        QTRY_COMPARE(shown(), QStringLiteral("rows: Ada Lovelace, Bob"));

        host->control<QLineEdit>("searchField")->clear();
        QTest::keyClick(host->control<QLineEdit>("searchField"), Qt::Key_Return);
        QTest::mouseClick(host->control<QToolButton>("searchButton"), Qt::LeftButton);
        // Checked at once and again after the round trip, by which time a search started by the
        // key or the click would have shown itself.
        QCOMPARE(shown(), QStringLiteral("rows: Ada Lovelace, Bob"));
        QVERIFY(roundTripDone());
        QCOMPARE(shown(), QStringLiteral("rows: Ada Lovelace, Bob"));
        // One request for ada and one for the round trip; the empty Return and click added none.
        QCOMPARE(server().requests().size(), 2);
        QCOMPARE(server().requests().at(1).path(), QByteArray("/roundtrip"));
    }

    void choosingARowReturnsItsIdentifier()
    {
        server().enqueue(Reply::json(200, twoAccounts));
        open(QStringLiteral("ada"));
        QTRY_COMPARE(rows().size(), 2);

        clickRow(list(), 0);
        QTRY_VERIFY(host->closed());
        QVERIFY(host->result());
        QCOMPARE(host->result()->typeId(), QMetaType::QString);
        // The blanks around 42 belong to the identifier and are not trimmed on the way out.
        QCOMPARE(host->result()->toString(), QStringLiteral(" 42 "));
    }

    void rowWithoutIdentifierReturnsEmptyText()
    {
        server().enqueue(Reply::json(200, R"({"data":{"accounts":[{"firstname":"Nemo"}]}})"));
        open(QStringLiteral("nemo"));
        QTRY_COMPARE(rows().size(), 1);

        clickRow(list(), 0);
        QTRY_VERIFY(host->closed());
        QVERIFY(host->result());
        // A missing identifier still closes the screen with a text. The type check matters because
        // an invalid variant would also convert to an empty one.
        QCOMPARE(host->result()->typeId(), QMetaType::QString);
        QCOMPARE(host->result()->toString(), QString());
    }

    void latestSearchWins()
    {
        // One hold() stops one reply: the search for ada waits at the gate while the one for cy
        // passes.
        Gate* overtaken = relayed().hold("/v1/searchcustomer/");
        server().enqueue(Reply::json(200, twoAccounts));
        server().enqueue(Reply::json(200, R"({"data":{"accounts":[{"firstname":"Cy"}]}})"));
        open(QStringLiteral("ada"));
        // Waiting for the answer before searching again makes sure that the held reply is the one
        // for ada.
        QTRY_VERIFY(overtaken->answered());

        searchFor(QStringLiteral("cy"));
        QTRY_COMPARE(shown(), QStringLiteral("rows: Cy"));

        // The overtaken reply arrives last. Dropping it shows nothing, so the check waits until it has
        // been read.
        overtaken->open();
        QVERIFY(roundTripDone());
        QCOMPARE(shown(), QStringLiteral("rows: Cy"));
    }

    void progressStaysUntilTheLatestSearchEnds()
    {
        GatedRelay& gates = relayed();
        // The gates are taken in the order of the requests, so the first holds the reply to ada
        // and the second the one to cy.
        Gate* early = gates.hold("/v1/searchcustomer/");
        Gate* late = gates.hold("/v1/searchcustomer/");
        server().enqueue(Reply::json(200, twoAccounts));
        server().enqueue(Reply::json(500, R"({"error":{"errortext":"late"}})"));
        open(QStringLiteral("ada"));
        // Each request has to arrive before the next is sent, otherwise replies and gates could be
        // paired with the wrong search.
        QTRY_COMPARE(server().requests().size(), 1);
        searchFor(QStringLiteral("cy"));
        QTRY_COMPARE(server().requests().size(), 2);
        QCOMPARE(server().requests().at(1).query(), "search=cy;" + PairedWorkstation::counterQuery());

        // The earlier reply arrives and has been read while the later one is still held back.
        QTRY_VERIFY(early->answered());
        early->open();
        QVERIFY(roundTripDone());
        // The finished first search must not end the progress that belongs to the second.
        QCOMPARE(shown(), QStringLiteral("progress"));
        late->open();
        QTRY_COMPARE(shown(), QStringLiteral("message: Error performing search: Exception: late"));
    }

    void leavingWhileSearching()
    {
        Gate* reply = relayed().hold("/v1/searchcustomer/");
        server().enqueue(Reply::json(200, twoAccounts));
        // The base screen gives the next one its back button and is the single screen left at the
        // end.
        host->openBase();
        open(QStringLiteral("ada"));
        QTRY_VERIFY(reply->answered());

        auto* back = host->navigator.currentWidget()->findChild<QToolButton*>(QStringLiteral("backButton"));
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);
        QTRY_VERIFY(host->closed());
        QVERIFY(!host->result());
        // The reply comes after the screen has gone, and opens nothing.
        reply->open();
        QVERIFY(roundTripDone());
        QCOMPARE(host->navigator.depth(), 1);
    }
};

// Supplies main() and runs the private slots. The moc file is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(SearchScreenTest)
#include "search_screen_test.moc"
