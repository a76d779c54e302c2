// The Activity screen through its widgets, on a journal file in a temporary folder.

#include "api/api.h"
#include "failure/failure.h"
#include "journal/journal.h"
#include "journal/journal_thread.h"
#include "main_window/printed_receipts.h"
#include "platform/printing/cups_printing_system.h"
#include "printing/pdf_reader.h"
#include "screens/activity/activity_screen.h"
#include "services/day_slip.h"
#include "support/journal_entries.h"
#include "support/message_boxes.h"
#include "support/screen_host.h"
#include "support/task_runner.h"
#include "support/temporary_preferences.h"
#include "ui/warning_colour.h"

#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>
#include <sys/stat.h>

// Lets the outcomes travel in a QVariant, as the list column of unknownFlagged_data needs. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(ChangeOutcome)

namespace {

// The two capture queues of the printing tests. The first receives a raw receipt stream, read back
// with PrintedStream; the second receives a page, read back with PrintedPage.
const QString thermal = QStringLiteral("Bb_Thermal_Receipt");
const QString receiptDriver = QStringLiteral("Ii_Receipt_Driver");

// Local time, to agree with today, which is the local date as well.
QDateTime at(QDate day, int hour, int minute, int second = 0)
{
    return QDateTime(day, QTime(hour, minute, second), Qt::LocalTime);
}

// A change asked for at `time` for the customer `customerId`, whose account is named after it.
JournalEntry change(const QDateTime& time, const QString& customerId, const QString& name, qint64 points,
                    const QString& reason, ChangeOutcome outcome)
{
    return pointsChange({customerId, QStringLiteral("A-") + customerId, name}, points, reason, outcome, time);
}

// Dismisses boxes that a failed test left open, so that they do not count in the next test's
// openMessageBoxes.
void closeMessageBoxes()
{
    for (QMessageBox* box : openMessageBoxes())
        box->reject();
}

// Formats with the default locale in force at the call, so the expected text follows the locale
// the screen was given.
QString shortTime(const QDateTime& time)
{
    return QLocale().toString(time.time(), QLocale::ShortFormat);
}

} // namespace

// Runs the real screen against a real journal file. Tests record entries through their own
// Journal, then call open, which gives the screen a JournalThread on the same path; the two share
// the file, not the object. Entries go in before open, since the screen reads its day when it
// opens. After that the tests act through clicks and keys, and find widgets by object name.
class ActivityScreenTest : public QObject
{
    Q_OBJECT

private:
    // Optional, so that init can build a new folder for each test and cleanup can remove it at a
    // chosen moment.
    std::optional<QTemporaryDir> folder;
    std::optional<TemporaryPreferences> preferences;
    std::shared_ptr<Journal> journal;
    std::unique_ptr<ScreenHost> host;
    // Becomes null by itself when the screen is destroyed, which find checks for.
    QPointer<ActivityScreen> screen;
    // Taken once, so that seeded times and expected labels within a run use the same date.
    const QDate today = QDate::currentDate();

    // A day of every kind of change and outcome, returned newest first as the screen lists them.
    QList<qint64> seedToday()
    {
        // Prepending turns the order of recording round. The tests rely on the positions: 0
        // refused, 1 waiting, 2 unknown, 3 enrollment, 4 redemption, 5 addition.
        QList<qint64> ids;
        JournalEntry added = change(at(today, 9, 0), QStringLiteral("C1001"), QStringLiteral("Ada Park"), 25,
                                    QStringLiteral("Birthday bonus"), ChangeOutcome::Applied);
        added.balanceBefore = 1250;
        added.balanceAfter = 1275;
        ids.prepend(journal->record(added));
        JournalEntry redeemed =
            change(at(today, 10, 15), QStringLiteral("C1002"), QStringLiteral("Bo Chen"), -100,
                   QStringLiteral("Redeeming: Free coffee"), ChangeOutcome::Applied);
        redeemed.kind = ChangeKind::Redemption;
        redeemed.rewardTitle = QStringLiteral("Free coffee");
        redeemed.balanceBefore = 300;
        redeemed.balanceAfter = 200;
        ids.prepend(journal->record(redeemed));
        JournalEntry enrolled = change(at(today, 11, 30), QStringLiteral("C1004"),
                                       QStringLiteral("Dana Alvarez"), 0, {}, ChangeOutcome::Applied);
        enrolled.kind = ChangeKind::Enrollment;
        ids.prepend(journal->record(enrolled));
        JournalEntry lost = change(at(today, 12, 45), QStringLiteral("C1001"), QStringLiteral("Ada Park"),
                                   -40, QStringLiteral("Wrong scan"), ChangeOutcome::Unknown);
        // No balance afterwards is set, as the reply never came; the balance cell of this row is
        // expected empty.
        lost.balanceBefore = 1275;
        ids.prepend(journal->record(lost));
        ids.prepend(
            journal->record(change(at(today, 14, 0), QStringLiteral("C1005"), QStringLiteral("Emeka Obi"), 10,
                                   QStringLiteral("Survey"), ChangeOutcome::Waiting)));
        // Without a name, the row shows the bare identifier C1009 instead of a name with the
        // identifier in brackets.
        ids.prepend(journal->record(change(at(today, 15, 10), QStringLiteral("C1009"), QString(), 5,
                                           QStringLiteral("Try"), ChangeOutcome::Refused)));
        return ids;
    }

