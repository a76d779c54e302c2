// What the counter shows of the till link, through the real widgets and a real link on loopback: the
// revealed token, which can be read but taken only through Copy, and the warning that stays while
// another program holds the link's port.

#include "api/api.h"
#include "pos_integration/till_client.h"
#include "pos_integration/till_link.h"
#include "pos_integration/till_link_token.h"
#include "screens/configure/till_link_panel.h"
#include "screens/configure/till_port_warning.h"
#include "support/task_runner.h"
#include "support/temporary_preferences.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

using namespace std::chrono_literals;

namespace {

bool menuShown()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget* window) {
        return qobject_cast<const QMenu*>(window) && window->isVisible();
    });
}

} // namespace

class TillLinkDisplayTest final : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TemporaryPreferences> preferences;

private Q_SLOTS:
    void init() { preferences = std::make_unique<TemporaryPreferences>(); }

    void cleanup()
    {
        TillLink::stop();
        preferences.reset();
    }

    void theRevealedTokenIsTakenOnlyThroughCopy()
    {
        TillLinkPanel panel(API::create());
        panel.show();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        auto* field = panel.findChild<QLineEdit*>(QStringLiteral("tillTokenField"));
        QTRY_VERIFY(!field->text().isEmpty());
        const QString token = field->text();
        QTest::mouseClick(panel.findChild<QPushButton*>(QStringLiteral("tillTokenRevealButton")),
                          Qt::LeftButton);
        QCOMPARE(field->echoMode(), QLineEdit::Normal);
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();

        // By keyboard: the field is reached by Tab (which selects a field whole), read, and left
        // unselected whatever selects.
        field->setFocus(Qt::TabFocusReason);
        QVERIFY(field->hasFocus());
        QVERIFY(!field->hasSelectedText());
        QTest::keySequence(field, QKeySequence::SelectAll);
        QTest::keyClick(field, Qt::Key_Home);
        QTest::keyClick(field, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
        QVERIFY(!field->hasSelectedText());
        QTest::keySequence(field, QKeySequence::Copy);
        QTest::keySequence(field, QKeySequence::Cut);
        QTest::keyClick(field, Qt::Key_Insert, Qt::ControlModifier);

        // By mouse: a drag across the text, a double and a triple click.
        const int middle = field->height() / 2;
        QTest::mousePress(field, Qt::LeftButton, {}, QPoint(4, middle));
        QTest::mouseMove(field, QPoint(field->width() - 4, middle));
        QTest::mouseRelease(field, Qt::LeftButton, {}, QPoint(field->width() - 4, middle));
        QVERIFY(!field->hasSelectedText());
        QTest::mouseDClick(field, Qt::LeftButton, {}, QPoint(field->width() / 2, middle));
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() / 2, middle));
        QVERIFY(!field->hasSelectedText());
        QTest::keySequence(field, QKeySequence::Copy);
        QVERIFY(!field->dragEnabled());

        // No menu to copy from, by the mouse or the menu key.
        QCOMPARE(field->contextMenuPolicy(), Qt::NoContextMenu);
        for (const auto reason : {QContextMenuEvent::Mouse, QContextMenuEvent::Keyboard}) {
            QContextMenuEvent menu(reason, QPoint(4, middle), field->mapToGlobal(QPoint(4, middle)));
            QApplication::sendEvent(field, &menu);
            QVERIFY(!menuShown());
        }
        QCOMPARE(clipboard->text(), QString());

        // Copy still gives it, marked as a secret.
        QTest::mouseClick(panel.findChild<QPushButton*>(QStringLiteral("tillTokenCopyButton")),
                          Qt::LeftButton);
        QCOMPARE(clipboard->text(), token);
        QCOMPARE(clipboard->mimeData()->data(QStringLiteral("x-kde-passwordManagerHint")),
                 QByteArray("secret"));
        clipboard->clear();
    }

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
