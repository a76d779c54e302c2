#pragma once

#include "staff/person.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QTimer>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Staff;

// A manager's approval of what a cashier may not do alone: a modal box over the current screen that
// says what is to be approved, where a manager picks their name and types their passcode. Wrong
// passcodes count against that manager as at sign-in, and the wait they bring is counted down. Approve
// (or Enter) closes it with the approving manager once the passcode is right; Cancel or Escape closes it
// with none.
class ApprovalDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ApprovalDialog)

public:
    // Asks for an approval of `what` (a sentence such as a limit's reason) over `parent`, which may be
    // gone when it ends; resolves to the approving manager, or none when cancelled. Nothing the
    // approval is for may go ahead without it.
    static QCoro::Task<std::optional<Approval>> ask(QWidget* parent, std::shared_ptr<Staff> staff,
                                                    QString what);

    ApprovalDialog(std::shared_ptr<Staff> staff, std::vector<Person> managers, const QString& what,
                   QWidget* parent);

    const std::optional<Approval>& approval() const { return approved; }
    bool isChecking() const { return checking; }

private:
    void _redraw();
    QCoro::Task<> _approve();

    std::shared_ptr<Staff> staff;
    std::vector<Person> managers;
    std::optional<Approval> approved;
    std::optional<PasscodeCheck> refusal;
    QString failure;
    bool checking = false;
    QTimer countdown;

    QComboBox* managerList = nullptr;
    QLineEdit* passcodeField = nullptr;
    QLabel* message = nullptr;
    QPushButton* approveButton = nullptr;
    QPushButton* cancelButton = nullptr;
};
