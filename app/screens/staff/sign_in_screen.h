#pragma once

#include "staff/person.h"
#include "ui/screen.h"

#include <QCoro/QCoroTask>
#include <QTimer>
#include <memory>
#include <optional>
#include <vector>

class API;
class ProgressPages;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class Staff;
class StaffSession;

// Who is at the counter: the active people by name and a passcode. Enter in the list goes to the
// passcode, Enter there signs in; the screen then signs the person in on the session and closes with
// the person's id. "Forgot passcode?" opens the recovery over it. Wrong passcodes count against the
// person chosen, and the wait they bring is counted down on screen.
class SignInScreen final : public Screen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SignInScreen)

public:
    SignInScreen(std::shared_ptr<Staff> staff, std::shared_ptr<StaffSession> session,
                 std::shared_ptr<API> api, QWidget* parent = nullptr);

    QWidget* initialFocus() override;

    bool isBusy() const { return busy; }
    // The people offered, once read.
    const std::vector<Person>& people() const { return offered; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* _buildForm();
    void _retranslate();
    void _redraw();
    QCoro::Task<> _load();
    QCoro::Task<> _signIn();
    QCoro::Task<> _recover();
    std::optional<Person> _chosen() const;

    std::shared_ptr<Staff> staff;
    std::shared_ptr<StaffSession> session;
    std::shared_ptr<API> api;
    std::vector<Person> offered;
    bool loaded = false;
    bool busy = false;
    QString loadFailure;
    // The last refused check, shown until another person is chosen or the wait it tells of is over.
    std::optional<PasscodeCheck> refusal;
    QTimer countdown;

    ProgressPages* pages = nullptr;
    QLabel* heading = nullptr;
    QLabel* peopleLabel = nullptr;
    QListWidget* peopleList = nullptr;
    QLabel* passcodeLabel = nullptr;
    QLineEdit* passcodeField = nullptr;
    QPushButton* signInButton = nullptr;
    QLabel* message = nullptr;
    QPushButton* forgotButton = nullptr;
};
