/*
 * Obtains a manager's approval through a modal box. ask() gathers the active managers, opens the
 * box, waits for its finished signal and returns what the box stored in approved. Inside,
 * _approve() sends the chosen manager's ID and the passcode to Staff, then either accepts the box
 * or keeps it open with a refusal or failure. _redraw() derives the message, the countdown timer
 * and the enabled controls from managers, refusal, failure and checking, so it must follow a
 * change to these while the box stays open.
 */
#include "screens/staff/approval_dialog.h"

#include "failure/failure.h"
#include "screens/staff/staff_texts.h"
#include "staff/staff.h"
#include "ui/control_label.h"
#include "ui/keys.h"

#include <QComboBox>
#include <QCoro/QCoroSignal>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <chrono>
#include <utility>

QCoro::Task<std::optional<Approval>> ApprovalDialog::ask(QWidget* parent, std::shared_ptr<Staff> staff,
                                                         QString what)
{
    QPointer<QWidget> over(parent);
    const std::vector<Person> everyone = co_await staff->people();
    std::vector<Person> managers;
    for (const Person& person : everyone) {
        if (person.active && person.isManager())
            managers.push_back(person);
    }
    // The parent may be destroyed while the people are read; with nothing to open over, the answer
    // is no approval.
    if (!over)
        co_return std::nullopt;
    QPointer<ApprovalDialog> box = new ApprovalDialog(std::move(staff), std::move(managers), what, over);
    box->open();
    // Not deleted on close: the wait resumes from the event loop, and a deleted box would never resume it.
    co_await qCoro(box.data(), &QDialog::finished);
    // The result is copied out before deleteLater(), and a box that is already gone counts as no
    // approval.
    std::optional<Approval> approval = box ? box->approval() : std::nullopt;
    if (box)
        box->deleteLater();
    co_return approval;
}

ApprovalDialog::ApprovalDialog(std::shared_ptr<Staff> staff, std::vector<Person> managers,
                               const QString& what, QWidget* parent)
    : QDialog(parent), staff(std::move(staff)), managers(std::move(managers))
{
    setObjectName(QStringLiteral("approvalDialog"));
    setWindowTitle(tr("Manager approval"));
    setAccessibleName(tr("Manager approval"));
    setModal(true);

    auto* reason = new QLabel(what, this);
    reason->setObjectName(QStringLiteral("approvalReason"));
    reason->setWordWrap(true);
    reason->setTextFormat(Qt::PlainText);
    reason->setAccessibleName(what);
    auto* request = new QLabel(tr("A manager approves it with their passcode."), this);
    request->setObjectName(QStringLiteral("approvalRequest"));
    request->setWordWrap(true);

    managerList = new QComboBox(this);
    managerList->setObjectName(QStringLiteral("approvalManagerList"));
    // Reads the member through this, because the parameter of the same name has been moved from.
    // Items are added in the order of managers, so the combo index is also the index into it.
    for (const Person& manager : this->managers)
        managerList->addItem(manager.name);
    passcodeField = makePasscodeField(this, QStringLiteral("approvalPasscodeField"));
    auto* managerLabel = new QLabel(tr("Manager"), this);
    managerLabel->setObjectName(QStringLiteral("approvalManagerLabel"));
    labelControl(managerLabel, managerList);
    auto* passcodeLabel = new QLabel(tr("Passcode"), this);
    passcodeLabel->setObjectName(QStringLiteral("approvalPasscodeLabel"));
    labelControl(passcodeLabel, passcodeField);
    message = makeMessageLabel(this, QStringLiteral("approvalMessage"));

    cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("approvalCancelButton"));
    cancelButton->setAccessibleName(tr("Cancel"));
    // Push buttons in a dialog are auto-default, and a focused Cancel would otherwise take Enter
    // over from Approve.
    cancelButton->setAutoDefault(false);
    approveButton = new QPushButton(tr("Approve"), this);
    approveButton->setObjectName(QStringLiteral("approvalApproveButton"));
    approveButton->setAccessibleName(tr("Approve"));
    approveButton->setToolTip(withKeys(tr("Approve"), {QKeySequence(Qt::Key_Return)}));
    approveButton->setDefault(true);

    auto* fields = new QFormLayout;
    fields->addRow(managerLabel, managerList);
    fields->addRow(passcodeLabel, passcodeField);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancelButton);
    buttons->addWidget(approveButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(reason);
    layout->addWidget(request);
    layout->addLayout(fields);
    layout->addWidget(message);
    layout->addLayout(buttons);

    countdown.setInterval(std::chrono::seconds(1));
    connect(&countdown, &QTimer::timeout, this, &ApprovalDialog::_redraw);
    // A refusal belongs to the manager it was given for, so another choice drops it. The
    // connection follows the filling of the list, as the first item added already changes the
    // index, before the widgets that _redraw() needs exist.
    connect(managerList, &QComboBox::currentIndexChanged, this, [this] {
        refusal.reset();
        _redraw();
    });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(approveButton, &QPushButton::clicked, this, [this] { _approve(); });
    connect(passcodeField, &QLineEdit::returnPressed, this, [this] { _approve(); });
    _redraw();
    passcodeField->setFocus(Qt::OtherFocusReason);
}

void ApprovalDialog::_redraw()
{
    const QDateTime now = staff->now();
    // Having no managers outranks a refusal, and a refusal outranks a failure.
    QString shown = failure;
    if (managers.empty())
        shown = tr("No active manager is set up on this workstation.");
    else if (refusal)
        shown = passcodeCheckText(*refusal, now, true);
    showMessage(message, shown);
    // A tick of the timer comes back here, and the one that finds the wait over stops it. start()
    // on a running timer would begin its second anew, hence the test.
    const bool counting = refusal && isCountingDown(*refusal, now);
    if (counting && !countdown.isActive())
        countdown.start();
    else if (!counting)
        countdown.stop();
    const bool open = !managers.empty() && !checking;
    managerList->setEnabled(open);
    passcodeField->setEnabled(open);
    approveButton->setEnabled(open);
}

QCoro::Task<> ApprovalDialog::_approve()
{
    // An empty list gives index -1, which ends here, as does a second request while a check is
    // running.
    const int index = managerList->currentIndex();
    if (checking || index < 0 || index >= int(managers.size()))
        co_return;
    const QString passcode = takeText(passcodeField);
    if (passcode.isEmpty())
        co_return;
    QPointer self(this);
    const std::shared_ptr<Staff> people = staff;
    const QString id = managers[size_t(index)].id;
    checking = true;
    failure.clear();
    _redraw();
    std::optional<PasscodeCheck> check;
    try {
        check = co_await people->check(id, passcode, true);
    } catch (...) {
        if (self)
            failure = tr("The passcode could not be checked: ") + failureText(std::current_exception());
    }
    // Cancelled meanwhile: an approval that came too late approves nothing.
    if (!self || !isVisible())
        co_return;
    checking = false;
    // The approval is stored before accept(), because accept() emits finished and ask() then reads
    // approval().
    if (check && check->accepted()) {
        approved = Approval{check->person};
        accept();
        co_return;
    }
    // After an exception check is empty, so this also clears an earlier refusal and lets _redraw()
    // show the failure.
    refusal = check;
    _redraw();
    // Comes after _redraw(), which enables the field again, since a disabled field cannot take the
    // focus.
    passcodeField->setFocus(Qt::OtherFocusReason);
}
