// The Activity screen opened from the main window's side menu, and a reversal from it, against the local
// rewards service.

#include "journal/journal.h"
#include "main_window/counter_window.h"
#include "screens/activity/activity_screen.h"
#include "screens/main_window/main_window.h"
#include "support/journal_entries.h"
#include "support/local_service.h"
#include "ui/info_chip.h"
#include "ui/screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <optional>

// Each test gets a data folder, a local service and a window of its own. Earlier changes are
// written straight to the journal through record(), without the service, so the balance stays at
// 1250 while the list gains a row. The helpers build on each other: showCustomer() comes before
// record(), and openActivity() before select().
class MainWindowActivityTest : public QObject
{
    Q_OBJECT

private:
    std::optional<QTemporaryDir> dataFolder;
    std::unique_ptr<LocalService> sandbox;
    std::unique_ptr<CounterWindow> counter;

    // A change made earlier today, written to the journal the window keeps.
    qint64 record(qint64 points, const QString& reason, std::optional<qint64> reverses = std::nullopt)
    {
        // The account comes from the customer on screen while the id and name are fixed, so C1001
        // must be shown first; the dereference needs that customer to have an account.
        const AccountHolder adaPark{QStringLiteral("C1001"), *counter->window()->customer().accountid(),
                                    QStringLiteral("Ada Park")};
        JournalEntry entry = pointsChange(adaPark, points, reason);
        entry.reverses = reverses;
        // The returned id is what select() looks for and what a later entry can name in reverses.
        return Journal(Journal::defaultPath()).record(entry);
    }

    void showCustomer(const QString& customerId, const QString& name)
    {
        counter->typeAndSearch(customerId);
        // The service answers the search after the key press returns, so the chip is looked up and
        // compared again until the name arrives or 15 seconds pass.
        QTRY_COMPARE_WITH_TIMEOUT(counter->chip(QStringLiteral("nameChip"))->text(), name, 15000);
    }

    void openActivity()
    {
        QTest::mouseClick(counter->find<QToolButton>(QStringLiteral("menuButton")), Qt::LeftButton);
        QPushButton* entry = counter->button(QStringLiteral("activityEntry"));
        QVERIFY(entry->isVisible());
        QCOMPARE(entry->text(), QStringLiteral("Activity"));
        QTest::mouseClick(entry, Qt::LeftButton);
        QTRY_COMPARE(counter->currentScreenName(), QStringLiteral("activityScreen"));
        // Two screens: the main window stays in the navigator under the Activity screen.
        QCOMPARE(counter->navigator().depth(), 2);
        // The screen reads its day on the journal's thread.
        const auto* screen = counter->find<ActivityScreen>(QStringLiteral("activityScreen"));
        QVERIFY(screen);
        QTRY_VERIFY(!screen->isReading());
    }

    QTableView* table() const { return counter->find<QTableView>(QStringLiteral("activityTable")); }

    // Selects the change `id` in the list, as the cashier does with the arrow keys.
    void select(qint64 id)
    {
        const std::vector<JournalEntry> day = Journal(Journal::defaultPath()).day(QDate::currentDate());
        int row = 0;
        // The table is taken to list the day in the order of Journal::day(). If the id is absent,
        // row ends equal to the size and the check below fails.
        while (std::size_t(row) < day.size() && day[std::size_t(row)].id != id)
            ++row;
        QVERIFY(std::size_t(row) < day.size());
        table()->setFocus();
        // Ctrl+Home puts the current row at 0 whatever was selected before, so the index found
        // above is also the number of Down presses: index 1 needs one.
        QTest::keyClick(table(), Qt::Key_Home, Qt::ControlModifier);
        for (int step = 0; step < row; ++step)
            QTest::keyClick(table(), Qt::Key_Down);
        QCOMPARE(table()->currentIndex().row(), row);
    }

private Q_SLOTS:
    void init()
    {
        // The journal lives in the user's data folder: a folder of this test's own.
        dataFolder.emplace();
        // Set before the window opens, because Journal::defaultPath() must lead to this folder for
        // the window and the helpers alike.
        qputenv("XDG_DATA_HOME", dataFolder->path().toLocal8Bit());
        sandbox = std::make_unique<LocalService>();
        counter = std::make_unique<CounterWindow>();
        counter->open();
        QVERIFY(counter->window()->journal());
    }

    void cleanup()
    {
        // The window goes first, while the service it talks to and the folder holding its journal
        // still exist.
        counter.reset();
        sandbox.reset();
        dataFolder.reset();
    }

    void openedFromTheSideMenu()
    {
        openActivity();
        // The new data folder holds no changes yet, so the day is empty and the note takes the
        // place of rows.
        QVERIFY(counter->find<QLabel>(QStringLiteral("emptyNote"))->isVisible());
        // Escape leaves it as the back control does, with nothing changed.
        QTest::keyClick(counter->find<QWidget>(QStringLiteral("activityScreen")), Qt::Key_Escape);
        QTRY_COMPARE(counter->navigator().depth(), 1);
        QCOMPARE(counter->currentScreenName(), QStringLiteral("mainWindow"));
    }

