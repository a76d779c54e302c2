// "Forgot passcode?" against a scripted rewards service: with the people file gone the control stays
// on and nobody can sign in, until the owner of the merchant's account registers the workstation again
// and sets a manager up; a refused dashboard sign-in sets up nobody. The password reaches no file.
#include "api/api.h"
#include "platform/storage/preferences_store.h"
#include "screens/staff/recovery_screen.h"
#include "screens/staff/sign_in_screen.h"
#include "staff/staff.h"
#include "staff/staff_session.h"
#include "staffed_workstation.h"
#include "support/screen_host.h"
#include "support/scripted_server.h"
#include "support/task_runner.h"
#include "support/temporary_preferences.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

const QString dashboardPassword = QStringLiteral("Pw-7q!zK sec");

QString shownText(const QWidget* within, const char* labelName)
{
    const auto* label = within->findChild<QLabel*>(QLatin1String(labelName));
    return label && label->isVisible() ? label->text() : QString();
}

void typeAndEnter(QWidget* field, const QString& text)
{
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

} // namespace

class StaffRecoveryTest final : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TemporaryPreferences> preferences;
    std::unique_ptr<ScriptedServer> server;
    std::unique_ptr<StaffedWorkstation> workstation;
    std::unique_ptr<ScreenHost> host;

    // The sign-in screen with nobody to offer, and "Forgot passcode?" pressed from the keyboard.
    RecoveryScreen* openRecovery()
    {
        auto* signIn = new SignInScreen(workstation->staff, workstation->session, API::create());
        host->open(signIn);
        auto* forgot = signIn->findChild<QPushButton*>("forgotPasscodeButton");
        [&] {
            QTRY_COMPARE(
                shownText(signIn, "signInMessage"),
                QStringLiteral("Nobody can sign in on this workstation. A manager can set up again with "
                               "\"Forgot passcode?\"."));
            QTRY_COMPARE(QApplication::focusWidget(), forgot);
        }();
        QTest::keyClick(forgot, Qt::Key_Return);
        auto* recovery = qobject_cast<RecoveryScreen*>(host->navigator.currentScreen());
        if (!recovery)
            throw std::runtime_error("no recovery screen");
        return recovery;
    }

    void proveOwnership(RecoveryScreen* screen)
    {
        auto* email = screen->findChild<QLineEdit*>("recoveryEmailField");
        QTRY_COMPARE(QApplication::focusWidget(), email);
        typeAndEnter(email, QStringLiteral("owner@shop.example"));
        typeAndEnter(QApplication::focusWidget(), dashboardPassword);
    }

private Q_SLOTS:
    void init()
    {
        preferences = std::make_unique<TemporaryPreferences>();
        PreferencesStore::instance().setValue(QStringLiteral("TallyGrove_systemDescription"),
                                              QStringLiteral("Front counter"));
        server = std::make_unique<ScriptedServer>();
        pointClientAt(*server);
        workstation = std::make_unique<StaffedWorkstation>();
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(workstation->path() + suffix);
        QVERIFY(runTask(workstation->staff->isEnabled()));
        host = std::make_unique<ScreenHost>(QSize(640, 640));
        host->openBase();
    }

    void cleanup()
    {
        host.reset();
        workstation.reset();
        server.reset();
        // The dashboard password went to the service alone: no preference holds it.
        QFile settings(preferences->path());
        if (settings.open(QIODevice::ReadOnly))
            QVERIFY(!settings.readAll().contains(dashboardPassword.toUtf8()));
        preferences.reset();
    }

    // The workstation is registered again under its description; then the named manager gets the new
    // passcode and is signed in, on a new people file.
    void ownerSetsUpAManagerAgain()
    {
        RecoveryScreen* screen = openRecovery();
        server->enqueue(Reply::json(200, R"({"data":{"schema":"s9","secret":"k-new"}})"));
        proveOwnership(screen);
        auto* name = screen->findChild<QComboBox*>("recoveryNameField");
        QTRY_COMPARE(QApplication::focusWidget(), name);
        QCOMPARE(server->requests().size(), 1);
        // Under the description the workstation was registered with.
        const QByteArray sent = server->requests().at(0).body;
        QVERIFY2(sent.startsWith("description=Front+counter&"), sent.constData());
        QVERIFY(sent.contains("&dashusername=owner%40shop.example&"));
        QCOMPARE(PreferencesStore::instance().value(QStringLiteral("TallyGrove_Schema")),
                 QStringLiteral("s9"));

        typeAndEnter(name->lineEdit(), QStringLiteral("Anna Kowalska"));
        typeAndEnter(QApplication::focusWidget(), QStringLiteral("975318642"));
        typeAndEnter(QApplication::focusWidget(), QStringLiteral("975318640"));
        QTRY_COMPARE(shownText(screen, "recoveryMessage"),
                     QStringLiteral("The two passcodes are not the same."));
        typeAndEnter(screen->findChild<QLineEdit*>("recoveryPasscodeField"), QStringLiteral("975318642"));
        typeAndEnter(QApplication::focusWidget(), QStringLiteral("975318642"));
        QTRY_VERIFY(host->closed());
        QCOMPARE(workstation->session->personName(), QStringLiteral("Anna Kowalska"));
        QVERIFY(workstation->session->may(ManagerAction::ManagePeople));
        const std::vector<Person> people = runTask(workstation->staff->people());
        QCOMPARE(people.size(), size_t(1));
        QVERIFY(runTask(workstation->staff->check(people.front().id, QStringLiteral("975318642"), true))
                    .accepted());
    }

    // A dashboard sign-in that the service refuses leaves the screen where it was, and sets up nobody.
    void refusedSignInSetsUpNobody()
    {
        RecoveryScreen* screen = openRecovery();
        server->enqueue(Reply::json(401, R"({"error":{"message":"Wrong dashboard password"}})"));
        proveOwnership(screen);
        QTRY_COMPARE(shownText(screen, "recoveryMessage"),
                     QStringLiteral("Not accepted: Exception: Wrong dashboard password"));
        QVERIFY(screen->findChild<QWidget*>("recoveryProofPage")->isVisible());
        QVERIFY(screen->findChild<QLineEdit*>("recoveryPasswordField")->text().isEmpty());
        QVERIFY(!workstation->session->isSignedIn());
        QVERIFY(runTask(workstation->staff->people()).empty());
    }
};

QTEST_MAIN(StaffRecoveryTest)
#include "staff_recovery_test.moc"