    void open()
    {
        // The thread gets the path and not the Journal object, so the screen sees what has really
        // been written to the file.
        screen = new ActivityScreen(std::make_shared<JournalThread>(journal->path()), API::create());
        host->open(screen);
        // Waits for the screen to be shown before waiting for its reading to end; the widgets hold
        // the day's figures after both.
        QTRY_COMPARE(host->navigator.currentScreen(), screen.data());
        read();
    }

    // The screen reads its day on the journal's thread.
    void read() const { QTRY_VERIFY(!screen->isReading()); }

    // Gives null when the screen is gone or has no such widget. label and the button checks
    // dereference the result directly, so they belong to the time while the screen is open.
    template <typename T>
    T* find(const char* name) const
    {
        return screen ? screen->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }

    QTableView* table() const { return find<QTableView>("activityTable"); }
    QPushButton* button(const char* name) const { return find<QPushButton>(name); }
    QString label(const char* name) const { return find<QLabel>(name)->text(); }

    // The rows as the cashier reads them: the cells of each row joined by " | ".
    QStringList rows() const
    {
        // Empty cells are joined too, so an expected row that ends in " | " has an empty last
        // cell, the balance.
        QStringList texts;
        const QAbstractItemModel* model = table()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column)
                cells.append(model->index(row, column).data().toString());
            texts.append(cells.join(QStringLiteral(" | ")));
        }
        return texts;
    }

    // Selects with a real click in the customer column, so that the screen reacts as it does for a
    // cashier. visualRect is in viewport coordinates, hence the click on viewport(). The final
    // check catches a click that missed, for example on a row scrolled out of sight.
    void selectRow(int row)
    {
        QTableView* view = table();
        const QRect cell = view->visualRect(view->model()->index(row, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(view->currentIndex().row(), row);
    }

    // The bar belongs to the window around the screen, so the search starts there. A hidden bar
    // counts as no message, which is what printDay waits on.
    QString messageBarText() const
    {
        const auto* bar = host->navigator.window()->findChild<QLabel*>(QStringLiteral("messageBar"));
        return bar && bar->isVisible() ? bar->text() : QString();
    }

    // The entries' ids, as the rows list them.
    QList<qint64> shownDayIds() const
    {
        // Asks the journal and not the table, whose model is read here by its texts. The position
        // of an id in this list serves as its row number, so both must keep the same order.
        QList<qint64> ids;
        for (const JournalEntry& entry : journal->day(screen->shownDay()))
            ids.append(entry.id);
        return ids;
    }

    void savePrinter(const QString& queue)
    {
        // Dereferenced without a check: callers first make sure that the capture queues exist and
        // skip the test otherwise.
        const std::optional<CaptureQueues> queues = CaptureQueues::fromEnvironment();
        runTask(API::create()->setSelectedPrinter(queues->address(queue), QStringLiteral("other")));
    }

    // Presses "Print day" and returns the message it ends with.
    QString printDay()
    {
        QTest::mouseClick(button("printDayButton"), Qt::LeftButton);
        // Expects no message to be showing yet, since an older one would end the wait at once.
        // After a minute without any, the empty text makes the caller's comparison fail.
        if (!QTest::qWaitFor([this] { return !messageBarText().isEmpty(); }, 60000))
            return {};
        return messageBarText();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The expected texts are written for this locale, for example 1,275 with a comma, so the
        // machine's own setting must not count.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        qRegisterMetaType<ReversalRequest>();
    }

    void init()
    {
        // The folder comes first because the journal file lies in it. The host opens its base
        // screen here, and open later puts the Activity screen on top.
        folder.emplace();
        preferences.emplace();
        journal = std::make_shared<Journal>(folder->filePath(QStringLiteral("journal.sqlite")));
        host = std::make_unique<ScreenHost>(QSize(1000, 700));
        host->openBase();
    }

    void cleanup()
    {
        // Takes things down from the outside in: boxes, then the host with its screen, then the
        // journal, and the folder last because it holds the file.
        closeMessageBoxes();
        // Restored here rather than in the test that changes it, because a failed comparison
        // returns from that test early.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        host.reset();
        journal.reset();
        // Removes a printing system that a slip test installed, so that it does not serve the
        // tests after it.
        PrintingSystem::install(nullptr);
        preferences.reset();
        folder.reset();
    }

    void todayFirstWithItsTotals()
    {
        seedToday();
        // An applied change of 300 points from the day before. It must show up neither in the rows
        // nor in the total of points added.
        journal->record(change(at(today.addDays(-1), 16, 0), QStringLiteral("C1001"),
                               QStringLiteral("Ada Park"), 300, QStringLiteral("Yesterday"),
                               ChangeOutcome::Applied));
        open();
        QCOMPARE(screen->shownDay(), today);
        QCOMPARE(label("dayLabel"),
                 QStringLiteral("Today, ") + QLocale().toString(today, QLocale::LongFormat));
        // Two cells differ from the stored entry: an enrollment shows no points instead of 0, and
        // a redemption shows its reward's title in place of the recorded reason. The balance
        // appears for the two entries that have one afterwards.
        QCOMPARE(
            rows(),
            QStringList({
                shortTime(at(today, 15, 10)) + " | C1009 | +5 | Try | Refused by the service | ",
                shortTime(at(today, 14, 0)) + " | Emeka Obi (C1005) | +10 | Survey | Waiting to be sent | ",
                shortTime(at(today, 12, 45)) +
                    " | Ada Park (C1001) | -40 | Wrong scan | Unknown: the reply was lost | ",
                shortTime(at(today, 11, 30)) + " | Dana Alvarez (C1004) |  | Enrolled | Applied | ",
                shortTime(at(today, 10, 15)) +
                    " | Bo Chen (C1002) | -100 | Reward: Free coffee | Applied | 200",
                shortTime(at(today, 9, 0)) + " | Ada Park (C1001) | +25 | Birthday bonus | Applied | 1,275",
            }));
        QCOMPARE(table()->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Outcome"));
        // Points count when they were applied. The refused +5 and the waiting +10 are left out of
        // the 25 added, and the unknown -40 is left out of the 100 removed; the latter two appear
        // in counts of their own.
        QCOMPARE(label("pointsAddedValue"), QStringLiteral("25"));
        QCOMPARE(label("pointsRemovedValue"), QStringLiteral("100"));
        QCOMPARE(label("rewardsRedeemedValue"), QStringLiteral("1"));
        QCOMPARE(label("customersEnrolledValue"), QStringLiteral("1"));
        QCOMPARE(label("unknownChangesValue"), QStringLiteral("1"));
        QCOMPARE(label("waitingChangesValue"), QStringLiteral("1"));
        // The label's text is a bare number, so its accessible name carries the caption as well.
        QCOMPARE(find<QLabel>("pointsAddedValue")->accessibleName(), QStringLiteral("Points added: 25"));
        // The newest change is selected and the list has the keyboard.
        QCOMPARE(table()->currentIndex().row(), 0);
        QTRY_VERIFY(table()->hasFocus());
    }

    void numbersInTheLocalesForm()
    {
        // Set before open, so that the screen builds its texts with it. German groups thousands
        // with a dot: 2500 becomes 2.500, and the balance 12500 becomes 12.500.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        JournalEntry entry = change(at(today, 9, 0), QStringLiteral("C1001"), QStringLiteral("Ada Park"),
                                    2500, QStringLiteral("Jubiläum"), ChangeOutcome::Applied);
        entry.balanceAfter = 12500;
        journal->record(entry);
        open();
        QCOMPARE(table()->model()->index(0, 2).data().toString(), QStringLiteral("+2.500"));
        QCOMPARE(table()->model()->index(0, 5).data().toString(), QStringLiteral("12.500"));
        QCOMPARE(label("pointsAddedValue"), QStringLiteral("2.500"));
    }

    void earlierDays()
    {
        // Entries lie one and six days back with nothing between, so that the steps have empty
        // days to pass over.
        const QDate yesterday = today.addDays(-1);
        const QDate lastWeek = today.addDays(-6);
        journal->record(change(at(yesterday, 16, 0), QStringLiteral("C1001"), QStringLiteral("Ada Park"), 300,
                               QStringLiteral("Yesterday"), ChangeOutcome::Applied));
        journal->record(change(at(lastWeek, 8, 0), QStringLiteral("C1002"), QStringLiteral("Bo Chen"), -20,
                               QStringLiteral("Last week"), ChangeOutcome::Applied));
        // An unknown change on a day with an applied one: it raises the unknown count and leaves
        // the points alone.
        journal->record(change(at(lastWeek, 9, 0), QStringLiteral("C1002"), QStringLiteral("Bo Chen"), 7,
                               QStringLiteral("Last week too"), ChangeOutcome::Unknown));
        open();
        // Nothing today: the list says so, and the keyboard can still reach the earlier days.
        QVERIFY(rows().isEmpty());
        QVERIFY(find<QLabel>("emptyNote")->isVisible());
        QCOMPARE(label("emptyNote"), QStringLiteral("No changes on this day."));
        // Today is the last day the screen goes to, so both ways forward are off.
        QVERIFY(!button("laterDayButton")->isEnabled());
        QVERIFY(!button("todayButton")->isEnabled());
        QVERIFY(button("earlierDayButton")->isEnabled());
        // An empty table is no use to the keyboard, so the focus starts on the button that leads
        // to the days with entries.
        QCOMPARE(screen->initialFocus(), button("earlierDayButton"));

        QTest::mouseClick(button("earlierDayButton"), Qt::LeftButton);
        read();
        QCOMPARE(screen->shownDay(), yesterday);
        // The plain date: the word Today stands before it on the current day alone.
        QCOMPARE(label("dayLabel"), QLocale().toString(yesterday, QLocale::LongFormat));
        QCOMPARE(rows().size(), 1);
        QVERIFY(rows().constFirst().contains(QStringLiteral("Yesterday")));
        QCOMPARE(label("pointsAddedValue"), QStringLiteral("300"));

        // The keyboard: Alt+Left goes further back, Alt+Right forward again, Alt+Home to today.
        QTest::keyClick(table(), Qt::Key_Left, Qt::AltModifier);
        read();
        // One step from yesterday lands six days back, not two: days without entries are passed
        // over.
        QCOMPARE(screen->shownDay(), lastWeek);
        QCOMPARE(rows().size(), 2);
        // The -20 is shown without its sign, and the unknown +7 of the same day is not set against
        // it.
        QCOMPARE(label("pointsRemovedValue"), QStringLiteral("20"));
        QCOMPARE(label("unknownChangesValue"), QStringLiteral("1"));
        // Nothing was recorded before this day, so there is no further step back.
        QVERIFY(!button("earlierDayButton")->isEnabled());
        QTest::keyClick(table(), Qt::Key_Right, Qt::AltModifier);
        read();
        // The way forward passes over the four empty days as well.
        QCOMPARE(screen->shownDay(), yesterday);
        QTest::keyClick(table(), Qt::Key_Home, Qt::AltModifier);
        read();
        // Today can be reached although it has no entries, unlike the empty days between.
        QCOMPARE(screen->shownDay(), today);
        QVERIFY(!button("todayButton")->isEnabled());
    }

    // Covers no warning, the singular and the plural. A refusal is a settled outcome and raises no
    // warning, while a pending change counts together with the unknown ones: one of each gives 2.
    void unknownFlagged_data()
    {
        QTest::addColumn<QList<ChangeOutcome>>("outcomes");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("warning");
        QTest::newRow("none") << QList<ChangeOutcome>{ChangeOutcome::Applied, ChangeOutcome::Refused} << "0"
                              << "";
        QTest::newRow("unknown")
            << QList<ChangeOutcome>{ChangeOutcome::Applied, ChangeOutcome::Unknown} << "1"
            << "1 change may or may not have been applied. Load its customer to find out.";
        QTest::newRow("pending and unknown")
            << QList<ChangeOutcome>{ChangeOutcome::Pending, ChangeOutcome::Unknown, ChangeOutcome::Applied}
            << "2"
            << "2 changes may or may not have been applied. Load each of these customers to find out.";
    }

    void unknownFlagged()
    {
        QFETCH(QList<ChangeOutcome>, outcomes);
        QFETCH(QString, count);
        QFETCH(QString, warning);
        // Gives each change a minute of its own, 9:00, 9:01 and so on, so that their order is
        // definite.
        int minute = 0;
        for (const ChangeOutcome outcome : outcomes)
            journal->record(change(at(today, 9, minute++), QStringLiteral("C1001"),
                                   QStringLiteral("Ada Park"), 5, QStringLiteral("Reason"), outcome));
        open();
        const auto* value = find<QLabel>("unknownChangesValue");
        const auto* banner = find<QLabel>("unknownWarning");
        QCOMPARE(value->text(), count);
        const bool flagged = !warning.isEmpty();
        QCOMPARE(banner->isVisible(), flagged);
        // Compares two truth values, so the colour is checked both ways: present when something is
        // unsettled, and absent when nothing is.
        QCOMPARE(value->palette().color(QPalette::WindowText) == warningColour(), flagged);
        QCOMPARE(value->font().bold(), flagged);
        // With nothing flagged, the banner is hidden and its text does not matter.
        if (!flagged)
            return;
        QCOMPARE(banner->text(), warning);
        QCOMPARE(banner->palette().color(QPalette::WindowText), warningColour());
        // The outcome of each such change is in the warning colour too.
        const QAbstractItemModel* model = table()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            // Worked out from the text on show: whatever is neither applied nor refused must be
            // coloured. In the last data row that makes two coloured cells and one plain. A cell
            // without a colour yields an invalid QColor, which differs from the warning colour.
            const bool unsettled =
                model->index(row, 4).data().toString() != QStringLiteral("Applied") &&
                model->index(row, 4).data().toString() != QStringLiteral("Refused by the service");
            QCOMPARE(model->index(row, 4).data(Qt::ForegroundRole).value<QColor>() == warningColour(),
                     unsettled);
        }
    }

    void reversal()
    {
        const QList<qint64> ids = seedToday();
        const qint64 refused = ids[0];
        const qint64 lost = ids[2];
        const qint64 enrolment = ids[3];
        const qint64 redemption = ids[4];
        const qint64 addition = ids[5];
        // The redemption was reversed already.
        JournalEntry reversal =
            change(at(today, 16, 0), QStringLiteral("C1002"), QStringLiteral("Bo Chen"), 100,
                   QStringLiteral("Reversal: Redeeming: Free coffee"), ChangeOutcome::Applied);
        // This link, not the wording of the reason, marks the redemption as reversed.
        reversal.reverses = redemption;
        journal->record(reversal);
        open();
        // The reversal at 16:00 adds a seventh row on top, so positions in ids no longer equal
        // rows: the refused change is ids[0] but stands in row 1. Rows are therefore looked up by
        // id.
        const QList<qint64> shown = shownDayIds();
        // Selects the change's row and reports whether the button is offered for it.
        const auto reversible = [&](qint64 id) {
            selectRow(int(shown.indexOf(id)));
            return button("reverseButton")->isEnabled();
        };
        // Each of these four fails for its own reason: it was refused, its outcome is unknown, it
        // is an enrollment without points, or it has been reversed already. The applied addition
        // is the one left that qualifies.
        QVERIFY(!reversible(refused));
        QVERIFY(!reversible(lost));
        QVERIFY(!reversible(enrolment));
        QVERIFY(!reversible(redemption));
        QVERIFY(table()->model()->index(int(shown.indexOf(redemption)), 4).data().toString() ==
                QStringLiteral("Applied, reversed since"));
        QVERIFY(reversible(addition));

        // Enter on a change that cannot be reversed does nothing; on one that can, it closes the screen
        // asking for the reversal.
        selectRow(int(shown.indexOf(lost)));
        QTest::keyClick(table(), Qt::Key_Return);
        QVERIFY(!host->closed());
        selectRow(int(shown.indexOf(addition)));
        QTest::keyClick(table(), Qt::Key_Return);
        QTRY_VERIFY(host->closed());
        // The host must have a result before it is read, as the next line dereferences it.
        QVERIFY(host->result());
        QCOMPARE(host->result()->value<ReversalRequest>().entryId, addition);
    }

    void reverseButton()
    {
        const QList<qint64> ids = seedToday();
        open();
        // The redemption, which reversal finds blocked, can be reversed here because no entry
        // refers back to it.
        selectRow(int(shownDayIds().indexOf(ids[4])));
        QTest::mouseClick(button("reverseButton"), Qt::LeftButton);
        QTRY_VERIFY(host->closed());
        // The screen records no reversal itself; it closes with the entry's id as its result.
        QCOMPARE(host->result()->value<ReversalRequest>().entryId, ids[4]);
    }

    // Both answers to the question, so that keeping the change is checked as closely as cancelling
    // it.
    void cancelWaiting_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("cancelled") << true;
        QTest::newRow("kept") << false;
    }

    void cancelWaiting()
    {
        QFETCH(bool, confirm);
        const QList<qint64> ids = seedToday();
        const qint64 waiting = ids[1];
        open();
        // The newest row is the refused change, which is not waiting and so offers nothing to
        // cancel.
        selectRow(0);
        QVERIFY(!button("cancelWaitingButton")->isEnabled());
        selectRow(int(shownDayIds().indexOf(waiting)));
        QVERIFY(button("cancelWaitingButton")->isEnabled());
        // Delete does the same as the button. The key press returns while the question is still
        // open, which lets the test find the box and answer it.
        QTest::keyClick(table(), Qt::Key_Delete);
        QTRY_COMPARE(openMessageBoxes().size(), 1);
        QMessageBox* box = openMessageBoxes().constFirst();
        QCOMPARE(box->text(),
                 QStringLiteral("Cancel the change of +10 points for Emeka Obi (C1005)? It will not "
                                "be sent to the rewards service."));
        // The buttons are found by object name, so their captions can change without touching the
        // test.
        QTest::mouseClick(box->findChild<QPushButton*>(confirm ? QStringLiteral("confirmCancelButton")
                                                               : QStringLiteral("keepChangeButton")),
                          Qt::LeftButton);
        QTRY_VERIFY(openMessageBoxes().isEmpty());
        // Looks at the journal itself, so that a change of display alone would not pass. It
        // retries because the write may still be under way when the box closes.
        QTRY_COMPARE(journal->entry(waiting)->outcome,
                     confirm ? ChangeOutcome::Cancelled : ChangeOutcome::Waiting);
        const int row = int(shownDayIds().indexOf(waiting));
        QTRY_COMPARE(table()->model()->index(row, 4).data().toString(),
                     confirm ? QStringLiteral("Cancelled before it was sent")
                             : QStringLiteral("Waiting to be sent"));
        // Refreshing the list must not move the selection off the row the cashier was working on.
        QCOMPARE(table()->currentIndex().row(), row);
        // A cancelled change leaves the waiting count, 1 to 0, and cannot be cancelled a second
        // time; a kept one leaves both as they were.
        QCOMPARE(label("waitingChangesValue"), confirm ? QStringLiteral("0") : QStringLiteral("1"));
        QCOMPARE(button("cancelWaitingButton")->isEnabled(), !confirm);
        if (confirm)
            QCOMPARE(messageBarText(), QStringLiteral("Change cancelled: it will not be sent."));
    }

    void csvExport()
    {
        // Holds what CSV has to quote: a comma, double quotes and a line break, along with letters
        // outside ASCII. The 7 seconds show that the file gives times to the second, unlike the
        // table.
        JournalEntry accents =
            change(at(today, 9, 5, 7), QStringLiteral("C1001"), QStringLiteral("Zoë \"Zed\" Ångström"), 25,
                   QStringLiteral("Bonus, with \"quotes\"\nand a second line"), ChangeOutcome::Applied);
        accents.balanceBefore = 1250;
        accents.balanceAfter = 1275;
        journal->record(accents);
        // This entry and the two after it begin a text with =, -, @ or +, which a spreadsheet
        // would take for a formula.
        JournalEntry formula =
            change(at(today, 10, 0), QStringLiteral("C1002"), QStringLiteral("=HYPERLINK(\"http://x\")"), -40,
                   QStringLiteral("-5 off"), ChangeOutcome::Refused);
        formula.balanceBefore = 100;
        journal->record(formula);
        JournalEntry redemption =
            change(at(today, 11, 0), QStringLiteral("C1003"), QStringLiteral("@risk"), -100,
                   QStringLiteral("Redeeming: Café crème"), ChangeOutcome::Applied);
        redemption.kind = ChangeKind::Redemption;
        redemption.rewardTitle = QStringLiteral("Café crème");
        redemption.balanceBefore = 300;
        redemption.balanceAfter = 200;
        journal->record(redemption);
        JournalEntry enrolment = change(at(today, 12, 0), QStringLiteral("C1004"), QStringLiteral("+plus"), 0,
                                        {}, ChangeOutcome::Applied);
        enrolment.kind = ChangeKind::Enrollment;
        journal->record(enrolment);
        open();

        const QString path = folder->filePath(QStringLiteral("day.csv"));
        // Called directly with a path, so no file dialog takes part.
        screen->exportCsv(path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString date = today.toString(Qt::ISODate);
        // The file starts with the UTF-8 byte order mark and ends each record with CR LF, newest
        // change first. A text that begins like a formula gets an apostrophe in front, so -5 off
        // becomes '-5 off, while the number -40 stays bare. Quotes inside a quoted field are
        // doubled, and the line break in the reason stays a plain LF. Numbers have no grouping:
        // 1250, not 1,250.
        const QByteArray expected =
            QByteArrayLiteral("\xEF\xBB\xBF") +
            (QStringLiteral("Date,Time,Customer,Customer ID,Kind,Points,Reason,Reward,Outcome,Balance before,"
                            "Balance after\r\n") +
             date + QStringLiteral(",12:00:00,'+plus,C1004,Enrollment,,,,Applied,,\r\n") + date +
             QStringLiteral(
                 ",11:00:00,'@risk,C1003,Redemption,-100,Redeeming: Café crème,Café crème,Applied,300,"
                 "200\r\n") +
             date +
             QStringLiteral(
                 ",10:00:00,\"'=HYPERLINK(\"\"http://x\"\")\",C1002,Adjustment,-40,'-5 off,,Refused by "
                 "the service,100,\r\n") +
             date +
             QStringLiteral(",09:05:07,\"Zoë \"\"Zed\"\" Ångström\",C1001,Adjustment,25,\"Bonus, with "
                            "\"\"quotes\"\"\nand a second line\",,Applied,1250,1275\r\n"))
                .toUtf8();
        QCOMPARE(file.readAll(), expected);
    }

    // Readable by the user alone, also in place of a file that others could read (the suites run as
    // root, for whom access tells nothing: the mode bits do).
    void csvExportIsTheUsersAlone_data()
    {
        QTest::addColumn<bool>("replacing");
        QTest::newRow("a new file") << false;
        QTest::newRow("in place of an open file") << true;
    }

    void csvExportIsTheUsersAlone()
    {
        QFETCH(bool, replacing);
        journal->record(change(at(today, 9, 0), QStringLiteral("C1001"), QStringLiteral("Ada Park"), 25,
                               QStringLiteral("Bonus"), ChangeOutcome::Applied));
        open();
        const QString path = folder->filePath(QStringLiteral("day.csv"));
        const QByteArray name = QFile::encodeName(path);
        // Prepares the harder case, a file at the same path whose mode is open to others. chmod
        // sets it explicitly, because the mode of a new file depends on the umask.
        if (replacing) {
            QFile earlier(path);
            QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("earlier\r\n") > 0);
            earlier.close();
            QVERIFY(::chmod(name.constData(), 0644) == 0);
        }
        screen->exportCsv(path);
        struct stat info = {};
        QVERIFY(::stat(name.constData(), &info) == 0);
        // The mask drops the file type bits and keeps the permissions with the special bits, so
        // 0600 must match exactly.
        QCOMPARE(info.st_mode & 07777, mode_t(0600));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Shows that the new content was written, not merely that the earlier file's mode was
        // changed.
        QVERIFY(file.readAll().contains("Ada Park"));
    }

    void csvExportFails()
    {
        open();
        // The parent folder does not exist, which makes the export fail even for root; a folder
        // without write permission would not.
        const QString path = folder->filePath(QStringLiteral("missing/day.csv"));
        QVERIFY_THROWS_EXCEPTION(StorageError, screen->exportCsv(path));
        QVERIFY(!QFile::exists(path));
    }

    void slipOnTheRawReceiptQueue()
    {
        const std::optional<CaptureQueues> queues = CaptureQueues::fromEnvironment();
        if (!queues)
            QSKIP("needs the test environment's CUPS scheduler (scripts/with-test-env)");
        // Installed before the printer is saved and the screen opened, so that both work with the
        // real CUPS system.
        PrintingSystem::install(std::make_shared<CupsPrintingSystem>());
        savePrinter(thermal);
        seedToday();
        open();
        // The queue may hold jobs from earlier tests, so the test compares counts and reads the
        // last job.
        const QList<int> before = queues->jobs(thermal);
        QCOMPARE(printDay(), QStringLiteral("Day slip printed."));
        const QList<int> after = queues->jobs(thermal);
        QCOMPARE(after.size(), before.size() + 1);
        QCOMPARE(queues->title(thermal, after.last()), QStringLiteral("Day slip"));
        const QByteArray received = queues->content(thermal, after.last());
        // The ESC/POS commands ESC @, which resets the printer, and ESC t 16, which selects its
        // character table. They must come before any text, or settings left by an earlier job
        // would apply to it.
        QVERIFY(received.startsWith(QByteArray::fromHex("1b40 1b7410")));
        const QStringList lines = PrintedStream::read(received).lines;
        // One line of the slip, 48 characters wide, with the value flush right: "Points added"
        // takes 12 and "25" takes 2, which leaves 34 blanks.
        const auto figure = [](const QString& label, const QString& value) {
            return label + QString(48 - label.size() - value.size(), u' ') + value;
        };
        // The same totals as on the screen for seedToday. "Changes: 6" counts the entries of every
        // outcome, also those that add nothing to the points.
        for (const QString& expected :
             {QStringLiteral("Day slip"), QLocale().toString(today, QLocale::LongFormat),
              figure(QStringLiteral("Points added"), QStringLiteral("25")),
              figure(QStringLiteral("Points removed"), QStringLiteral("100")),
              figure(QStringLiteral("Rewards redeemed"), QStringLiteral("1")),
              figure(QStringLiteral("Customers enrolled"), QStringLiteral("1")),
              figure(QStringLiteral("Changes still unknown"), QStringLiteral("1")),
              figure(QStringLiteral("Waiting to be sent"), QStringLiteral("1")), QStringLiteral("Changes: 6"),
              shortTime(at(today, 9, 0)) + QStringLiteral("  Ada Park (C1001)"),
              QStringLiteral("  +25  Birthday bonus"), QStringLiteral("  Applied; balance after: 1,275")})
            QVERIFY2(lines.contains(expected),
                     qPrintable(expected + QStringLiteral(" not in:\n") + lines.join(u'\n')));
        QVERIFY(!button("printDayButton")->isHidden());
        // The button must be free again after printing, for a second copy.
        QVERIFY(button("printDayButton")->isEnabled());
    }

    void slipOnADriverQueue()
    {
        const std::optional<CaptureQueues> queues = CaptureQueues::fromEnvironment();
        if (!queues)
            QSKIP("needs the test environment's CUPS scheduler (scripts/with-test-env)");
        PrintingSystem::install(std::make_shared<CupsPrintingSystem>());
        // Both printing tests save the printer as the same kind, "other", so the form of the slip
        // does not come from that setting.
        savePrinter(receiptDriver);
        seedToday();
        open();
        const QList<int> before = queues->jobs(receiptDriver);
        QCOMPARE(printDay(), QStringLiteral("Day slip printed."));
        const QList<int> after = queues->jobs(receiptDriver);
        QCOMPARE(after.size(), before.size() + 1);
        QCOMPARE(queues->title(receiptDriver, after.last()), QStringLiteral("Day slip"));
        // The job arrives as a page and not as printer commands, so its text is read from the
        // page. Here the figures are expected as caption, colon and value instead of a padded line
        // of 48 characters.
        const QStringList lines = PrintedPage::read(queues->content(receiptDriver, after.last())).lines;
        for (const QString& expected :
             {QStringLiteral("Day slip"), QLocale().toString(today, QLocale::LongFormat),
              QStringLiteral("Points added: 25"), QStringLiteral("Points removed: 100"),
              QStringLiteral("Rewards redeemed: 1"), QStringLiteral("Customers enrolled: 1"),
              QStringLiteral("Changes still unknown: 1"), QStringLiteral("Waiting to be sent: 1"),
              QStringLiteral("Changes: 6"),
              // The text as poppler reads it back: one blank for two.
              QStringLiteral("+25 Birthday bonus"), QStringLiteral("Applied; balance after: 1,275")})
            QVERIFY2(lines.contains(expected),
                     qPrintable(expected + QStringLiteral(" not in:\n") + lines.join(u'\n')));
    }

    void slipForAReceiptPrinterInItsOwnLetters()
    {
        // Built by hand and passed straight to the form, so this test needs neither the screen nor
        // a printer.
        DaySlip slip;
        slip.title = QStringLiteral("Day slip");
        // The customer's name holds letters that need an image, while the reason holds a line
        // break, a dash and curly quotes, which do have plain forms.
        slip.changes.append({QStringLiteral("9:00 AM"), QStringLiteral("Łucja Őry 李 (C7)"),
                             QStringLiteral("+5"), QStringLiteral("Café\nline – “quoted”"),
                             QStringLiteral("Applied")});
        const QByteArray stream = DaySlipForms::escPos(slip);
        const QStringList lines = PrintedStream::read(stream).lines;
        // Letters without a plain form (Ł, 李) put the line on paper as an image, not as question marks.
        QVERIFY2(!lines.join(u'|').contains(QStringLiteral("ucja")), qPrintable(lines.join(u'|')));
        // The start of GS v 0, the ESC/POS command for a raster image, with mode 0.
        // QByteArrayLiteral keeps the final zero byte; as an ordinary C string the pattern would
        // end before it.
        QVERIFY(stream.contains(QByteArrayLiteral("\x1d\x76\x30\x00")));
        // The line break became a blank, and the dash and quotes their ASCII forms, so this line
        // stays text. The choice between text and image is made per line, not for the whole slip.
        QVERIFY2(lines.contains(QStringLiteral("  +5  Café line - \"quoted\"")),
                 qPrintable(lines.join(u'|')));
    }

    void slipOverSeveralPages()
    {
        DaySlip slip;
        slip.title = QStringLiteral("Day slip");
        slip.printedAt = QStringLiteral("Printed at the end");
        // Far more changes than one page of 180 mm can hold, so that the page break is certain to
        // be used.
        for (int n = 0; n < 120; ++n)
            slip.changes.append({QStringLiteral("9:00 AM"), QStringLiteral("Customer %1").arg(n),
                                 QStringLiteral("+5"), QStringLiteral("Reason"), QStringLiteral("Applied")});
        const PdfReader reader(DaySlipForms::pdf(slip));
        QVERIFY(reader.pageCount() > 1);
        // Each page as narrow as the enrollment receipt's, 70 x 180 mm.
        QVERIFY(qAbs(reader.pageSize().width() - 70 * 72 / 25.4) < 0.01);
        // PDF sizes are in points, 72 to the inch of 25.4 mm: 70 mm is about 198.43 points and 180
        // mm about 510.24. The small tolerance allows for rounding in the file.
        QVERIFY(qAbs(reader.pageSize().height() - 180 * 72 / 25.4) < 0.01);
        QCOMPARE(reader.lineTexts().constFirst(), QStringLiteral("Day slip"));
    }

    void slipWithoutAPrinter()
    {
        CupsPrintingSystem::Options unreachable;
        // A socket path in the test's own folder where nothing listens. The result is thus the
        // same on a machine with a running scheduler, and the test needs no skip.
        unreachable.server = folder->filePath(QStringLiteral("no-scheduler/cups.sock"));
        // Keeps the attempt well inside the minute that printDay waits.
        unreachable.requestTimeout = std::chrono::seconds(2);
        PrintingSystem::install(std::make_shared<CupsPrintingSystem>(unreachable));
        seedToday();
        open();
        QCOMPARE(printDay(), QStringLiteral("Couldn't print the day slip: no printer was found."));
        // A failed attempt must leave the button usable, so that the cashier can try again.
        QVERIFY(button("printDayButton")->isEnabled());
    }
};

// Supplies a main function with a QApplication and runs the private slots as tests, with init and
// cleanup around each. The moc file is included below because the class with Q_OBJECT is defined
// in this source file and not in a header.
QTEST_MAIN(ActivityScreenTest)
#include "activity_screen_test.moc"