    // Each row gives the recorded change, then the direction, the unsigned amount and the final
    // balance expected of its reversal. From 1250, reversing +25 leaves 1225 and reversing -40
    // leaves 1290.
    void reversal_data()
    {
        QTest::addColumn<qint64>("points");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("balance");
        QTest::newRow("an addition") << qint64(25) << "Remove"
                                     << "25"
                                     << "1225";
        QTest::newRow("a removal") << qint64(-40) << "Add"
                                   << "40"
                                   << "1290";
    }

    void reversal()
    {
        QFETCH(qint64, points);
        QFETCH(QString, direction);
        QFETCH(QString, amount);
        QFETCH(QString, balance);
        // Another customer is on screen when the cashier looks back at the day.
        showCustomer(QStringLiteral("C1001"), QStringLiteral("Ada Park"));
        const qint64 original = record(points, QStringLiteral("Birthday bonus"));
        showCustomer(QStringLiteral("C1004"), QStringLiteral("Dana Alvarez"));
        openActivity();
        select(original);
        QPushButton* reverse = counter->button(QStringLiteral("reverseButton"));
        QVERIFY(reverse->isEnabled());
        QTest::mouseClick(reverse, Qt::LeftButton);

        QTRY_COMPARE_WITH_TIMEOUT(counter->currentScreenName(), QStringLiteral("adjustPointsScreen"), 15000);
        // The fields are looked up below this screen, not in the whole window, so a widget of the
        // same name elsewhere cannot match.
        auto* adjust = counter->navigator().currentScreen();
        QCOMPARE(adjust->findChild<QLabel*>(QStringLiteral("customerName"))->text(),
                 QStringLiteral("Ada Park"));
        QCOMPARE(adjust->findChild<QLabel*>(QStringLiteral("currentPoints"))->text(), QStringLiteral("1250"));
        QCOMPARE(adjust->findChild<QPushButton*>(QStringLiteral("directionLabel"))->text(), direction);
        QCOMPARE(adjust->findChild<QLineEdit*>(QStringLiteral("pointsField"))->text(), amount);
        QCOMPARE(adjust->findChild<QLineEdit*>(QStringLiteral("reasonField"))->text(),
                 QStringLiteral("Reversal: Birthday bonus"));
        // Under it, the main window shows the customer of the change.
        QCOMPARE(counter->window()->customer().customerid(), std::optional<QString>(QStringLiteral("C1001")));
        QCOMPARE(counter->searchField()->text(), QStringLiteral("C1001"));

        // The cashier confirms it like any change.
        QPushButton* ok = adjust->findChild<QPushButton*>(QStringLiteral("okButton"));
        QVERIFY(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
        // A depth of 1 leaves just the main window, so neither the adjustment screen nor Activity
        // remains.
        QTRY_COMPARE_WITH_TIMEOUT(counter->navigator().depth(), 1, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(counter->pointsDisplay()->text(), balance, 15000);
        QVERIFY(openMessageBoxes().isEmpty());
        // The journal links the two, and the change cannot be reversed a second time.
        const Journal journal(Journal::defaultPath());
        // The links run both ways: the original names its reversal in reversedBy, and that entry
        // names the original in reverses. For points of -40 the reversal is stored as 40.
        const std::optional<qint64> reversal = journal.entry(original)->reversedBy;
        QVERIFY(reversal);
        QCOMPARE(journal.entry(*reversal)->reverses, std::optional<qint64>(original));
        QCOMPARE(journal.entry(*reversal)->points, -points);
        QCOMPARE(journal.entry(*reversal)->reason, QStringLiteral("Reversal: Birthday bonus"));
        QVERIFY(!journal.canReverse(original));
    }

    // Both entries are recorded without a press of the button, so the list opens with a linked
    // pair. The original is closed to reversal, while the reversal counts as a change like others
    // and can itself be reversed.
    void aReversedChangeCannotBeReversedAgain()
    {
        showCustomer(QStringLiteral("C1001"), QStringLiteral("Ada Park"));
        const qint64 original = record(25, QStringLiteral("Birthday bonus"));
        const qint64 reversal = record(-25, QStringLiteral("Reversal: Birthday bonus"), original);
        openActivity();
        select(original);
        QVERIFY(!counter->button(QStringLiteral("reverseButton"))->isEnabled());
        // Enter on it does nothing either.
        QTest::keyClick(table(), Qt::Key_Return);
        QCOMPARE(counter->currentScreenName(), QStringLiteral("activityScreen"));
        select(reversal);
        QVERIFY(counter->button(QStringLiteral("reverseButton"))->isEnabled());
    }
};

QTEST_MAIN(MainWindowActivityTest)
#include "main_window_activity_test.moc"
