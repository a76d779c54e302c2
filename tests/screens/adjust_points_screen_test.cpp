/*
 * Drives the points screen through its real buttons and fields while a scripted server plays the
 * rewards service, then checks what the user sees and the exact requests that arrive. Replies are
 * queued before the click that needs them, because OK starts the requests straight away. With a
 * message id the screen marks the reward redeemed first and adjusts the points second. Outcomes
 * arrive asynchronously, so tests wait for the screen to close, for a box or for a round trip.
 */
#include "models/customer/customer.h"
#include "screens/adjust_points/adjust_points_screen.h"
#include "support/gated_relay.h"
#include "support/message_boxes.h"
#include "support/paired_workstation.h"
#include "support/round_trip.h"
#include "support/screen_host.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <optional>

Q_DECLARE_METATYPE(Reply)

namespace {

const QByteArray accepted = R"({"data":{}})";
const QString redeemingReason = QStringLiteral("Redeeming: Free coffee ");
// The form encoding of the reason above: the colon becomes %3A and each space a plus, so the
// trailing space survives as the last plus.
const QByteArray encodedRedeemingReason = "Redeeming%3A+Free+coffee+";

Customer ada()
{
    return Customer::fromJson(Json::parse(R"({"customerid":"C1","accountid":"A1","firstname":"Ada",
                                              "lastname":"Lovelace","points":"40"})"),
                              false);
}

// Builds the whole expected body, so field order counts as well as the values. Both arguments go
// in as they are and must already be form-encoded.
QByteArray adjustForm(const QByteArray& points, const QByteArray& reason)
{
    return "points=" + points + "&reason=" + reason + "&role=desktop&secret=" + PairedWorkstation::secret +
           "&accountid=A1&machine=" + PairedWorkstation::machineId;
}

} // namespace

class AdjustPointsScreenTest final : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PairedWorkstation> workstation;
    std::unique_ptr<ScreenHost> host;
    std::unique_ptr<GatedRelay> relay;

    ScriptedServer& server() { return workstation->server; }
    const QList<RecordedRequest>& requests() { return workstation->server.requests(); }

    // Screens opened from now on reach the server through a relay that can hold replies back.
    GatedRelay& relayed()
    {
        relay = std::make_unique<GatedRelay>(server());
        relay->pointClientHere();
        return *relay;
    }

    // The sign that what the screen had begun or been sent has been dealt with: see roundTrip().
    bool roundTripDone() { return roundTrip(server(), relay ? relay->baseUrl() : QUrl()); }

    // Direction 1 starts the screen adding and -1 removing. Only a non-empty message id turns the
    // adjustment into a redemption with a request of its own.
    void open(const QString& reason, const QString& points, int direction,
              std::optional<QString> messageId = std::nullopt, qint64 currentPoints = 40)
    {
        host->open(
            new AdjustPointsScreen(ada(), reason, points, currentPoints, direction, std::move(messageId)));
    }

    bool okEnabled() { return host->control<QPushButton>("okButton")->isEnabled(); }
    QString direction() { return host->control<QPushButton>("directionLabel")->text(); }
    bool working() { return host->control<QWidget>("adjustProgress")->isVisible(); }
    bool editing() { return host->control<QWidget>("adjustForm")->isVisible(); }

    void clickOk() { QTest::mouseClick(host->control<QPushButton>("okButton"), Qt::LeftButton); }

    // The check macros return from this helper alone, so after a failure here the calling test
    // still runs its next lines.
    void checkClosedWithTrue()
    {
        QTRY_VERIFY(host->closed());
        QVERIFY(isTrue(host->result()));
    }

