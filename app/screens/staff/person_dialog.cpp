/*
 * Shows a modal form about one person, has the caller's callback store what was typed, and reports
 * how it ended. The constructor builds the fields that the kind needs and leaves the other field
 * pointers null; _submit reads those nulls to know what to collect and check. Control goes from
 * run, which opens the box and waits for finished, to _submit, which awaits the callback and
 * accepts the box on success. A bad entry or a failed store leaves the box open for another try.
 */
#include "screens/staff/person_dialog.h"

#include "failure/failure.h"
#include "screens/staff/staff_texts.h"
#include "staff/passcode.h"
#include "staff/people_store.h"
#include "ui/control_label.h"

#include <QComboBox>
#include <QCoro/QCoroSignal>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace {

bool hasName(PersonDialog::Kind kind)
{
    return kind != PersonDialog::Kind::NewPasscode;
}

// Rename is the one kind without passcode fields, and NewPasscode the one without a name, so each
// kind has at least one of the two groups.
bool hasPasscode(PersonDialog::Kind kind)
{
    return kind != PersonDialog::Kind::Rename;
}

} // namespace

QCoro::Task<bool> PersonDialog::run(QWidget* parent, Kind kind, QString name, Submit submit)
{
    QPointer<PersonDialog> box = new PersonDialog(kind, name, std::move(submit), parent);
    box->open();
    // Not deleted on close: the wait resumes from the event loop, and a deleted box would never resume it.
    co_await qCoro(box.data(), &QDialog::finished);
    // The box belongs to its parent and may have gone with it during the wait, so the pointer is
    // tested before result() is read. A vanished box counts as not done.
    const bool done = box && box->result() == QDialog::Accepted;
    if (box)
        box->deleteLater();
    co_return done;
}

PersonDialog::PersonDialog(Kind kind, const QString& name, Submit submit, QWidget* parent)
    : QDialog(parent), kind(kind), submit(std::move(submit))
{
    setObjectName(QStringLiteral("personDialog"));
    setModal(true);
    QString title;
    QString intro;
    QString action;
    switch (kind) {
    case Kind::NewPerson:
        title = action = tr("Add a person");
        break;
    case Kind::FirstManager:
        title = action = tr("Turn on cashiers' sign-in");
        intro = tr("Name the first manager and set their passcode. From now on everyone signs in at the "
                   "counter, and what a cashier may not do alone needs a manager.");
        break;
    case Kind::Rename:
        title = tr("Rename %1").arg(name);
        action = tr("Rename");
        break;
    case Kind::NewPasscode:
        title = tr("New passcode for %1").arg(name);
        action = tr("Set passcode");
        break;
    }
    setWindowTitle(title);
    setAccessibleName(title);

    auto* layout = new QVBoxLayout(this);
    if (!intro.isEmpty()) {
        auto* introLabel = new QLabel(intro, this);
        introLabel->setObjectName(QStringLiteral("personIntro"));
        introLabel->setWordWrap(true);
        layout->addWidget(introLabel);
    }
    // _addRow appends to this layout, so it has to exist before the first row is added.
    fields = new QFormLayout;
    layout->addLayout(fields);
    if (hasName(kind)) {
        nameField = _addRow(QStringLiteral("personNameField"), tr("Name"), false);
        nameField->setMaxLength(PeopleStore::longestName);
        nameField->setText(kind == Kind::Rename ? name : QString());
    }
    if (kind == Kind::NewPerson) {
        roleList = new QComboBox(this);
        roleList->setObjectName(QStringLiteral("personRoleList"));
        // The order matters: _submit reads row 1 as Manager and anything else as Cashier. A new
        // role or another order here needs the same change there.
        roleList->addItem(roleText(StaffRole::Cashier));
        roleList->addItem(roleText(StaffRole::Manager));
        auto* label = new QLabel(tr("Role"), this);
        labelControl(label, roleList);
        fields->addRow(label, roleList);
    }
    if (hasPasscode(kind)) {
        passcodeField =
            _addRow(QStringLiteral("personPasscodeField"), tr("Passcode (at least 6 digits)"), true);
        repeatField = _addRow(QStringLiteral("personRepeatField"), tr("Passcode again"), true);
    }
    message = makeMessageLabel(this, QStringLiteral("personMessage"));
    layout->addWidget(message);

    cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("personCancelButton"));
    cancelButton->setAccessibleName(tr("Cancel"));
    // Enter in a dialog presses the default button. Without this, Cancel would become the default
    // while it has the focus, and Enter there would cancel instead of submitting.
    cancelButton->setAutoDefault(false);
    okButton = new QPushButton(action, this);
    okButton->setObjectName(QStringLiteral("personOkButton"));
    okButton->setAccessibleName(action);
    okButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancelButton);
    buttons->addWidget(okButton);
    layout->addLayout(buttons);

    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on to its end
    // without being awaited.
    connect(okButton, &QPushButton::clicked, this, [this] { _submit(); });
}

QLineEdit* PersonDialog::_addRow(const QString& objectName, const QString& label, bool passcode)
{
    QLineEdit* field = passcode ? makePasscodeField(this, objectName) : new QLineEdit(this);
    field->setObjectName(objectName);
    field->setMinimumWidth(260);
    auto* caption = new QLabel(label, this);
    labelControl(caption, field);
    fields->addRow(caption, field);
    return field;
}

QCoro::Task<> PersonDialog::_submit()
{
    // A second click while the store is still running must not store the form twice.
    if (submitting)
        co_return;
    PersonForm form;
    if (nameField)
        form.name = nameField->text();
    if (roleList)
        form.role = roleList->currentIndex() == 1 ? StaffRole::Manager : StaffRole::Cashier;
    if (passcodeField) {
        form.passcode = takeText(passcodeField);
        form.repeat = takeText(repeatField);
    }
    // The name is checked first, so a blank name hides a passcode problem until the next try. A
    // name of spaces counts as blank, because simplified() reduces it to nothing.
    std::optional<QString> problem;
    if (nameField && form.name.simplified().isEmpty())
        problem = tr("A person needs a name.");
    else if (passcodeField)
        problem = newPasscodeProblem(form.passcode, form.repeat);
    // The focus goes to the field at fault. passcodeField cannot be null in that choice: without a
    // passcode field, a blank name is the only problem that can be found.
    if (problem) {
        showMessage(message, *problem);
        (nameField && form.name.simplified().isEmpty() ? nameField : passcodeField)
            ->setFocus(Qt::OtherFocusReason);
        co_return;
    }
    // The box can be destroyed while the store runs. The local copy of the callback keeps it, and
    // whatever it captured, alive until the awaited task ends.
    QPointer self(this);
    const Submit store = submit;
    submitting = true;
    setEnabled(false);
    QString failure;
    try {
        co_await store(std::move(form));
    } catch (...) {
        failure = failureText(std::current_exception());
    }
    // self has to be tested first, since isVisible() already touches the box. A box that was
    // closed in the meantime gets neither a message nor a second result.
    if (!self || !isVisible())
        co_return;
    submitting = false;
    // A disabled widget cannot take the focus, so the box is enabled again before setFocus below.
    setEnabled(true);
    // An empty failure text stands for success; accept() then emits finished, which lets run
    // resolve to true.
    if (failure.isEmpty()) {
        accept();
        co_return;
    }
    showMessage(message, failure);
    (passcodeField ? passcodeField : nameField)->setFocus(Qt::OtherFocusReason);
}
