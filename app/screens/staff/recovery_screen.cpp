/*
 * Leads the person at the counter through two steps, proof of ownership and then the naming of a
 * manager, with one message line below both. RecoveryFlow holds the progress: _redraw and
 * initialFocus ask it whether ownership is proven, so the screen keeps no step counter of its own.
 * _prove moves the flow to the second step and starts _loadManagers, and _appoint finishes by
 * signing the manager in and closing the screen. Both set busy while they wait, which blocks a
 * second start, and both hold their own shared pointers because the screen may go away meanwhile.
 */
#include "screens/staff/recovery_screen.h"

#include "api/api.h"
#include "failure/failure.h"
#include "screens/staff/staff_texts.h"
#include "staff/recovery_flow.h"
#include "staff/staff.h"
#include "staff/staff_session.h"
#include "ui/control_label.h"
#include "ui/keys.h"
#include "ui/progress_pages.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <utility>

namespace {

QLabel* introLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

// Outside a dialog a push button ignores Enter unless autoDefault is on; with it, Enter presses
// the button that has the focus.
QPushButton* actionButton(QWidget* parent, const QString& name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setAutoDefault(true);
    return button;
}

} // namespace

// Members are initialised in the order of their declaration, and flow is declared before staff.
// That is why the flow can still copy the staff parameter here before it is moved into the member;
// swapping the declarations would hand the flow a null pointer.
RecoveryScreen::RecoveryScreen(std::shared_ptr<API> api, std::shared_ptr<Staff> staff,
                               std::shared_ptr<StaffSession> session, QWidget* parent)
    : Screen(tr("Set up a manager again"), parent),
      flow(std::make_shared<RecoveryFlow>(std::move(api), staff)), staff(std::move(staff)),
      session(std::move(session))
{
    setObjectName(QStringLiteral("recoveryScreen"));
    auto* content = new QWidget(this);
    steps = new QStackedWidget(content);
    proofPage = _buildProofPage();
    managerPage = _buildManagerPage();
    steps->addWidget(proofPage);
    steps->addWidget(managerPage);
    // The message sits outside the stacked steps, so the same label serves both pages.
    message = makeMessageLabel(content, QStringLiteral("recoveryMessage"));
    auto* form = new QWidget(content);
    form->setMaximumWidth(460);
    auto* formLayout = new QVBoxLayout(form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->addWidget(steps);
    formLayout->addWidget(message);
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(24, 24, 24, 24);
    contentLayout->addWidget(form, 0, Qt::AlignHCenter | Qt::AlignTop);
    contentLayout->addStretch(1);

    pages = new ProgressPages(content, QStringLiteral("progressIndicator"), QString(), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages);

    // Enter walks through the fields and starts the step's action from the last one, the same
    // action that the button starts.
    connect(emailField, &QLineEdit::returnPressed, this,
            [this] { giveKeyboard(passwordField, Qt::TabFocusReason); });
    connect(passwordField, &QLineEdit::returnPressed, this, [this] { _prove(); });
    connect(registerButton, &QPushButton::clicked, this, [this] { _prove(); });
    connect(nameField->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { giveKeyboard(passcodeField, Qt::TabFocusReason); });
    connect(passcodeField, &QLineEdit::returnPressed, this,
            [this] { giveKeyboard(repeatField, Qt::TabFocusReason); });
    connect(repeatField, &QLineEdit::returnPressed, this, [this] { _appoint(); });
    connect(finishButton, &QPushButton::clicked, this, [this] { _appoint(); });
    // The widgets were built without texts. This fills them in and ends with _redraw, so it has to
    // come after the pages and all fields exist.
    _retranslate();
}

// Appends a label and a field to the page's layout, so the page must already have one. The label
// comes back through the reference, because _retranslate needs it later; the name "recoveryEmail"
// gives the objects "recoveryEmailLabel" and "recoveryEmailField".
QLineEdit* RecoveryScreen::_addField(QWidget* page, QLabel*& label, const QString& name)
{
    label = new QLabel(page);
    label->setObjectName(name + QStringLiteral("Label"));
    auto* field = new QLineEdit(page);
    field->setObjectName(name + QStringLiteral("Field"));
    field->setMinimumWidth(320);
    page->layout()->addWidget(label);
    page->layout()->addWidget(field);
    return field;
}

QWidget* RecoveryScreen::_buildProofPage()
{
    auto* page = new QWidget(steps);
    page->setObjectName(QStringLiteral("recoveryProofPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    proofIntro = introLabel(page, QStringLiteral("recoveryProofIntro"));
    layout->addWidget(proofIntro);
    emailField = _addField(page, emailLabel, QStringLiteral("recoveryEmail"));
    passwordField = _addField(page, passwordLabel, QStringLiteral("recoveryPassword"));
    passwordField->setEchoMode(QLineEdit::Password);
    passwordField->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    registerButton = actionButton(page, QStringLiteral("recoveryRegisterButton"));
    layout->addSpacing(12);
    layout->addWidget(registerButton, 0, Qt::AlignHCenter);
    return page;
}

QWidget* RecoveryScreen::_buildManagerPage()
{
    auto* page = new QWidget(steps);
    page->setObjectName(QStringLiteral("recoveryManagerPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    managerIntro = introLabel(page, QStringLiteral("recoveryManagerIntro"));
    layout->addWidget(managerIntro);
    nameLabel = new QLabel(page);
    nameLabel->setObjectName(QStringLiteral("recoveryNameLabel"));
    nameField = new QComboBox(page);
    nameField->setObjectName(QStringLiteral("recoveryNameField"));
    // Editable, so that someone who is not in the list can be named. It also creates the line edit
    // whose returnPressed the constructor connects; without it lineEdit() would be null.
    nameField->setEditable(true);
    // Enter in an editable combo box would otherwise add the typed text to the list, while here it
    // just moves on to the passcode.
    nameField->setInsertPolicy(QComboBox::NoInsert);
    layout->addWidget(nameLabel);
    layout->addWidget(nameField);
    passcodeLabel = new QLabel(page);
    passcodeLabel->setObjectName(QStringLiteral("recoveryPasscodeLabel"));
    passcodeField = makePasscodeField(page, QStringLiteral("recoveryPasscodeField"));
    repeatLabel = new QLabel(page);
    repeatLabel->setObjectName(QStringLiteral("recoveryRepeatLabel"));
    repeatField = makePasscodeField(page, QStringLiteral("recoveryRepeatField"));
    for (QWidget* widget :
         std::initializer_list<QWidget*>{passcodeLabel, passcodeField, repeatLabel, repeatField})
        layout->addWidget(widget);
    finishButton = actionButton(page, QStringLiteral("recoveryFinishButton"));
    layout->addSpacing(12);
    layout->addWidget(finishButton, 0, Qt::AlignHCenter);
    return page;
}

void RecoveryScreen::changeEvent(QEvent* event)
{
    Screen::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        _retranslate();
}

// Sets the texts anew without touching what was typed or which step is shown. A message already on
// display keeps the language it was composed in, since shownMessage holds finished text.
void RecoveryScreen::_retranslate()
{
    setTitle(tr("Set up a manager again"));
    pages->setIndicatorText(tr("Working"));
    proofIntro->setText(
        tr("To set up a manager again, prove that you own this shop's rewards account: sign in "
           "with the merchant's dashboard e-mail and password. This registers the workstation "
           "with the rewards service again."));
    emailLabel->setText(tr("Dashboard e-mail"));
    labelControl(emailLabel, emailField);
    passwordLabel->setText(tr("Dashboard password"));
    labelControl(passwordLabel, passwordField);
    registerButton->setText(tr("Register again"));
    registerButton->setAccessibleName(tr("Register the workstation again"));
    managerIntro->setText(
        tr("The account is yours. Name the manager, an existing one or someone new, and set "
           "a new passcode of at least 6 digits."));
    nameLabel->setText(tr("Manager's name"));
    labelControl(nameLabel, nameField);
    passcodeLabel->setText(tr("New passcode"));
    labelControl(passcodeLabel, passcodeField);
    repeatLabel->setText(tr("New passcode again"));
    labelControl(repeatLabel, repeatField);
    finishButton->setText(tr("Set passcode and sign in"));
    finishButton->setAccessibleName(tr("Set passcode and sign in"));
    _redraw();
}

// Brings the widgets in line with busy, the flow and shownMessage. Call it after changing any of
// them, as nothing else updates the page.
void RecoveryScreen::_redraw()
{
    pages->setBusy(busy);
    steps->setCurrentWidget(flow->isProven() ? managerPage : proofPage);
    showMessage(message, shownMessage);
}

QWidget* RecoveryScreen::initialFocus()
{
    // The two fields have different types, so one branch is cast to give the conditional a common
    // type.
    return flow->isProven() ? static_cast<QWidget*>(nameField) : emailField;
}

// Sends the e-mail and password to the flow and moves to the manager page if that proves
// ownership. After a failure the e-mail stays, while the password has to be typed again.
QCoro::Task<> RecoveryScreen::_prove()
{
    if (busy || flow->isProven())
        co_return;
    if (emailField->text().isEmpty() || passwordField->text().isEmpty()) {
        // The first empty field gets the focus: with both empty that is the e-mail, with just the
        // password missing it is the password.
        giveKeyboard(emailField->text().isEmpty() ? emailField : passwordField, Qt::OtherFocusReason);
        co_return;
    }
    QPointer self(this);
    // The local pointer keeps the flow alive through the wait even if the screen is destroyed.
    const std::shared_ptr<RecoveryFlow> recovery = flow;
    const QString email = emailField->text();
    QString password = takeText(passwordField);
    busy = true;
    shownMessage.clear();
    _redraw();
    QString failure;
    try {
        co_await recovery->proveOwnership(email, std::move(password));
    } catch (const UnknownOutcomeError& error) {
        failure = tr("The rewards service may have registered the workstation, but its reply was lost (%1). "
                     "Register again: a new registration replaces the lost one.")
                      .arg(error.displayText());
    } catch (...) {
        failure = tr("Not accepted: ") + failureText(std::current_exception());
    }
    // Past the wait, members may be touched only if the screen still exists, so self is tested
    // before isOpen().
    if (!self || !isOpen())
        co_return;
    busy = false;
    shownMessage = failure;
    _redraw();
    // The flow decides, not the failure text, so the focus agrees with the page that _redraw has
    // just chosen.
    if (recovery->isProven()) {
        // Not awaited: the name can be typed while the list is still being read.
        _loadManagers();
        giveKeyboard(nameField, Qt::OtherFocusReason);
    } else {
        giveKeyboard(passwordField, Qt::OtherFocusReason);
    }
}

// Fills the list with the managers' names. It adds without clearing first, which gives no
// duplicates because _prove, its one caller, returns at once when ownership is already proven.
QCoro::Task<> RecoveryScreen::_loadManagers()
{
    QPointer self(this);
    const std::shared_ptr<Staff> people = staff;
    try {
        const std::vector<Person> everyone = co_await people->people();
        if (!self)
            co_return;
        for (const Person& person : everyone) {
            if (person.isManager())
                nameField->addItem(person.name);
        }
    } catch (...) {
        // A manager can still be named by hand; the failure shows again when the passcode is set.
    }
}

// Passes the name and both passcodes to the flow as typed, without checking them here; whatever
// the flow throws becomes the message.
QCoro::Task<> RecoveryScreen::_appoint()
{
    if (busy || !flow->isProven())
        co_return;
    QPointer self(this);
    const std::shared_ptr<RecoveryFlow> recovery = flow;
    const std::shared_ptr<StaffSession> signIns = session;
    const QString name = nameField->currentText();
    // Both fields are emptied at each try, so after a failure the focus returns to the first of
    // them while the name stays.
    const QString passcode = takeText(passcodeField);
    const QString repeat = takeText(repeatField);
    busy = true;
    shownMessage.clear();
    _redraw();
    std::optional<Person> manager;
    QString failure;
    try {
        manager = co_await recovery->appointManager(name, passcode, repeat);
    } catch (...) {
        failure = failureText(std::current_exception());
    }
    // Comes before the test for the screen on purpose: the manager is signed in once appointed,
    // even if the screen has closed. signIns is a local copy, so this does not touch the screen.
    if (manager)
        signIns->signIn(*manager);
    if (!self || !isOpen())
        co_return;
    busy = false;
    if (manager) {
        // The session is already signed in here, so whoever waits for this screen's result can
        // rely on both the id and the session.
        closeWith(manager->id);
        co_return;
    }
    shownMessage = failure;
    _redraw();
    giveKeyboard(passcodeField, Qt::OtherFocusReason);
}