private Q_SLOTS:
    // Runs before each test and each data row. The workstation comes first, so the preferences,
    // the secret and the server address are in place before a screen can open.
    void init()
    {
        workstation = std::make_unique<PairedWorkstation>();
        host = std::make_unique<ScreenHost>();
    }

    void cleanup()
    {
        // Runs after failed tests too. failureOfTheConnectionShowsTheBox() sets this variable
        // itself, and a leftover value would outlive the test in the process environment.
        qunsetenv("TALLYGROVE_SERVICE_URL");
        // Teardown goes from user to provider: the screens go before the relay they talk through,
        // and the relay before the server it was built on.
        host.reset();
        relay.reset();
        workstation.reset();
        // A box that is still closing would be found by the next test's shownMessageBox(), so wait
        // until none is left.
        QTRY_VERIFY(!shownMessageBox());
    }

    void showsTheCustomerAndTheFields()
    {
        // The balance of -12 differs from the customer's own 40, which proves that the label shows
        // the value passed in. OK is enabled although 50 is more than that balance, so the balance
        // does not limit a removal.
        open(redeemingReason, QStringLiteral("50"), -1, QStringLiteral("m1"), -12);
        QCOMPARE(host->navigator.currentScreen()->title(), QStringLiteral("Adjust Points"));
        QCOMPARE(host->control<QLabel>("customerName")->text(), QStringLiteral("Ada Lovelace"));
        QCOMPARE(host->control<QLabel>("currentPoints")->text(), QStringLiteral("-12"));
        QCOMPARE(host->control<QLabel>("reasonLabel")->text(), QStringLiteral("Reason"));
        QVERIFY(host->control<QLabel>("reasonLabel")->font().bold());
        QCOMPARE(host->control<QLineEdit>("pointsField")->placeholderText(), QStringLiteral("Points"));
        QCOMPARE(host->control<QLineEdit>("pointsField")->text(), QStringLiteral("50"));
        QCOMPARE(host->control<QLineEdit>("reasonField")->placeholderText(), QStringLiteral("Reason"));
        QCOMPARE(host->control<QLineEdit>("reasonField")->text(), redeemingReason);
        QCOMPARE(host->control<QPushButton>("okButton")->text(), QStringLiteral("OK"));
        QCOMPARE(host->control<QPushButton>("cancelButton")->text(), QStringLiteral("CANCEL"));
        QCOMPARE(direction(), QStringLiteral("Remove"));
        QVERIFY(host->control<QPushButton>("directionLabel")->font().bold());
        QVERIFY(okEnabled());
        QVERIFY(editing());
        QVERIFY(!working());
    }

    // The rules the rows pin down: blanks around the points are ignored, one sign is allowed, a 0x
    // prefix means hexadecimal, and the value must lie between 0 and 9223372036854775807. The
    // reason only has to be non-empty.
    void validity_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("points");
        QTest::addColumn<bool>("valid");
        const QString reason = QStringLiteral("Gift");
        QTest::newRow("zero") << reason << "0" << true;
        QTest::newRow("plus sign") << reason << "+5" << true;
        QTest::newRow("blanks around") << reason << " 5 " << true;
        QTest::newRow("negative") << reason << "-5" << false;
        // Judged by value and not by the minus sign: -0 is zero, so it passes where -5 fails.
        QTest::newRow("negative zero") << reason << "-0" << true;
        QTest::newRow("letter after digits") << reason << "5a" << false;
        QTest::newRow("hexadecimal") << reason << "0x1F" << true;
        QTest::newRow("hexadecimal, upper prefix") << reason << "0X1f" << true;
        QTest::newRow("prefix without digits") << reason << "0x" << false;
        QTest::newRow("negative hexadecimal") << reason << "-0x1" << false;
        QTest::newRow("blank inside") << reason << "1 2" << false;
        QTest::newRow("decimal point") << reason << "5.0" << false;
        QTest::newRow("sign alone") << reason << "+" << false;
        QTest::newRow("two signs") << reason << "+-5" << false;
        QTest::newRow("digits of another script") << reason << QStringLiteral("١٢") << false;
        QTest::newRow("empty points") << reason << "" << false;
        QTest::newRow("blank points") << reason << " " << false;
        QTest::newRow("largest") << reason << "9223372036854775807" << true;
        QTest::newRow("one past largest") << reason << "9223372036854775808" << false;
        // The same limit as in the decimal rows: 0x7FFFFFFFFFFFFFFF is 9223372036854775807, and
        // one more no longer fits a signed 64-bit integer.
        QTest::newRow("largest hexadecimal") << reason << "0x7FFFFFFFFFFFFFFF" << true;
        QTest::newRow("hexadecimal past largest") << reason << "0x8000000000000000" << false;
        // This does fit a signed 64-bit integer and is refused for being negative.
        QTest::newRow("smallest") << reason << "-9223372036854775808" << false;
        QTest::newRow("empty reason") << QString() << "5" << false;
        // Unlike the points, the reason is not trimmed: a single blank is enough.
        QTest::newRow("blank reason") << " "
                                      << "5" << true;
    }

    void validity()
    {
        QFETCH(QString, reason);
        QFETCH(QString, points);
        QFETCH(bool, valid);
        // Starts from an empty reason, so OK is disabled and a valid row has to switch it on. The
        // setText() calls then show that OK follows changes to the fields.
        open(QString(), QStringLiteral("1"), 1);
        QVERIFY(!okEnabled());
        host->control<QLineEdit>("reasonField")->setText(reason);
        host->control<QLineEdit>("pointsField")->setText(points);
        QCOMPARE(okEnabled(), valid);

        // Opening with the same texts judges them the same way.
        open(reason, points, -1);
        QCOMPARE(okEnabled(), valid);
    }

    void okFollowsTyping()
    {
        server().enqueue(Reply::json(200, accepted));
        open(QString(), QStringLiteral("10"), 1);
        QVERIFY(!okEnabled());
        QTest::keyClicks(host->control<QLineEdit>("reasonField"), QStringLiteral("Gift"));
        QVERIFY(okEnabled());
        // The points come selected; End keeps them and types after them.
        QTest::keyClick(host->control<QLineEdit>("pointsField"), Qt::Key_End);
        QTest::keyClick(host->control<QLineEdit>("pointsField"), Qt::Key_A);
        QVERIFY(!okEnabled());
        QTest::keyClick(host->control<QLineEdit>("pointsField"), Qt::Key_Backspace);
        QVERIFY(okEnabled());

        clickOk();
        checkClosedWithTrue();
        QCOMPARE(requests().size(), 1);
        QCOMPARE(requests().at(0).body, adjustForm("10", "Gift"));
    }

    // Each row gives the points text, the starting direction and the number of toggles, then the
    // amount expected on the wire: the parsed value with the sign of the final direction. For a 5
    // between blanks, starting at 1 and toggled once, that is -5.
    void okSendsTheAmount_data()
    {
        QTest::addColumn<QString>("points");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("toggles");
        QTest::addColumn<std::optional<QString>>("messageId");
        QTest::addColumn<QByteArray>("markRedeemedPath");
        QTest::addColumn<QByteArray>("sentPoints");
        const std::optional<QString> none;
        QTest::newRow("add") << "10" << 1 << 0 << none << QByteArray() << QByteArray("10");
        QTest::newRow("remove, plus sign") << "+5" << -1 << 0 << none << QByteArray() << QByteArray("-5");
        QTest::newRow("blanks, toggled to remove")
            << " 5 " << 1 << 1 << none << QByteArray() << QByteArray("-5");
        QTest::newRow("hexadecimal, remove")
            << "0x1F" << -1 << 0 << none << QByteArray() << QByteArray("-31");
        QTest::newRow("hexadecimal, toggled to add")
            << "0x1F" << -1 << 1 << none << QByteArray() << QByteArray("31");
        // Zero has no sign to carry, so removing it sends 0 and not -0.
        QTest::newRow("zero, remove") << "0" << -1 << 0 << none << QByteArray() << QByteArray("0");
        QTest::newRow("toggled twice") << "7" << -1 << 2 << none << QByteArray() << QByteArray("-7");
        QTest::newRow("largest, remove")
            << "9223372036854775807" << -1 << 0 << none << QByteArray() << QByteArray("-9223372036854775807");
        // The blank becomes %20 and the slash %2F, which keeps the id a single path segment.
        QTest::newRow("redeeming") << "50" << -1 << 0 << std::optional<QString>(QStringLiteral("m 1/2"))
                                   << QByteArray("/v1/markredeemed/xSx:tg1/id:m%201%2F2")
                                   << QByteArray("-50");
        // An id that is present but empty counts as no id: no redemption is expected, just the
        // adjustment.
        QTest::newRow("empty message id")
            << "50" << -1 << 0 << std::optional<QString>(QString()) << QByteArray() << QByteArray("-50");
    }

    void okSendsTheAmount()
    {
        QFETCH(QString, points);
        QFETCH(int, direction);
        QFETCH(int, toggles);
        QFETCH(std::optional<QString>, messageId);
        QFETCH(QByteArray, markRedeemedPath);
        QFETCH(QByteArray, sentPoints);
        // Replies are used in order. Without a redemption the first answers the adjustment and the
        // second stays unused; with one, the adjustment gets the bare {}, which counts as success
        // too.
        server().enqueue(Reply::json(200, accepted));
        server().enqueue(Reply::json(200, "{}"));
        open(redeemingReason, points, direction, messageId);
        for (int toggle = 0; toggle < toggles; ++toggle)
            QTest::mouseClick(host->control<QPushButton>("directionLabel"), Qt::LeftButton);
        // At once: the screen's own client has not finished loading its settings yet.
        clickOk();
        // No waiting here: the form must give way to the progress indicator within the click
        // itself, which leaves no moment for a second OK.
        QVERIFY(working());
        QVERIFY(!editing());
        checkClosedWithTrue();

        qsizetype next = 0;
        if (!markRedeemedPath.isEmpty()) {
            QCOMPARE(requests().size(), 2);
            const RecordedRequest& redeem = requests().at(next++);
            QCOMPARE(redeem.method, QByteArray("GET"));
            QCOMPARE(redeem.path(), markRedeemedPath);
            QCOMPARE(redeem.query(), PairedWorkstation::counterQuery());
        } else {
            QCOMPARE(requests().size(), 1);
        }
        const RecordedRequest& adjust = requests().at(next);
        QCOMPARE(adjust.method, QByteArray("POST"));
        QCOMPARE(adjust.target, QByteArray("/v1/adjustpoints/xSx:tg1"));
        QCOMPARE(adjust.body, adjustForm(sentPoints, encodedRedeemingReason));
    }

    // requestCount tells how far the first attempt got. retryRedeems is true only where the
    // redemption itself failed and must be asked for again.
    void errorShowsTheBoxAndKeepsTheFields_data()
    {
        QTest::addColumn<QList<Reply>>("replies");
        QTest::addColumn<int>("requestCount");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("retryRedeems");
        // An error object counts as failure even with status 200, and a failed redemption stops
        // the attempt before any points change, hence one request.
        QTest::newRow("reward cannot be marked")
            << QList<Reply>{Reply::json(200, R"({"error":{"errortext":"Already redeemed"}})")} << 1
            << QStringLiteral("Couldn't adjust points: Exception: Already redeemed") << true;
        QTest::newRow("points cannot be changed")
            << QList<Reply>{Reply::json(200, accepted),
                            Reply::json(500, R"({"error":{"errortext":"No account"}})")}
            << 2 << QStringLiteral("Couldn't adjust points: Exception: No account") << false;
        QTest::newRow("error without text")
            << QList<Reply>{Reply::json(200, accepted), Reply::json(200, R"({"error":{}})")} << 2
            << QStringLiteral("Couldn't adjust points: Exception") << false;
    }

    void errorShowsTheBoxAndKeepsTheFields()
    {
        QFETCH(QList<Reply>, replies);
        QFETCH(int, requestCount);
        QFETCH(QString, message);
        QFETCH(bool, retryRedeems);
        for (const Reply& reply : replies)
            server().enqueue(reply);
        // Starts at remove and is toggled to add, so the checks after the error can tell a kept
        // direction from one reset to its start.
        open(redeemingReason, QStringLiteral("0x1F"), -1, QStringLiteral("m1"));
        QTest::mouseClick(host->control<QPushButton>("directionLabel"), Qt::LeftButton);
        clickOk();
        QVERIFY(working());

        QTRY_VERIFY(shownMessageBox());
        QMessageBox* box = shownMessageBox();
        QCOMPARE(box->windowTitle(), QStringLiteral("Error"));
        QCOMPARE(box->text(), message);
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->buttons().at(0)->text(), QStringLiteral("OK"));
        QCOMPARE(requests().size(), requestCount);
        QVERIFY(!host->closed());
        QVERIFY(editing());
        QVERIFY(okEnabled());
        QCOMPARE(host->control<QLineEdit>("pointsField")->text(), QStringLiteral("0x1F"));
        QCOMPARE(host->control<QLineEdit>("reasonField")->text(), redeemingReason);
        QCOMPARE(direction(), QStringLiteral("Add"));

        QTest::mouseClick(box->buttons().at(0), Qt::LeftButton);
        QTRY_VERIFY(!shownMessageBox());

        // A second OK asks for the redemption again only if it has not succeeded yet.
        const int retried = retryRedeems ? 2 : 1;
        for (int reply = 0; reply < retried; ++reply)
            server().enqueue(Reply::json(200, accepted));
        clickOk();
        checkClosedWithTrue();
        // Each row reaches 3: 1 + 2 when the redemption has to be repeated, 2 + 1 when only the
        // adjustment is left.
        QCOMPARE(requests().size(), requestCount + retried);
        if (retryRedeems)
            QCOMPARE(requests().at(requestCount).path(), QByteArray("/v1/markredeemed/xSx:tg1/id:m1"));
        QCOMPARE(requests().last().body, adjustForm("31", encodedRedeemingReason));
    }

    void failureOfTheConnectionShowsTheBox()
    {
        // Listening for a moment makes the system hand out a free port; once it is closed, nothing
        // listens there and connecting fails.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        QUrl url = server().baseUrl();
        url.setPort(closed.serverPort());
        closed.close();
        qputenv("TALLYGROVE_SERVICE_URL", url.toEncoded());
        // A removal: an addition that was not sent would also be offered for sending later.
        open(QStringLiteral("Gift"), QStringLiteral("5"), -1);
        clickOk();
        QTRY_VERIFY(shownMessageBox());
        const QString text = shownMessageBox()->text();
        // The rest of the text depends on the network error, so only the prefix is compared. The
        // secret is part of the adjustment's form and must not turn up in the box.
        QVERIFY2(text.startsWith(QStringLiteral("Couldn't adjust points: ")), qPrintable(text));
        QVERIFY(!text.contains(QLatin1String(PairedWorkstation::secret)));
        QTest::mouseClick(shownMessageBox()->buttons().at(0), Qt::LeftButton);
        QVERIFY(!host->closed());
    }

    void cancelReturnsFalse()
    {
        // A message id is given as well: cancelling must not mark the reward redeemed either, so
        // no request at all may arrive.
        open(redeemingReason, QStringLiteral("50"), -1, QStringLiteral("m1"));
        QTest::mouseClick(host->control<QPushButton>("cancelButton"), Qt::LeftButton);
        QTRY_VERIFY(host->closed());
        QVERIFY(host->result());
        // The type is checked too, because toBool() also gives false for an invalid variant.
        // Leaving by the back button gives no result at all.
        QCOMPARE(host->result()->typeId(), QMetaType::Bool);
        QCOMPARE(host->result()->toBool(), false);
        QVERIFY(requests().isEmpty());
    }

    void togglingTwiceReturnsToTheStart_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("points");
        QTest::newRow("add, valid") << 1 << "5";
        QTest::newRow("remove, valid") << -1 << "5";
        QTest::newRow("add, invalid") << 1 << "-5";
        QTest::newRow("remove, invalid") << -1 << "5a";
    }

    void togglingTwiceReturnsToTheStart()
    {
        QFETCH(int, start);
        QFETCH(QString, points);
        open(QStringLiteral("Gift"), points, start);
        auto* label = host->control<QPushButton>("directionLabel");
        const bool valid = okEnabled();
        // Text and colour are read afresh at each call, since both must change together with each
        // toggle: dark green for Add, red for Remove.
        const auto shows = [label](const QString& text, Qt::GlobalColor color) {
            return label->text() == text && label->palette().color(QPalette::ButtonText) == QColor(color);
        };
        const QString first = start == 1 ? QStringLiteral("Add") : QStringLiteral("Remove");
        const QString second = start == 1 ? QStringLiteral("Remove") : QStringLiteral("Add");
        const Qt::GlobalColor firstColor = start == 1 ? Qt::darkGreen : Qt::red;
        const Qt::GlobalColor secondColor = start == 1 ? Qt::red : Qt::darkGreen;

        QVERIFY(shows(first, firstColor));
        QTest::mouseClick(label, Qt::LeftButton);
        QVERIFY(shows(second, secondColor));
        QCOMPARE(okEnabled(), valid);
        QTest::mouseClick(label, Qt::LeftButton);
        QVERIFY(shows(first, firstColor));
        QCOMPARE(okEnabled(), valid);
        QCOMPARE(host->control<QLineEdit>("pointsField")->text(), points);
        QVERIFY(requests().isEmpty());
    }

    void enterInAFieldPressesOk_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("points");
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("sent");
        QTest::newRow("Return in the points")
            << "Gift"
            << "5" << QByteArray("pointsField") << int(Qt::Key_Return) << true;
        QTest::newRow("Enter in the reason")
            << "Gift"
            << "5" << QByteArray("reasonField") << int(Qt::Key_Enter) << true;
        QTest::newRow("no reason") << ""
                                   << "5" << QByteArray("pointsField") << int(Qt::Key_Return) << false;
        QTest::newRow("points not a number")
            << "Gift"
            << "5a" << QByteArray("reasonField") << int(Qt::Key_Return) << false;
    }

    void enterInAFieldPressesOk()
    {
        QFETCH(QString, reason);
        QFETCH(QString, points);
        QFETCH(QByteArray, field);
        QFETCH(int, key);
        QFETCH(bool, sent);
        // Bound to the adjustment path, because in the rows that send nothing the round trip makes
        // a request of its own and must not take this reply.
        server().enqueue(Reply::json(200, accepted).to("/v1/adjustpoints/"));
        open(reason, points, 1);
        QCOMPARE(QApplication::focusWidget(), host->control<QLineEdit>("pointsField"));
        QCOMPARE(host->control<QLineEdit>("pointsField")->selectedText(), points);

        QTest::keyClick(host->control<QLineEdit>(field.constData()), Qt::Key(key));
        if (sent) {
            checkClosedWithTrue();
            QCOMPARE(requests().size(), 1);
            QCOMPARE(requests().at(0).body, adjustForm(points.toLatin1(), reason.toLatin1()));
            return;
        }
        // Nothing visible marks a request that was not sent. The round trip gives a stray one time
        // to arrive, and then its own must be the only one recorded.
        QVERIFY(editing());
        QVERIFY(!host->closed());
        QVERIFY(roundTripDone());
        QCOMPARE(requests().size(), 1);
        QCOMPARE(requests().at(0).path(), QByteArray("/roundtrip"));
    }

    void leavingWhileWorkingFinishesQuietly_data()
    {
        QTest::addColumn<Reply>("adjustReply");
        QTest::newRow("change succeeds") << Reply::json(200, accepted);
        QTest::newRow("change fails") << Reply::json(200, R"({"error":{"errortext":"No account"}})");
    }

    void leavingWhileWorkingFinishesQuietly()
    {
        QFETCH(Reply, adjustReply);
        // Holds back the redemption's reply, so the screen can be left between its two requests.
        // The gate has to exist before the screen opens.
        Gate* redemption = relayed().hold("/v1/markredeemed/");
        server().enqueue(Reply::json(200, accepted));
        server().enqueue(adjustReply);
        // Without a screen underneath there would be no back button to click.
        host->openBase();
        open(redeemingReason, QStringLiteral("50"), -1, QStringLiteral("m1"));
        clickOk();
        QTRY_COMPARE(requests().size(), 1);

        auto* back = host->navigator.currentWidget()->findChild<QToolButton*>(QStringLiteral("backButton"));
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);
        QTRY_VERIFY(host->closed());
        QVERIFY(!host->result());

        // The change still goes through after the screen has gone, without any box.
        redemption->open();
        QTRY_COMPARE(requests().size(), 2);
        QCOMPARE(requests().at(1).body, adjustForm("-50", encodedRedeemingReason));
        // Waits until the adjustment's reply has been dealt with; checked any earlier, a missing
        // box would prove nothing in the failing row.
        QVERIFY(roundTripDone());
        QVERIFY(!shownMessageBox());
        QCOMPARE(host->navigator.depth(), 1);
    }
};

QTEST_MAIN(AdjustPointsScreenTest)
#include "adjust_points_screen_test.moc"
