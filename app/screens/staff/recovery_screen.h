#pragma once

#include "ui/screen.h"

#include <QCoro/QCoroTask>
#include <memory>

class API;
class ProgressPages;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class RecoveryFlow;
class Staff;
class StaffSession;

// "Forgot passcode?": the person at the counter proves to own the merchant's account with the
// dashboard e-mail and password (the workstation is registered again), then names a manager, an
// existing one or someone new, and sets a new passcode, typed twice. Closes with the manager's id once
// the manager is signed in on the session. Enter moves from field to field and goes on from the last.
class RecoveryScreen final : public Screen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecoveryScreen)

public:
    RecoveryScreen(std::shared_ptr<API> api, std::shared_ptr<Staff> staff,
                   std::shared_ptr<StaffSession> session, QWidget* parent = nullptr);

    QWidget* initialFocus() override;

    bool isBusy() const { return busy; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* _buildProofPage();
    QWidget* _buildManagerPage();
    QLineEdit* _addField(QWidget* page, QLabel*& label, const QString& name);
    void _retranslate();
    void _redraw();
    QCoro::Task<> _prove();
    QCoro::Task<> _loadManagers();
    QCoro::Task<> _appoint();

    std::shared_ptr<RecoveryFlow> flow;
    std::shared_ptr<Staff> staff;
    std::shared_ptr<StaffSession> session;
    bool busy = false;
    QString shownMessage;

    ProgressPages* pages = nullptr;
    QStackedWidget* steps = nullptr;
    QWidget* proofPage = nullptr;
    QWidget* managerPage = nullptr;
    QLabel* proofIntro = nullptr;
    QLabel* emailLabel = nullptr;
    QLineEdit* emailField = nullptr;
    QLabel* passwordLabel = nullptr;
    QLineEdit* passwordField = nullptr;
    QPushButton* registerButton = nullptr;
    QLabel* managerIntro = nullptr;
    QLabel* nameLabel = nullptr;
    QComboBox* nameField = nullptr;
    QLabel* passcodeLabel = nullptr;
    QLineEdit* passcodeField = nullptr;
    QLabel* repeatLabel = nullptr;
    QLineEdit* repeatField = nullptr;
    QPushButton* finishButton = nullptr;
    QLabel* message = nullptr;
};
