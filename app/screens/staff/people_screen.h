#pragma once

#include "staff/person.h"
#include "ui/screen.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class Staff;
class StaffSession;

// The people who sign in at this workstation, for managers: add a person, rename, make a manager or a
// cashier, deactivate or activate again, and set a new passcode. Only a signed-in manager may change
// anything (see ManagerAction::ManagePeople); the last active manager can be neither demoted nor
// deactivated.
class PeopleScreen final : public Screen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PeopleScreen)

public:
    PeopleScreen(std::shared_ptr<Staff> staff, std::shared_ptr<StaffSession> session,
                 QWidget* parent = nullptr);

    QWidget* initialFocus() override;

    const std::vector<Person>& people() const { return shown; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* _buildContent();
    void _retranslate();
    void _redraw();
    QCoro::Task<> _load();
    std::optional<Person> _selected() const;
    bool _allowed();
    QCoro::Task<> _add();
    QCoro::Task<> _rename();
    QCoro::Task<> _resetPasscode();
    QCoro::Task<> _toggleRole();
    QCoro::Task<> _toggleActive();
    QCoro::Task<> _change(QCoro::Task<> change);

    std::shared_ptr<Staff> staff;
    std::shared_ptr<StaffSession> session;
    std::vector<Person> shown;

    QLabel* listLabel = nullptr;
    QListWidget* peopleList = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* renameButton = nullptr;
    QPushButton* roleButton = nullptr;
    QPushButton* activeButton = nullptr;
    QPushButton* passcodeButton = nullptr;
    QLabel* message = nullptr;
};
