#include "api/api.h"
#include "paired_workstation.h"
#include "screens/search/search_screen.h"
#include "support/row_lists.h"
#include "support/screen_host.h"
#include "ui/row_list_view.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <chrono>
#include <memory>

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(Reply)

namespace {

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

    ScriptedServer& server() { return workstation->server; }

    SearchScreen* open(const QString& text)
    {
        auto* screen = new SearchScreen(text, API::create());
        host->open(screen);
        return screen;
    }

    template <typename T>
    T* control(const char* name)
    {
        T* widget = host->navigator.currentScreen()->findChild<T*>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no control named %s", name);
        return widget;
    }

    RowListView* list() { return control<RowListView>("resultsList"); }
    QList<RowContent> rows() { return list()->rows(); }

    // What the results area shows: the progress indicator, its message, or the titles of its rows.
    QString shown()
    {
        if (control<QWidget>("searchProgress")->isVisible())
            return QStringLiteral("progress");
        if (auto* message = control<QLabel>("resultsMessage"); message->isVisible())
            return QStringLiteral("message: ") + message->text();
        if (!list()->isVisible())
            return QStringLiteral("nothing");
        return QStringLiteral("rows: ") + rowNames(list()).join(QStringLiteral(", "));
    }

    void searchFor(const QString& text)
    {
        auto* field = control<QLineEdit>("searchField");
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
        host.reset();
        workstation.reset();
    }

    void openingSearchesAndShowsRows()
    {
        server().enqueue(Reply::json(200, twoAccounts).delayed(200ms));
        open(QStringLiteral("ad a&b"));

        QCOMPARE(host->navigator.currentScreen()->title(), QStringLiteral("Search Customer"));
        QCOMPARE(control<QLineEdit>("searchField")->text(), QStringLiteral("ad a&b"));
        QCOMPARE(control<QLineEdit>("searchField")->placeholderText(), QStringLiteral("Search"));
        QCOMPARE(shown(), QStringLiteral("progress"));
        QTRY_COMPARE(shown(), QStringLiteral("rows: Ada Lovelace, Bob"));

        QCOMPARE(server().requests().size(), 1);
        const RecordedRequest& request = server().requests().at(0);
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path(), QByteArray("/v1/searchcustomer/xSx:s1"));
        QCOMPARE(request.query(), "search=ad%20a%26b;" + PairedWorkstation::counterQuery());

        // Name over phone and e-mail, the points in bold at the end.
        const QList<RowContent> found = rows();
        QCOMPARE(rowText(found[0]), QStringLiteral("Ada Lovelace | 5551234567 • ada@example.com | 120 pts"));
        QCOMPARE(found[0].columns.size(), 2);
        QVERIFY(found[0].columns[1].lines[0].bold);
        QVERIFY(found[0].columns[0].lines[1].muted);
        QCOMPARE(rowText(found[1]), QStringLiteral("Bob |  •  | 7 pts"));

        // Each row is a list item of its own for assistive tools.
        QAccessibleInterface* results = QAccessible::queryAccessibleInterface(list());
        QVERIFY(results);
        QCOMPARE(results->role(), QAccessible::List);
        QCOMPARE(results->text(QAccessible::Name), QStringLiteral("Search results"));
        QCOMPARE(results->childCount(), 2);
        QAccessibleInterface* first = results->child(0);
        QCOMPARE(first->role(), QAccessible::ListItem);
        QCOMPARE(first->text(QAccessible::Name), QStringLiteral("Ada Lovelace"));
        QCOMPARE(first->text(QAccessible::Description),
                 QStringLiteral("5551234567 • ada@example.com, 120 pts"));

        // Neighbouring rows are apart by a rule one pixel high.
        const QImage drawn = list()->viewport()->grab().toImage();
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
        auto* field = control<QLineEdit>("searchField");
        field->setText(QStringLiteral("  "));
        QTest::mouseClick(control<QToolButton>("searchButton"), Qt::LeftButton);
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
        QCOMPARE(control<QLineEdit>("searchField")->text(), QStringLiteral("ada"));
    }

    // Failures whose display text is the client's own: the prefix comes first, and no rows stay.
    void failuresOfTheReply_data()
    {
        QTest::addColumn<Reply>("reply");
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
        QVERIFY(!shown().contains(QStringLiteral("Exception")));
        QVERIFY(!shown().contains(QLatin1String(PairedWorkstation::secret)));
        QVERIFY(rows().isEmpty());
    }

    void emptyTextDoesNothing()
    {
        open(QString());
        QCOMPARE(shown(), QStringLiteral("message: No results found"));

        server().enqueue(Reply::json(200, twoAccounts));
        searchFor(QStringLiteral("ada"));
        QTRY_COMPARE(shown(), QStringLiteral("rows: Ada Lovelace, Bob"));

        control<QLineEdit>("searchField")->clear();
        QTest::keyClick(control<QLineEdit>("searchField"), Qt::Key_Return);
        QTest::mouseClick(control<QToolButton>("searchButton"), Qt::LeftButton);
        QCOMPARE(shown(), QStringLiteral("rows: Ada Lovelace, Bob"));
        QCOMPARE(server().requests().size(), 1);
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
        QCOMPARE(host->result()->typeId(), QMetaType::QString);
        QCOMPARE(host->result()->toString(), QString());
    }

    void latestSearchWins()
    {
        constexpr auto slow = 800ms;
        server().enqueue(Reply::json(200, twoAccounts).delayed(slow));
        server().enqueue(Reply::json(200, R"({"data":{"accounts":[{"firstname":"Cy"}]}})"));
        open(QStringLiteral("ada"));
        QTRY_COMPARE(server().requests().size(), 1);

        searchFor(QStringLiteral("cy"));
        QTRY_COMPARE(shown(), QStringLiteral("rows: Cy"));

        // Nothing shows when the overtaken reply is dropped, so only waiting past it can tell.
        QTest::qWait(int((slow + 700ms).count()));
        QCOMPARE(shown(), QStringLiteral("rows: Cy"));
    }

    void progressStaysUntilTheLatestSearchEnds()
    {
        constexpr auto early = 300ms;
        constexpr auto late = 1500ms;
        server().enqueue(Reply::json(200, twoAccounts).delayed(early));
        server().enqueue(Reply::json(500, R"({"error":{"errortext":"late"}})").delayed(late));
        open(QStringLiteral("ada"));
        QTRY_COMPARE(server().requests().size(), 1);
        searchFor(QStringLiteral("cy"));
        QTRY_COMPARE(server().requests().size(), 2);
        QCOMPARE(server().requests().at(1).query(), "search=cy;" + PairedWorkstation::counterQuery());

        // Past the earlier reply, well before the later one.
        QTest::qWait(int((early + 400ms).count()));
        QCOMPARE(shown(), QStringLiteral("progress"));
        QTRY_COMPARE(shown(), QStringLiteral("message: Error performing search: Exception: late"));
    }

    void leavingWhileSearching()
    {
        constexpr auto slow = 300ms;
        server().enqueue(Reply::json(200, twoAccounts).delayed(slow));
        host->openBase();
        open(QStringLiteral("ada"));
        QTRY_COMPARE(server().requests().size(), 1);

        auto* back = host->navigator.currentWidget()->findChild<QToolButton*>(QStringLiteral("backButton"));
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);
        QTRY_VERIFY(host->closed());
        QVERIFY(!host->result());
        QTest::qWait(int((slow + 300ms).count()));
        QCOMPARE(host->navigator.depth(), 1);
    }
};

QTEST_MAIN(SearchScreenTest)
#include "search_screen_test.moc"
