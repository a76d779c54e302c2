/*
 * Switches cashiers' sign-in on or off and edits its limits. _load() reads the stored state into
 * on and loaded, and until that succeeds the switch and fields stay disabled. A click goes through
 * _switch(), which holds switching while _turnOn() or _turnOff() runs its dialog; on changes once
 * that work is done. Edits stay in the fields until save() stores them and makes them the new
 * loaded. _redraw() derives the switch, the summary and the enabled controls from on, loaded and
 * switching.
 */
#include "screens/staff/cashiers_panel.h"

#include "failure/failure.h"
#include "screens/staff/approval_dialog.h"
#include "screens/staff/people_screen.h"
#include "screens/staff/person_dialog.h"
#include "screens/staff/staff_texts.h"
#include "staff/staff.h"
#include "staff/staff_session.h"
#include "ui/control_label.h"
#include "ui/navigator.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <tuple>
#include <utility>

namespace {

// Turns the control on with the form's manager, who is signed in at once.
QCoro::Task<> turnOn(std::shared_ptr<Staff> staff, std::shared_ptr<StaffSession> session, PersonForm form)
{
    // If enable() throws, signIn() is not reached and the exception goes to whoever awaits the
    // task. The parameters are taken by value, so they live in the coroutine's frame through the
    // wait.
    const Person manager = co_await staff->enable(form.name, form.passcode, form.repeat);
    session->signIn(manager);
}

} // namespace

CashiersPanel::CashiersPanel(std::shared_ptr<Staff> staff, std::shared_ptr<StaffSession> session,
                             QWidget* parent)
    : QWidget(parent), staff(std::move(staff)), session(std::move(session))
{
    setObjectName(QStringLiteral("cashiersPanel"));
    cashiersSwitch = new QCheckBox(this);
    cashiersSwitch->setObjectName(QStringLiteral("cashiersSwitch"));
    // The stored state is not known yet; _redraw() enables the switch once _load() has filled
    // loaded.
    cashiersSwitch->setEnabled(false);
    summary = new QLabel(this);
    summary->setObjectName(QStringLiteral("cashiersSummary"));
    summary->setWordWrap(true);
    limitsCaption = new QLabel(this);
    limitsCaption->setObjectName(QStringLiteral("cashiersLimitsCaption"));
    limitsCaption->setWordWrap(true);

    auto* fields = new QFormLayout;
    // label and field are references to the member pointers, so a call also sets the members that
    // _retranslate(), _redraw() and _show() use later.
    const auto addRow = [this, fields](QLabel*& label, QSpinBox*& field, const QString& name) {
        label = new QLabel(this);
        label->setObjectName(name + QStringLiteral("Label"));
        field = _addLimitField(name + QStringLiteral("Field"));
        fields->addRow(label, field);
    };
    addRow(addPerChangeLabel, addPerChangeField, QStringLiteral("addPerChange"));
    addRow(addPerDayLabel, addPerDayField, QStringLiteral("addPerDay"));
    addRow(removePerChangeLabel, removePerChangeField, QStringLiteral("removePerChange"));
    addRow(removePerDayLabel, removePerDayField, QStringLiteral("removePerDay"));
    addRow(idleLabel, idleField, QStringLiteral("idleMinutes"));
    // Replaces the points range that _addLimitField() has set.
    idleField->setRange(StaffSettings::fewestIdleMinutes, StaffSettings::mostIdleMinutes);

    peopleButton = new QPushButton(this);
    peopleButton->setObjectName(QStringLiteral("cashiersPeopleButton"));
    // Outside a dialog auto-default is off, and Enter would not press the focused button.
    peopleButton->setAutoDefault(true);
    message = makeMessageLabel(this, QStringLiteral("cashiersMessage"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cashiersSwitch);
    layout->addWidget(summary);
    layout->addWidget(limitsCaption);
    layout->addLayout(fields);
    layout->addWidget(peopleButton, 0, Qt::AlignLeading);
    layout->addWidget(message);

    // clicked, not toggled: only the person's own click asks; the box is set back until it is done.
    connect(cashiersSwitch, &QCheckBox::clicked, this, [this] { _switch(); });
    connect(peopleButton, &QPushButton::clicked, this, [this] { _openPeople(); });
    _retranslate();
    _load();
}

QSpinBox* CashiersPanel::_addLimitField(const QString& name)
{
    auto* field = new QSpinBox(this);
    field->setObjectName(name);
    // A spin box clamps what setValue() gives it, so a stored limit outside this range would show
    // as a different number and changedSettings() would report an edit nobody made.
    field->setRange(0, int(PointsLimits::highest));
    field->setGroupSeparatorShown(true);
    return field;
}

void CashiersPanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        _retranslate();
}

void CashiersPanel::_retranslate()
{
    cashiersSwitch->setText(tr("Cashiers sign in with a passcode"));
    cashiersSwitch->setAccessibleName(tr("Cashiers sign in with a passcode"));
    limitsCaption->setText(tr("Without a manager, a cashier may change at most:"));
    const std::tuple<QLabel*, QSpinBox*, QString> rows[] = {
        {addPerChangeLabel, addPerChangeField, tr("Points added in one change")},
        {addPerDayLabel, addPerDayField, tr("Points added in a day")},
        {removePerChangeLabel, removePerChangeField, tr("Points removed in one change")},
        {removePerDayLabel, removePerDayField, tr("Points removed in a day")},
        {idleLabel, idleField, tr("Lock after this many minutes without use")},
    };
    for (const auto& [label, field, text] : rows) {
        label->setText(text);
        labelControl(label, field);
    }
    peopleButton->setText(tr("People…"));
    peopleButton->setAccessibleName(tr("People who sign in"));
    // The summary depends on the switch as well as the language, so its text is set there.
    _redraw();
}

