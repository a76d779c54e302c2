/*
 * Lists the people who sign in and offers a manager the changes to them. _load() fills shown and
 * the list with the same people in the same order, and _selected() relies on that to turn the
 * current row into a person. An action tests _allowed(), and the selection where it needs one,
 * then runs a dialog whose submit function calls Staff, or hands a task to _change(). The actions
 * do not edit the list themselves; the staff's peopleChanged signal brings a reload.
 */
#include "screens/staff/people_screen.h"

#include "failure/failure.h"
#include "screens/staff/person_dialog.h"
#include "screens/staff/staff_texts.h"
#include "staff/staff.h"
#include "staff/staff_session.h"
#include "ui/control_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace {

QPushButton* button(QWidget* parent, const QString& name)
{
    auto* made = new QPushButton(parent);
    made->setObjectName(name);
    // Lets Enter press the focused button, which is off by default outside a dialog.
    made->setAutoDefault(true);
    return made;
}

QCoro::Task<> addPerson(std::shared_ptr<Staff> staff, PersonForm form)
{
    // The form belongs to this coroutine's frame, so its texts last until add() has finished.
    co_await staff->add(form.name, form.role, form.passcode, form.repeat);
}

} // namespace

PeopleScreen::PeopleScreen(std::shared_ptr<Staff> staff, std::shared_ptr<StaffSession> session,
                           QWidget* parent)
    : Screen(tr("People"), parent), staff(std::move(staff)), session(std::move(session))
{
    setObjectName(QStringLiteral("peopleScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(_buildContent(), 1, Qt::AlignHCenter);

    connect(peopleList, &QListWidget::currentRowChanged, this, &PeopleScreen::_redraw);
    connect(addButton, &QPushButton::clicked, this, [this] { _add(); });
    connect(renameButton, &QPushButton::clicked, this, [this] { _rename(); });
    connect(roleButton, &QPushButton::clicked, this, [this] { _toggleRole(); });
    connect(activeButton, &QPushButton::clicked, this, [this] { _toggleActive(); });
    connect(passcodeButton, &QPushButton::clicked, this, [this] { _resetPasscode(); });
    // Reads the member through this, because the parameter has been moved from. With the screen as
    // context, the connection ends when the screen is destroyed.
    connect(this->staff.get(), &Staff::peopleChanged, this, [this] { _load(); });
    // Comes before the load, so that the buttons have their texts, and those that need a person
    // are disabled, while the list is still empty.
    _retranslate();
    _load();
}

QWidget* PeopleScreen::_buildContent()
{
    auto* content = new QWidget(this);
    content->setMaximumWidth(560);
    listLabel = new QLabel(content);
    listLabel->setObjectName(QStringLiteral("peopleListLabel"));
    peopleList = new QListWidget(content);
    peopleList->setObjectName(QStringLiteral("peopleList"));
    peopleList->setMinimumWidth(320);
    addButton = button(content, QStringLiteral("addPersonButton"));
    renameButton = button(content, QStringLiteral("renamePersonButton"));
    roleButton = button(content, QStringLiteral("personRoleButton"));
    activeButton = button(content, QStringLiteral("personActiveButton"));
    passcodeButton = button(content, QStringLiteral("personPasscodeButton"));
    message = makeMessageLabel(content, QStringLiteral("peopleMessage"));

    auto* actions = new QVBoxLayout;
    for (QPushButton* action : {addButton, renameButton, roleButton, activeButton, passcodeButton})
        actions->addWidget(action);
    actions->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addWidget(peopleList, 1);
    columns->addLayout(actions);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(listLabel);
    layout->addLayout(columns, 1);
    layout->addWidget(message);
    return content;
}

void PeopleScreen::changeEvent(QEvent* event)
{
    Screen::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        _retranslate();
}

void PeopleScreen::_retranslate()
{
    setTitle(tr("People"));
    listLabel->setText(tr("People who sign in at this workstation"));
    labelControl(listLabel, peopleList);
    const std::pair<QPushButton*, QString> actions[] = {
        {addButton, tr("Add a person")}, {renameButton, tr("Rename")}, {passcodeButton, tr("New passcode")}};
    for (const auto& [action, text] : actions) {
        action->setText(text);
        action->setAccessibleName(text);
    }
    // The rows and the role and active buttons have texts that depend on the people, so they get
    // the new language there.
    _redraw();
}

std::optional<Person> PeopleScreen::_selected() const
{
    const int row = peopleList->currentRow();
    if (row < 0 || row >= int(shown.size()))
        return std::nullopt;
    // Returns a copy, so that an action keeps its person while a reload replaces shown.
    return shown[size_t(row)];
}

void PeopleScreen::_redraw()
{
    // Bounded by both lengths, because a change of the current row can bring control here while
    // _load() refills the list, when the two may differ.
    for (int row = 0; row < peopleList->count() && row < int(shown.size()); ++row) {
        const Person& person = shown[size_t(row)];
        // The two-value arg() fills both places in one pass, so a name that contains %2 is left as
        // it is; chained calls would replace it.
        const QString text = person.active ? tr("%1 (%2)").arg(person.name, roleText(person.role))
                                           : tr("%1 (%2, inactive)").arg(person.name, roleText(person.role));
        peopleList->item(row)->setText(text);
    }
    const std::optional<Person> selected = _selected();
    const bool manager = selected && selected->isManager();
    // With nobody selected the two buttons read "Make manager" and "Deactivate", but are disabled.
    const bool active = !selected || selected->active;
    roleButton->setText(manager ? tr("Make cashier") : tr("Make manager"));
    roleButton->setAccessibleName(roleButton->text());
    activeButton->setText(active ? tr("Deactivate") : tr("Activate"));
    activeButton->setAccessibleName(activeButton->text());
    for (QPushButton* action : {renameButton, roleButton, activeButton, passcodeButton})
        action->setEnabled(selected.has_value());
}

QWidget* PeopleScreen::initialFocus()
{
    return peopleList;
}

QCoro::Task<> PeopleScreen::_load()
{
    QPointer self(this);
    const std::shared_ptr<Staff> people = staff;
    try {
        const std::vector<Person> everyone = co_await people->people();
        if (!self || !isOpen())
            co_return;
        // Read before shown is replaced, since _selected() looks the row up in it.
        const QString selectedId = _selected() ? _selected()->id : QString();
        shown = everyone;
        peopleList->clear();
        int selectedRow = 0;
        for (const Person& person : shown) {
            // count() is the row this person is about to get. With B selected in A, B, C and a new
            // list of A, D, B, two rows exist when B is reached, so row 2 is selected. If the
            // person is no longer listed, row 0 is.
            if (person.id == selectedId)
                selectedRow = peopleList->count();
            peopleList->addItem(person.name);
        }
        if (!shown.empty())
            peopleList->setCurrentRow(selectedRow);
        // Puts the full texts in place of the bare names, and disables the buttons when the list
        // is empty and no row was set.
        _redraw();
    } catch (...) {
        if (self && isOpen())
            showMessage(message,
                        tr("The people could not be read: ") + failureText(std::current_exception()));
    }
}

bool PeopleScreen::_allowed()
{
    // Asked anew at every action, so a change in what the session permits counts from the next
    // click.
    if (session->may(ManagerAction::ManagePeople))
        return true;
    showMessage(message, tr("Only a manager can change the people."));
    return false;
}

QCoro::Task<> PeopleScreen::_add()
{
    if (!_allowed())
        co_return;
    const std::shared_ptr<Staff> people = staff;
    // Captures the staff and not the screen, so the submit function does not depend on the screen
    // living on.
    const PersonDialog::Submit submit = [people](PersonForm form) {
        return addPerson(people, std::move(form));
    };
    showMessage(message, QString());
    co_await PersonDialog::run(this, PersonDialog::Kind::NewPerson, QString(), submit);
}

QCoro::Task<> PeopleScreen::_rename()
{
    const std::optional<Person> person = _selected();
    if (!person || !_allowed())
        co_return;
    const std::shared_ptr<Staff> people = staff;
    // Holds the ID, not the row, because a reload while the dialog is open may move the person to
    // another row.
    const PersonDialog::Submit submit = [people, id = person->id](PersonForm form) {
        return people->rename(id, form.name);
    };
    showMessage(message, QString());
    co_await PersonDialog::run(this, PersonDialog::Kind::Rename, person->name, submit);
}

QCoro::Task<> PeopleScreen::_resetPasscode()
{
    const std::optional<Person> person = _selected();
    if (!person || !_allowed())
        co_return;
    const std::shared_ptr<Staff> people = staff;
    const PersonDialog::Submit submit = [people, id = person->id](PersonForm form) {
        return people->resetPasscode(id, form.passcode, form.repeat);
    };
    showMessage(message, QString());
    if (co_await PersonDialog::run(this, PersonDialog::Kind::NewPasscode, person->name, submit))
        showMessage(message, tr("%1 has a new passcode.").arg(person->name));
}

QCoro::Task<> PeopleScreen::_toggleRole()
{
    const std::optional<Person> person = _selected();
    if (!person || !_allowed())
        co_return;
    // An exception carried by the task comes out at the co_await in _change(), so both toggles
    // share its one catch.
    QCoro::Task<> change =
        staff->setRole(person->id, person->isManager() ? StaffRole::Cashier : StaffRole::Manager);
    co_await _change(std::move(change));
}

QCoro::Task<> PeopleScreen::_toggleActive()
{
    const std::optional<Person> person = _selected();
    if (!person || !_allowed())
        co_return;
    QCoro::Task<> change = staff->setActive(person->id, !person->active);
    co_await _change(std::move(change));
}

// Runs a change of the selected person and says why when it is refused.
QCoro::Task<> PeopleScreen::_change(QCoro::Task<> change)
{
    // The catch runs after the wait, when the screen may be destroyed or closed, and must test for
    // both before it shows a message.
    QPointer self(this);
    showMessage(message, QString());
    try {
        co_await change;
    } catch (...) {
        if (self && isOpen())
            showMessage(message, failureText(std::current_exception()));
    }
}
