// The main window against the local rewards service: customers found by identifier and through the
// Search screen, redemptions and point adjustments made through the Adjust points screen.

#include "main_window/counter_window.h"
#include "screens/main_window/list_box.h"
#include "screens/main_window/main_window.h"
#include "support/local_service.h"
#include "support/row_lists.h"
#include "ui/info_chip.h"
#include "ui/row_list_view.h"
#include "ui/screen.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// A reward row is named after the reward's title.
QStringList rewardTitles(const CounterWindow& counter)
{
    return rowNames(counter.rewardsList()->list());
}

// Clicks the first row with that title: where the member's own reward and a catalogue reward share
// a title, the member's own one is hit. A title that is not listed records a failure and leaves
// this helper alone, not the calling test, so the caller still has to check what adjustScreen()
// returns.
void clickReward(const CounterWindow& counter, const QString& title)
{
    const qsizetype row = rewardTitles(counter).indexOf(title);
    QVERIFY2(row >= 0, qPrintable(title));
    clickRow(counter.rewardsList()->list(), int(row));
}

} // namespace

class MainWindowServiceTest : public QObject
{
    Q_OBJECT

private:
    // One service instance serves the whole class, while the window is new for each test. The
    // three tests that change points each use a customer of their own (C1010, C1008, C1012), so no
    // starting balance hangs on another test's redemption. A new test that spends or adds points
    // should take a further customer.
    std::unique_ptr<LocalService> sandbox;
    std::unique_ptr<CounterWindow> counter;

    // Waits for the name first and then for the purchases list to leave its placeholder. The
    // second wait fits only customers with purchases: with an empty list it would run into its
    // timeout.
    void showCustomer(const QString& customerId, const QString& name)
    {
        counter->typeAndSearch(customerId);
        QTRY_COMPARE_WITH_TIMEOUT(counter->chip(QStringLiteral("nameChip"))->text(), name, 15000);
        // The lists arrive after the customer.
        QTRY_VERIFY_WITH_TIMEOUT(!counter->purchasesList()->showsPlaceholder(), 15000);
    }

    // Gives nullptr both when no second screen opens within 10 seconds and when the one on top is
    // not the Adjust points screen, so callers check the result before using it. It waits with
    // qWaitFor() because the QTest macros leave with a bare return, which a function with a result
    // cannot do.
    Screen* adjustScreen()
    {
        if (!QTest::qWaitFor([this] { return counter->navigator().depth() == 2; }, 10000))
            return nullptr;
        Screen* shown = counter->navigator().currentScreen();
        return shown->objectName() == QStringLiteral("adjustPointsScreen") ? shown : nullptr;
    }

