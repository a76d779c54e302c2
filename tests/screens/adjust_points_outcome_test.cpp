// What the Adjust points screen does when it cannot simply know whether a change was applied: it reads
// the account back after a lost reply, lets a change of unknown outcome go again only through "Send
// again anyway", offers to keep an addition that was not sent, and records every change in the journal.

#include "journal/journal.h"
#include "journal/journal_thread.h"
#include "models/customer/customer.h"
#include "screens/adjust_points/adjust_points_screen.h"
#include "support/message_boxes.h"
#include "support/paired_workstation.h"
#include "support/screen_host.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// The QList<Reply> column of lostReply_data() needs Reply to be known to Qt's meta-type system.
Q_DECLARE_METATYPE(Reply)

namespace {

const QByteArray accepted = R"({"data":{}})";

// The balance of 40 is the starting point for the sums in the tests: adding the default 10 should
// give 50, and removing 15 should give 25.
Customer ada()
{
    return Customer::fromJson(Json::parse(R"({"customerid":"C1","accountid":"A1","firstname":"Ada",
                                              "lastname":"Lovelace","points":"40"})"),
                              false);
}

Reply balanceOf(int points)
{
    // balanceOf(50) has the body {"data":{"points":50}} and is meant for the balance request, not
    // for the adjustment.
    return Reply::json(200, QByteArray(R"({"data":{"points":)") + QByteArray::number(points) + "}}")
        .to("/v1/customerpoints/");
}

// The text of the box that opens next, which is then closed with its OK button.
QString takeBox()
{
    // When no box opens within 20 seconds the result is an empty text, so the caller's check fails
    // instead of a null box being used.
    if (!QTest::qWaitFor([] { return shownMessageBox() != nullptr; }, 20000))
        return {};
    QMessageBox* box = shownMessageBox();
    // The text is copied before the click, because the box need not outlive being closed.
    const QString text = box->text();
    box->findChild<QPushButton*>(QStringLiteral("errorBoxOkButton"))->click();
    return text;
}

} // namespace

// Each test queues the server's replies first, then opens the screen, clicks, and checks three
// things: what the user sees, what reached the server and what the journal holds. The screen is
// given only the journal's path, so the test reads the entries through its own Journal on the same
// file.
class AdjustPointsOutcomeTest final : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<PairedWorkstation> workstation;
    std::unique_ptr<ScreenHost> host;
    std::shared_ptr<Journal> journal;

    ScriptedServer& server() { return workstation->server; }

    // `direction` is 1 to add and -1 to remove, while `points` is the unsigned text of the field.
    // The 40 passed here matches the balance in ada(). After journal.reset() the screen gets a
    // null journal thread.
    void open(int direction, const QString& points = QStringLiteral("10"))
    {
        host->open(
            new AdjustPointsScreen(ada(), QStringLiteral("Gift"), points, 40, direction, std::nullopt, {},
                                   journal ? std::make_shared<JournalThread>(journal->path()) : nullptr));
    }

    QPushButton* ok() { return host->control<QPushButton>("okButton"); }
    QPushButton* sendAnyway() { return host->control<QPushButton>("sendAnywayButton"); }

    // Dereferences the journal, so it can't be used once a test has reset it.
    std::vector<JournalEntry> entries() { return journal->day(QDate::currentDate()); }

    // Counts by path because balance reads reach the same server: a lost reply followed by one
    // read-back is two requests but one adjustment.
    int adjustRequests()
    {
        int count = 0;
        for (const RecordedRequest& request : server().requests())
            count += request.path().startsWith("/v1/adjustpoints/") ? 1 : 0;
        return count;
    }

