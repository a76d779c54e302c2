// What the counter shows of the till link, through the real widgets and a real link on loopback: the
// warning that stays while another program holds the link's port.

#include "pos_integration/till_client.h"
#include "pos_integration/till_link.h"
#include "pos_integration/till_link_token.h"
#include "screens/configure/till_port_warning.h"
#include "support/task_runner.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

using namespace std::chrono_literals;

class TillLinkDisplayTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { TillLink::stop(); }

    // Another program holds the port before the link starts: the warning shows, read as an alert,
    // until the link has the port. Attempts while it is held change nothing; the first one
    // after the port is free makes the link listen there and takes the warning away.
    void theWarningStaysUntilTheLinkListens()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* warning = new TillPortWarning(&window);
        layout->addWidget(warning);
        layout->addWidget(new QLabel(QStringLiteral("Main window"), &window));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(warning->isHidden());

        auto occupant = std::make_unique<QTcpServer>();
        QVERIFY(occupant->listen(QHostAddress::LocalHost, 0));
        const quint16 held = occupant->serverPort();
        QSignalSpy changes(&TillPortWatch::instance(), &TillPortWatch::changed);
        TillLink* link = runTask(TillLink::start(TillLinkSettings{
            QStringLiteral("customer.reference_id"), QStringLiteral("customer.loyalty.balance"), held}));

        QVERIFY(warning->isVisible());
        const QString text = warning->findChild<QLabel*>(QStringLiteral("tillPortWarningText"))->text();
        QVERIFY2(text.contains(QStringLiteral("another program is using the till link's port, %1").arg(held)),
                 qPrintable(text));
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(warning);
        QCOMPARE(read->role(), QAccessible::AlertMessage);
        QCOMPARE(read->text(QAccessible::Name), QStringLiteral("Till link warning"));
        QCOMPARE(read->text(QAccessible::Description), text);

        // Tab reaches the button; pressing it tries the port at once, still held.
        auto* retry = warning->findChild<QPushButton*>(QStringLiteral("tillPortRetryButton"));
        QCOMPARE(retry->accessibleName(), QStringLiteral("Try the till link's port again now"));
        QTest::keyClick(&window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), retry);
        QTest::keyClick(retry, Qt::Key_Space);
        QVERIFY(warning->isVisible());

        // Rather than every five seconds, the link tries the port at once and again.
        auto* timer = link->findChild<QTimer*>(QStringLiteral("tillPortRetryTimer"));
        QVERIFY(timer && timer->isActive());
        timer->setInterval(10ms);
        QSignalSpy attempts(timer, &QTimer::timeout);
        QTRY_VERIFY(attempts.size() >= 2);
        QVERIFY(warning->isVisible());
        QCOMPARE(changes.size(), 1);

        occupant.reset();
        QVERIFY(changes.wait());
        QVERIFY(warning->isHidden());
        QCOMPARE(link->port(), held);
        QVERIFY(!timer->isActive());
        const QString token = runTask(TillLinkToken::get());
        QCOMPARE(exchangeWithTill(held, tillRequest(held, "GET", {}, token)).error(),
                 QStringLiteral("No customer is selected."));
    }
};

QTEST_MAIN(TillLinkDisplayTest)
#include "till_link_display_test.moc"