    // The return to depth 1 stands for success: a points change that fails leaves the screen open
    // at depth 2, and the wait then times out.
    void confirm(Screen* adjust)
    {
        auto* ok = adjust->findChild<QPushButton*>(QStringLiteral("okButton"));
        QTRY_VERIFY(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(counter->navigator().depth(), 1, 15000);
    }

private Q_SLOTS:
    void initTestCase() { sandbox = std::make_unique<LocalService>(); }
    void cleanupTestCase() { sandbox.reset(); }

    void init()
    {
        counter = std::make_unique<CounterWindow>();
        counter->open();
    }

    void cleanup() { counter.reset(); }

    void memberFoundByIdentifier()
    {
        showCustomer(QStringLiteral("C1001"), QStringLiteral("Ada Park"));
        QCOMPARE(counter->pointsDisplay()->text(), QStringLiteral("1250"));
        QCOMPARE(counter->chip(QStringLiteral("devicesChip"))->text(), QStringLiteral("1 devices"));
        QCOMPARE(counter->chip(QStringLiteral("birthdateChip"))->text(), QStringLiteral("4/12/1988"));
        QCOMPARE(counter->chip(QStringLiteral("phoneChip"))->text(), QStringLiteral("(503) 555-0142"));
        QCOMPARE(counter->chip(QStringLiteral("emailChip"))->text(), QStringLiteral("ada.park@example.com"));
        // The member's own rewards first, then every catalogue reward the 1250 points cover, cheapest first.
        QTRY_COMPARE(
            rewardTitles(*counter),
            QStringList({"Free coffee", "10% off your next visit", "Free coffee", "Pastry of your choice",
                         "$5 off your purchase", "Tally Grove tote bag", "$25 gift card"}));
        // The purchases need no further wait, since showCustomer() has already seen their list
        // filled.
        QCOMPARE(counter->purchaseRows().size(), 3);
        QVERIFY(counter->purchaseRows().join(u'\n').contains(QStringLiteral("Picnic basket for two")));
        QVERIFY(counter->button(QStringLiteral("enrollButton"))->isEnabled());
        QVERIFY(counter->button(QStringLiteral("adjustButton"))->isEnabled());
        QVERIFY(openMessageBoxes().isEmpty());
    }

    void customerFoundThroughTheSearchScreen()
    {
        // "Park" is a surname and no customer's identifier, so the search leads to the Search
        // screen and not straight to a customer.
        counter->typeAndSearch(QStringLiteral("Park"));
        QTRY_COMPARE_WITH_TIMEOUT(counter->navigator().depth(), 2, 10000);
        Screen* search = counter->navigator().currentScreen();
        auto* results = search->findChild<RowListView*>(QStringLiteral("resultsList"));
        QVERIFY(results);
        QTRY_COMPARE_WITH_TIMEOUT(results->rowCount(), 2, 10000);
        // The row is looked up by name, so the test does not depend on the order in which the
        // service lists the two matches.
        const qsizetype rosa = rowNames(results).indexOf(QStringLiteral("Rosa Park"));
        QVERIFY(rosa >= 0);
        clickRow(results, int(rosa));
        QTRY_COMPARE_WITH_TIMEOUT(counter->chip(QStringLiteral("nameChip"))->text(),
                                  QStringLiteral("Rosa Park"), 10000);
        QCOMPARE(counter->navigator().depth(), 1);
        // The field held "Park"; choosing a row puts the chosen customer's identifier in its
        // place.
        QCOMPARE(counter->searchField()->text(), QStringLiteral("C1018"));
        QVERIFY(counter->button(QStringLiteral("enrollButton"))->isEnabled());
        // Rosa can be enrolled but has no points to adjust: no rewards are listed and the balance
        // stays at 0.
        QVERIFY(!counter->button(QStringLiteral("adjustButton"))->isEnabled());
        QVERIFY(counter->rewardsList()->showsPlaceholder());
        QCOMPARE(counter->pointsDisplay()->text(), QStringLiteral("0"));
    }

    void redeemingARedeemableReward()
    {
        showCustomer(QStringLiteral("C1010"), QStringLiteral("Jamal Reed"));
        QCOMPARE(counter->pointsDisplay()->text(), QStringLiteral("975"));
        // Two entries share the title: the member's own reward, and the catalogue's one, whose 150
        // points the balance of 975 covers.
        QCOMPARE(rewardTitles(*counter).count(QStringLiteral("Pastry of your choice")), 2);
        // The member's own reward comes first and carries the message identifier that marks it used.
        clickRow(counter->rewardsList()->list(), 0);
        Screen* adjust = adjustScreen();
        QVERIFY(adjust);
        QCOMPARE(adjust->findChild<QLineEdit*>(QStringLiteral("reasonField"))->text(),
                 QStringLiteral("Redeeming: Pastry of your choice"));
        QCOMPARE(adjust->findChild<QLineEdit*>(QStringLiteral("pointsField"))->text(), QStringLiteral("150"));
        confirm(adjust);
        // 975 points less the 150 of the reward leave 825. The figure is awaited because it comes
        // from the reload that follows the confirmation.
        QTRY_COMPARE_WITH_TIMEOUT(counter->pointsDisplay()->text(), QStringLiteral("825"), 15000);
        // Marked redeemed: only the catalogue's entry of that reward is left.
        QTRY_COMPARE_WITH_TIMEOUT(rewardTitles(*counter).count(QStringLiteral("Pastry of your choice")), 1,
                                  15000);
        QVERIFY(openMessageBoxes().isEmpty());
    }

    void redeemingACatalogueReward()
    {
        showCustomer(QStringLiteral("C1008"), QStringLiteral("Hiro Tanaka"));
        QCOMPARE(counter->pointsDisplay()->text(), QStringLiteral("410"));
        // Taken before the redemption, so that the title of the member's own reward, the first
        // row, can be compared with the list afterwards.
        const QStringList before = rewardTitles(*counter);
        clickReward(*counter, QStringLiteral("$5 off your purchase"));
        Screen* adjust = adjustScreen();
        QVERIFY(adjust);
        QCOMPARE(adjust->findChild<QLineEdit*>(QStringLiteral("reasonField"))->text(),
                 QStringLiteral("Redeeming: $5 off your purchase"));
        QCOMPARE(adjust->findChild<QPushButton*>(QStringLiteral("directionLabel"))->text(),
                 QStringLiteral("Remove"));
        confirm(adjust);
        // The reward costs 250 points, and 410 less 250 leave 160. The redeemed reward then drops
        // out of the list as well, because 160 points no longer cover it.
        QTRY_COMPARE_WITH_TIMEOUT(counter->pointsDisplay()->text(), QStringLiteral("160"), 15000);
        // The member's own reward is untouched; the catalogue now stops at what 160 points cover.
        QTRY_COMPARE_WITH_TIMEOUT(rewardTitles(*counter),
                                  QStringList({before.constFirst(), "Free coffee", "Pastry of your choice"}),
                                  15000);
        QVERIFY(openMessageBoxes().isEmpty());
    }

    // The two halves build on each other: the prefilled 10 points are added first, 220 + 10 = 230,
    // and then 30 are removed, 230 - 30 = 200. Neither half can be moved or left out without
    // changing the other's figures.
    void adjustingPointsBothWays()
    {
        showCustomer(QStringLiteral("C1012"), QStringLiteral("Liam O'Brien"));
        QCOMPARE(counter->pointsDisplay()->text(), QStringLiteral("220"));

        QTest::mouseClick(counter->button(QStringLiteral("adjustButton")), Qt::LeftButton);
        Screen* adding = adjustScreen();
        QVERIFY(adding);
        QTest::keyClicks(adding->findChild<QLineEdit*>(QStringLiteral("reasonField")),
                         QStringLiteral("Welcome"));
        confirm(adding);
        QTRY_COMPARE_WITH_TIMEOUT(counter->pointsDisplay()->text(), QStringLiteral("230"), 15000);

        QTest::mouseClick(counter->button(QStringLiteral("adjustButton")), Qt::LeftButton);
        Screen* removing = adjustScreen();
        QVERIFY(removing);
        // The screen opens set to add; a click on the direction switches it to remove.
        QTest::mouseClick(removing->findChild<QPushButton*>(QStringLiteral("directionLabel")),
                          Qt::LeftButton);
        QLineEdit* points = removing->findChild<QLineEdit*>(QStringLiteral("pointsField"));
        // Selecting the prefilled number makes the typed 30 replace it; without this the digits
        // would be joined to those already there.
        points->selectAll();
        QTest::keyClicks(points, QStringLiteral("30"));
        QTest::keyClicks(removing->findChild<QLineEdit*>(QStringLiteral("reasonField")),
                         QStringLiteral("Correction"));
        confirm(removing);
        QTRY_COMPARE_WITH_TIMEOUT(counter->pointsDisplay()->text(), QStringLiteral("200"), 15000);
        QCOMPARE(counter->chip(QStringLiteral("nameChip"))->text(), QStringLiteral("Liam O'Brien"));
        QVERIFY(openMessageBoxes().isEmpty());
    }
};

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(MainWindowServiceTest)
#include "main_window_service_test.moc"