private Q_SLOTS:
    void init()
    {
        // The folder comes first because the journal file lies in it. The previous test's folder
        // is deleted by this assignment, after cleanup() has let go of its journal.
        folder = std::make_unique<QTemporaryDir>();
        journal = std::make_shared<Journal>(folder->filePath(QStringLiteral("journal.sqlite")));
        workstation = std::make_unique<PairedWorkstation>();
        host = std::make_unique<ScreenHost>();
    }

    void cleanup()
    {
        // The screen goes before the server it talks to and before the test's journal.
        host.reset();
        workstation.reset();
        journal.reset();
        // notSent() sets this variable to a port where nothing listens; left in place, it would
        // carry over into the next test.
        qunsetenv("TALLYGROVE_SERVICE_URL");
        // A failed check leaves its test at once, perhaps with a box still open, which the next
        // takeBox() would mistake for its own.
        while (QMessageBox* box = shownMessageBox())
            box->close();
    }

    // The service answered: the journal holds the change as applied, with the balances around it.
    void appliedIsRecorded()
    {
        server().enqueue(Reply::json(200, accepted));
        open(-1, QStringLiteral("15"));
        QTest::mouseClick(ok(), Qt::LeftButton);
        QTRY_VERIFY(host->closed());
        const std::vector<JournalEntry> recorded = entries();
        QCOMPARE(recorded.size(), size_t(1));
        QCOMPARE(recorded[0].outcome, ChangeOutcome::Applied);
        QCOMPARE(recorded[0].kind, ChangeKind::Adjustment);
        QCOMPARE(recorded[0].customerId, QStringLiteral("C1"));
        QCOMPARE(recorded[0].accountId, QStringLiteral("A1"));
        // The journal keeps the sign of the change: "15" with direction -1 is -15, and 40 - 15
        // gives the 25 checked below.
        QCOMPARE(recorded[0].points, -15);
        QCOMPARE(recorded[0].reason, QStringLiteral("Gift"));
        QCOMPARE(recorded[0].balanceBefore, std::optional<qint64>(40));
        QCOMPARE(recorded[0].balanceAfter, std::optional<qint64>(25));
    }

    void lostReply_data()
    {
        // `readBack` holds the replies queued after the lost one, in order. An empty `message`
        // means that the screen closes without a box. Outcomes travel as int, so the enum itself
        // needs no meta-type.
        QTest::addColumn<QList<Reply>>("readBack");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("outcome");
        // Adding 10 to 40 should give 50, so reading 50 shows that the change arrived although its
        // reply was lost.
        QTest::newRow("applied") << QList<Reply>{balanceOf(50)} << QString()
                                 << int(ChangeOutcome::AppliedAfterReadBack);
        // 40 is the balance before the change. Two replies are queued because this outcome is
        // expected only after a second read gives 40 as well.
        QTest::newRow("not applied, also read again")
            << QList<Reply>{balanceOf(40), balanceOf(40)}
            << "The change was not applied: the balance is still 40. You can send it again."
            << int(ChangeOutcome::NotAppliedAfterReadBack);
        // 57 is neither 40 nor 50, so the balance can't tell whether the 10 points are part of it.
        QTest::newRow("moved by something else")
            << QList<Reply>{balanceOf(57)}
            << "The rewards service may have applied the change. The balance now reads 57, which is neither "
               "the balance before the change nor the balance after it. Check the customer's account before "
               "you send it again with \"Send again anyway\"."
            << int(ChangeOutcome::Unknown);
        // The status is 200 but the body carries an error, which has to count as a failed read and
        // not as a balance.
        QTest::newRow("read-back fails")
            << QList<Reply>{Reply::json(200, R"({"error":{"errortext":"Busy"}})").to("/v1/customerpoints/")}
            << "The rewards service may have applied the change. The balance could not be read back: "
               "Exception: Busy. Check the customer's account before you send it again with \"Send again "
               "anyway\"."
            << int(ChangeOutcome::Unknown);
    }

    void lostReply()
    {
        QFETCH(QList<Reply>, readBack);
        QFETCH(QString, message);
        QFETCH(int, outcome);
        // The first request is the adjustment, so it is the one that loses its reply; the
        // read-backs then get the replies queued after it.
        server().enqueue(Reply::closeConnection());
        for (const Reply& reply : readBack)
            server().enqueue(reply);
        open(1);
        QTest::mouseClick(ok(), Qt::LeftButton);
        if (message.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(host->closed(), 20000);
            QVERIFY(isTrue(host->result()));
        } else {
            QCOMPARE(takeBox(), message);
        }
        // Holds for every row: whatever the read-back shows, the screen doesn't repeat the
        // adjustment by itself.
        QCOMPARE(adjustRequests(), 1);
        QCOMPARE(entries().size(), size_t(1));
        QCOMPARE(int(entries()[0].outcome), outcome);
    }

    // A change whose outcome reading back could not tell goes again only through "Send again anyway":
    // OK and Enter do nothing.
    void uncertainGoesAgainOnlyWhenAsked()
    {
        server().enqueue(Reply::closeConnection());
        server().enqueue(balanceOf(57));
        open(1);
        // Checked before the first click, so that its appearance later is known to come from the
        // unknown outcome.
        QVERIFY(!sendAnyway()->isVisible());
        QTest::mouseClick(ok(), Qt::LeftButton);
        QVERIFY(!takeBox().isEmpty());
        QTRY_VERIFY(sendAnyway()->isVisible());
        QVERIFY(!ok()->isEnabled());
        QVERIFY(sendAnyway()->isEnabled());
        // The screen now shows the balance read back in place of the 40 it was opened with.
        QCOMPARE(host->control<QLabel>("currentPoints")->text(), QStringLiteral("57"));
        QTest::keyClick(host->control<QLineEdit>("reasonField"), Qt::Key_Return);
        QTest::mouseClick(ok(), Qt::LeftButton);

        // The one request that follows is the one asked for: had Enter or OK sent, there would be two.
        server().enqueue(Reply::json(200, accepted));
        QTest::mouseClick(sendAnyway(), Qt::LeftButton);
        QTRY_VERIFY(host->closed());
        QCOMPARE(adjustRequests(), 2);
        const std::vector<JournalEntry> recorded = entries();
        QCOMPARE(recorded.size(), size_t(2));
        // Newest first: the second change starts from the balance read back.
        QCOMPARE(recorded[0].outcome, ChangeOutcome::Applied);
        QCOMPARE(recorded[0].balanceBefore, std::optional<qint64>(57));
        QCOMPARE(recorded[1].outcome, ChangeOutcome::Unknown);
    }

    // Nothing left the workstation: an addition can be kept and sent later; a removal cannot.
    void notSent_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("offered");
        QTest::newRow("addition") << 1 << true;
        QTest::newRow("removal") << -1 << false;
    }

    void notSent()
    {
        QFETCH(int, direction);
        QFETCH(bool, offered);
        // Listening briefly and closing again yields a local port number that nothing answers on,
        // so the connection is refused and the change surely never left.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        QUrl url = server().baseUrl();
        url.setPort(closed.serverPort());
        closed.close();
        // Has to be set before open(), since API objects take the address from the environment
        // when they are created.
        qputenv("TALLYGROVE_SERVICE_URL", url.toEncoded());
        open(direction);
        QTest::mouseClick(ok(), Qt::LeftButton);
        // takeBox() would close the box with OK, but this test still needs its buttons.
        QTRY_VERIFY(shownMessageBox());
        QMessageBox* box = shownMessageBox();
        QVERIFY2(box->text().startsWith(QStringLiteral("Couldn't adjust points: Could not reach the rewards "
                                                       "service")),
                 qPrintable(box->text()));
        auto* later = box->findChild<QPushButton*>(QStringLiteral("sendLaterButton"));
        QCOMPARE(later != nullptr, offered);
        // The entry is already in the journal while the box is open, before the user has chosen
        // anything.
        QCOMPARE(entries()[0].outcome, ChangeOutcome::NotSent);
        if (!offered) {
            box->close();
            // A removal that was not sent changed nothing, so OK stays available for another try.
            QVERIFY(ok()->isEnabled());
            return;
        }
        later->click();
        QTRY_VERIFY(host->closed());
        // Keeping the change closes the screen, but with a result that isn't true, since no points
        // have been added yet. The newest entry turns from NotSent into Waiting.
        QVERIFY(!isTrue(host->result()));
        QCOMPARE(entries()[0].outcome, ChangeOutcome::Waiting);
        QCOMPARE(journal->waiting().size(), size_t(1));
    }

    // Without a journal to write to, nothing is sent.
    void unwritableJournalSendsNothing()
    {
        QTemporaryDir blocked;
        // A plain file stands where a data folder is expected, so no folder or journal can be
        // created beneath it.
        QFile file(blocked.filePath(QStringLiteral("not-a-folder")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // With the journal gone, open() hands the screen a null journal thread instead of the
        // usual working one.
        journal.reset();
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", file.fileName().toLocal8Bit());
        open(1);
        QTest::mouseClick(ok(), Qt::LeftButton);
        const QString text = takeBox();
        // Restored before the checks, because a failing check returns at once and would leave the
        // changed variable to later tests.
        qputenv("XDG_DATA_HOME", dataHome);
        QVERIFY2(text.startsWith(QStringLiteral("Couldn't adjust points: ")), qPrintable(text));
        // Looks at all requests, not just adjustments: the journal has to be writable before
        // anything goes out.
        QVERIFY(server().requests().isEmpty());
        QVERIFY(ok()->isEnabled());
    }
};

QTEST_MAIN(AdjustPointsOutcomeTest)
#include "adjust_points_outcome_test.moc"
