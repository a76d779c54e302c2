// Who may do what: the session's manager-only actions, the judgement of a cashier's points change
// against the limits, and the idle watch that locks the counter.
#include "staff/idle_watch.h"
#include "staff/staff_session.h"
#include "ui/interface_language.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <chrono>

using namespace std::chrono_literals;

// QTest columns can carry a type only once Qt's meta-type system knows it; judgement_data() has
// columns of PointsLimits and StaffRole.
Q_DECLARE_METATYPE(StaffRole)
Q_DECLARE_METATYPE(PointsLimits)
Q_DECLARE_METATYPE(ManagerAction)

namespace {

const Person cashier{QStringLiteral("c-1"), QStringLiteral("Ben Okafor"), StaffRole::Cashier, true};
const Person manager{QStringLiteral("m-1"), QStringLiteral("Anna Kowalska"), StaffRole::Manager, true};

} // namespace

class StaffSessionTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // English is fixed before the first test because judgement() compares whole sentences, down to
    // the commas in 9,223,372,036,854,775,807.
    void initTestCase() { InterfaceLanguage::apply(QStringLiteral("en")); }

    // Positive points add and negative ones remove. The day's figure is what has already moved in
    // that same direction, without a sign: -1 with 500 gives 501 removed.
    void judgement_data()
    {
        QTest::addColumn<PointsLimits>("limits");
        QTest::addColumn<StaffRole>("role");
        QTest::addColumn<qint64>("points");
        QTest::addColumn<qint64>("today");
        QTest::addColumn<QString>("reason"); // empty: allowed
        // The rows rest on the default limits: 100 a change and 500 a day, for adding and removing
        // alike.
        const PointsLimits usual;
        const auto row = [](const char* name, PointsLimits limits, StaffRole role, qint64 points,
                            qint64 today, QString reason) {
            QTest::newRow(name) << limits << role << points << today << reason;
        };
        // Limits are inclusive: 100 passes here, 101 fails in the next row.
        row("add at the change limit", usual, StaffRole::Cashier, 100, 0, {});
        row("add over the change limit", usual, StaffRole::Cashier, 101, 0,
            "This change adds 101 points; a cashier may add at most 100 in one change.");
        row("add reaching the day limit", usual, StaffRole::Cashier, 100, 400, {});
        // 60 is within the change limit, so only the day's total refuses it: 450 + 60 = 510.
        row("add over the day limit", usual, StaffRole::Cashier, 60, 450,
            "With this change, 510 points would be added today; a cashier may add at most 500 a day.");
        // 150 is over 100, and 450 + 150 = 600 is over 500; only the change limit's reason is
        // given.
        row("both limits: the change's first", usual, StaffRole::Cashier, 150, 450,
            "This change adds 150 points; a cashier may add at most 100 in one change.");
        row("removals count apart", usual, StaffRole::Cashier, 100, 0, {});
        row("remove at the change limit", usual, StaffRole::Cashier, -100, 400, {});
        row("remove over the change limit", usual, StaffRole::Cashier, -250, 0,
            "This change removes 250 points; a cashier may remove at most 100 in one change.");
        row("remove over the day limit", usual, StaffRole::Cashier, -1, 500,
            "With this change, 501 points would be removed today; a cashier may remove at most 500 a day.");
        // The third value limits removals in one change. Zero permits none, rather than meaning no
        // limit, and the text needs the singular "1 point".
        row("a limit of nothing", PointsLimits{100, 500, 0, 500}, StaffRole::Cashier, -1, 0,
            "This change removes 1 point; a cashier may remove at most 0 in one change.");
        // The lowest qint64 has no positive counterpart, so plain negation would overflow. The
        // expected text shows the highest qint64, one less than the true size.
        row("the lowest number", usual, StaffRole::Cashier, std::numeric_limits<qint64>::min(), 0,
            "This change removes 9,223,372,036,854,775,807 points; a cashier may remove at most 100 in one "
            "change.");
        row("a manager has no limits", usual, StaffRole::Manager, 100000, 100000, {});
        // Zero neither adds nor removes, so it passes although 99999 is far past the day limit.
        row("nothing changed", usual, StaffRole::Cashier, 0, 99999, {});
    }

    void judgement()
    {
        QFETCH(PointsLimits, limits);
        QFETCH(StaffRole, role);
        QFETCH(qint64, points);
        QFETCH(qint64, today);
        QFETCH(QString, reason);
        const PointsVerdict verdict = judgePointsChange(limits, role, points, today);
        // Derived from the reason, so needing approval and having a reason must go together.
        QCOMPARE(verdict.needsApproval, !reason.isEmpty());
        QCOMPARE(verdict.reason, reason);
    }

    void mayDo_data()
    {
        QTest::addColumn<bool>("required");
        QTest::addColumn<int>("signedIn"); // 0 nobody, 1 cashier, 2 manager
        QTest::addColumn<bool>("allowed");
        QTest::newRow("control off, nobody") << false << 0 << true;
        QTest::newRow("control on, nobody") << true << 0 << false;
        QTest::newRow("control on, cashier") << true << 1 << false;
        QTest::newRow("control on, manager") << true << 2 << true;
    }

    // Every manager-only action follows the same rule.
    void mayDo()
    {
        QFETCH(bool, required);
        QFETCH(int, signedIn);
        QFETCH(bool, allowed);
        // A new session for each row keeps sign-ins apart. Its limits stay at their defaults, so
        // the 101 points below are one over the change limit; with control on, they need approval
        // even when nobody is signed in.
        StaffSession session;
        session.setRequired(required);
        if (signedIn)
            session.signIn(signedIn == 1 ? cashier : manager);
        // The list is kept by hand: a new ManagerAction is tested only once it is added here.
        for (const ManagerAction action :
             {ManagerAction::OpenConfigure, ManagerAction::LogOutWorkstation, ManagerAction::ReverseChange,
              ManagerAction::CancelWaitingChange, ManagerAction::SettleByHand, ManagerAction::SendAgainAnyway,
              ManagerAction::ManagePeople})
            QCOMPARE(session.may(action), allowed);
        // Points: a cashier is held to the limits, everyone else is not.
        QCOMPARE(session.judgePointsChange(101, 0).needsApproval, required && signedIn != 2);
    }

    // The session says who is signed in, and says so whenever it changes; another person can take over.
    void sessionTellsWhoIsSignedIn()
    {
        StaffSession session;
        QSignalSpy changes(&session, &StaffSession::changed);
        session.setRequired(true);
        session.signIn(cashier);
        QCOMPARE(session.personId(), cashier.id);
        QCOMPARE(session.personName(), cashier.name);
        session.signIn(manager);
        QCOMPARE(session.personName(), manager.name);
        session.lock();
        QVERIFY(!session.isSignedIn());
        QCOMPARE(session.personId(), QString());
        session.lock();
        // One signal each from setRequired(), the two sign-ins and the first lock(); the second
        // lock() changes nothing and must stay silent.
        QCOMPARE(changes.size(), 4);
    }

    // Input anywhere in the application starts the wait again; without it, idle() comes.
    void idleWatchWaitsForQuiet()
    {
        QLineEdit field;
        field.show();
        IdleWatch watch;
        watch.setTimeout(10min);
        watch.start();
        QElapsedTimer running;
        running.start();
        // Until the timer has visibly run down a little.
        QTRY_VERIFY(watch.remainingTime() < 10min - 20ms);
        const auto before = watch.remainingTime();
        // The watch was never given the field, so it has to notice the key through the
        // application. The time left then rises back toward ten minutes.
        QTest::keyClick(&field, Qt::Key_A);
        QVERIFY(watch.remainingTime() > before);

        QSignalSpy idle(&watch, &IdleWatch::idle);
        // The shorter timeout must reach the watch while it runs, or idle.wait() gives up after
        // its default five seconds.
        watch.setTimeout(20ms);
        QVERIFY(idle.wait());
        watch.stop();
        // Input after stop() must not start the watch again.
        QTest::keyClick(&field, Qt::Key_B);
        QVERIFY(!watch.isRunning());
    }
};

QTEST_MAIN(StaffSessionTest)
#include "staff_session_test.moc"