void CashiersPanel::_redraw()
{
    // setChecked() does not emit clicked, so setting the box from here cannot start _switch()
    // again.
    cashiersSwitch->setChecked(on);
    cashiersSwitch->setEnabled(loaded.has_value() && !switching);
    summary->setText(on ? tr("Everyone signs in at the counter. What a cashier may not do alone needs a "
                             "manager's passcode.")
                        : tr("Off: nobody signs in, and everyone at the counter may do everything."));
    const bool editable = on && loaded.has_value() && !switching;
    for (QWidget* control :
         std::initializer_list<QWidget*>{addPerChangeField, addPerDayField, removePerChangeField,
                                         removePerDayField, idleField, peopleButton})
        control->setEnabled(editable);
}

void CashiersPanel::_show(const StaffSettings& settings)
{
    addPerChangeField->setValue(int(settings.limits.addPerChange));
    addPerDayField->setValue(int(settings.limits.addPerDay));
    removePerChangeField->setValue(int(settings.limits.removePerChange));
    removePerDayField->setValue(int(settings.limits.removePerDay));
    idleField->setValue(settings.idleMinutes);
}

StaffSettings CashiersPanel::_fieldSettings() const
{
    StaffSettings settings;
    settings.limits = {addPerChangeField->value(), addPerDayField->value(), removePerChangeField->value(),
                       removePerDayField->value()};
    settings.idleMinutes = idleField->value();
    return settings;
}

std::optional<StaffSettings> CashiersPanel::changedSettings() const
{
    // While sign-in is off the fields are disabled and there is nothing to store. With 500 stored
    // and 600 in one field the whole set is returned; with the field back at 500 there is no
    // change.
    if (!loaded || !on)
        return std::nullopt;
    const StaffSettings settings = _fieldSettings();
    if (settings == *loaded)
        return std::nullopt;
    return settings;
}

QCoro::Task<> CashiersPanel::save()
{
    const std::optional<StaffSettings> changed = changedSettings();
    if (!changed)
        co_return;
    QPointer self(this);
    const std::shared_ptr<Staff> store = staff;
    // If this throws, loaded keeps the old values and the edits still count as unsaved. On success
    // loaded takes the copy that was stored, not the fields, so an edit made during the wait still
    // counts as a change.
    co_await store->setSettings(*changed);
    if (self)
        loaded = *changed;
}

QCoro::Task<> CashiersPanel::_load()
{
    QPointer self(this);
    const std::shared_ptr<Staff> store = staff;
    try {
        // Both reads finish before a member is set, so a failure in either leaves the panel
        // unloaded and its switch disabled.
        const bool enabled = co_await store->isEnabled();
        const StaffSettings settings = co_await store->settings();
        if (!self)
            co_return;
        on = enabled;
        loaded = settings;
        _show(settings);
        showMessage(message, QString());
    } catch (...) {
        if (self)
            showMessage(message,
                        tr("Cashiers' sign-in could not be read: ") + failureText(std::current_exception()));
    }
    if (self)
        _redraw();
}

QCoro::Task<> CashiersPanel::_switch()
{
    // The box shows what is stored until the change is made.
    _redraw();
    if (switching || !loaded)
        co_return;
    QPointer self(this);
    // Holds off a second click and disables the controls while the dialog is open. A cancelled
    // dialog leaves on as it was, and the last _redraw() shows that.
    switching = true;
    _redraw();
    if (on)
        co_await _turnOff();
    else
        co_await _turnOn();
    if (!self)
        co_return;
    switching = false;
    _redraw();
}

QCoro::Task<> CashiersPanel::_turnOn()
{
    QPointer self(this);
    const std::shared_ptr<Staff> store = staff;
    const std::shared_ptr<StaffSession> signIns = session;
    // The lambda is no coroutine itself: it passes its captures by value to turnOn(), so the
    // running task does not depend on the lambda living on. It does not capture the panel, which
    // may be destroyed during the wait.
    const PersonDialog::Submit submit = [store, signIns](PersonForm form) {
        return turnOn(store, signIns, std::move(form));
    };
    const bool done = co_await PersonDialog::run(this, PersonDialog::Kind::FirstManager, QString(), submit);
    if (!self || !done)
        co_return;
    // Set before the signal, so that a slot which asks isOn() gets the new state.
    on = true;
    showMessage(message, QString());
    Q_EMIT switched(true);
}

QCoro::Task<> CashiersPanel::_turnOff()
{
    QPointer self(this);
    const std::shared_ptr<Staff> store = staff;
    const std::shared_ptr<StaffSession> signIns = session;
    try {
        const std::optional<Approval> approval =
            co_await ApprovalDialog::ask(this, store, tr("Turn cashiers' sign-in off."));
        if (!approval)
            co_return;
        co_await store->disable(*approval);
        // Comes before the test of self, because the session must follow what is now stored even
        // when the panel is gone.
        signIns->setRequired(false);
        if (!self)
            co_return;
        on = false;
        showMessage(message, QString());
        Q_EMIT switched(false);
    } catch (...) {
        if (self)
            showMessage(message,
                        tr("Cashiers' sign-in was not turned off: ") + failureText(std::current_exception()));
    }
}

QCoro::Task<> CashiersPanel::_openPeople()
{
    Navigator* screens = Navigator::of(this);
    if (!screens || !on)
        co_return;
    // The panel is not touched after the wait, so it may be destroyed while the screen is open.
    // ScreenDropped is taken as an ordinary end of the wait.
    try {
        auto* people = new PeopleScreen(staff, session);
        co_await screens->push(people);
    } catch (const ScreenDropped&) {
    }
}
