/*
 * Collects three texts, registers the workstation through the API and then runs a fixed series of
 * local settings calls. The form enables its button only when all fields are filled, and
 * _register() drives the rest as a coroutine, showing the progress page through _redraw().
 * Progress is recorded after each finished step, so a later attempt can resume where the last one
 * failed. The coroutine may outlive the screen, so it looks at members after a wait only once its
 * guarded pointer has been checked.
 */
#include "screens/register/register_screen.h"

#include "api/api.h"
#include "failure/failure.h"
#include "ui/feedback.h"
#include "ui/keys.h"
#include "ui/progress_pages.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <utility>

RegisterScreen::RegisterScreen(std::shared_ptr<API> api, QWidget* parent)
    : Screen(tr("Register"), parent), api(std::move(api))
{
    setObjectName(QStringLiteral("registerScreen"));
    // _buildForm() creates the fields and the button, so it has to run before the connections and
    // _retranslate() below use them.
    pages = new ProgressPages(_buildForm(), QStringLiteral("progressIndicator"), QString(), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages);

    // Enter goes from field to field, and registers from the last one.
    connect(descriptionField, &QLineEdit::returnPressed, this,
            [this] { emailField->setFocus(Qt::TabFocusReason); });
    connect(emailField, &QLineEdit::returnPressed, this,
            [this] { passwordField->setFocus(Qt::TabFocusReason); });
    connect(passwordField, &QLineEdit::returnPressed, this, [this] { _register(); });
    connect(registerButton, &QPushButton::clicked, this, [this] { _register(); });
    for (QLineEdit* field : {descriptionField, emailField, passwordField})
        connect(field, &QLineEdit::textChanged, this, &RegisterScreen::_updateRegisterButtonState);
    _retranslate();
    _updateRegisterButtonState();
}

void RegisterScreen::changeEvent(QEvent* event)
{
    Screen::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        _retranslate();
}

void RegisterScreen::_retranslate()
{
    setTitle(tr("Register"));
    pages->setIndicatorText(tr("Registering"));
    const std::pair<QLineEdit*, QString> fields[] = {{descriptionField, tr("System Description")},
                                                     {emailField, tr("Email")},
                                                     {passwordField, tr("Password")}};
    for (const auto& [field, text] : fields) {
        captions.value(field)->setText(text);
        field->setAccessibleName(text);
    }
    registerButton->setText(tr("Register"));
    registerButton->setAccessibleName(tr("Register"));
    registerButton->setToolTip(withKeys(tr("Register"), {QKeySequence(Qt::Key_Return)}));
}

QWidget* RegisterScreen::_buildForm()
{
    auto* page = new QWidget(this);
    auto* form = new QWidget(page);
    form->setMaximumWidth(420);
    new QVBoxLayout(form);
    descriptionField = _addField(form, QStringLiteral("description"));
    emailField = _addField(form, QStringLiteral("email"));
    passwordField = _addField(form, QStringLiteral("password"));
    passwordField->setEchoMode(QLineEdit::Password);
    passwordField->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);

    registerButton = new QPushButton(form);
    registerButton->setObjectName(QStringLiteral("registerButton"));
    // Enter presses the button when it has the keyboard, as Space does.
    registerButton->setAutoDefault(true);
    form->layout()->addItem(new QSpacerItem(0, 16));
    // The cast is needed for the alignment argument, which QLayout::addWidget() does not take.
    static_cast<QVBoxLayout*>(form->layout())->addWidget(registerButton, 0, Qt::AlignHCenter);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(form, 0, Qt::AlignHCenter | Qt::AlignTop);
    layout->addStretch(1);
    return page;
}

// Besides building the pair, this files the caption in `captions` under its field, where
// _retranslate() looks it up; both stay without visible text until then.
QLineEdit* RegisterScreen::_addField(QWidget* form, const QString& name)
{
    auto* caption = new QLabel(form);
    caption->setObjectName(name + QStringLiteral("Label"));
    auto* field = new QLineEdit(form);
    field->setObjectName(name + QStringLiteral("Field"));
    field->setMinimumWidth(320);
    caption->setBuddy(field);
    captions.insert(field, caption);
    form->layout()->addWidget(caption);
    form->layout()->addWidget(field);
    return field;
}

void RegisterScreen::_updateRegisterButtonState()
{
    // Only emptiness is tested, so a single space counts as filled in.
    registerEnabled = !descriptionField->text().isEmpty() && !emailField->text().isEmpty() &&
                      !passwordField->text().isEmpty();
    _redraw();
}

void RegisterScreen::_redraw()
{
    registerButton->setEnabled(registerEnabled);
    pages->setBusy(registering);
}

namespace {
// The local resets after the service accepted the workstation, in their order.
enum LocalStep
{
    StoreDescription,
    DisablePayments,
    ClearIntegration,
    RegisterMachineId,
    LocalStepCount
};
} // namespace

QCoro::Task<> RegisterScreen::_register()
{
    // Return in the password field calls this even while the button is disabled, and a second call
    // can come during a running one, so both are checked here.
    if (!registerEnabled || registering)
        co_return;
    // The steps still run when the screen closes meanwhile: they use only these copies.
    const bool retry = accepted;
    // A retry ignores an edited description and leaves the email and password unused. If
    // ClearIntegration (2) failed, `localStepsDone` is 2, and the retry starts with that step.
    const QString description = retry ? acceptedDescription : descriptionField->text();
    const QString email = emailField->text();
    QString password = passwordField->text();
    const int firstStep = retry ? localStepsDone : 0;
    // This shared pointer keeps the API alive across the waits, even after the screen and its own
    // pointer are gone.
    const std::shared_ptr<API> service = api;
    QPointer self(this);
    registering = true;
    _redraw();

    try {
        bool registered = retry;
        if (!retry)
            registered = co_await service->registerDesktop(description, email, std::move(password));
        if (registered) {
            if (self && !retry) {
                accepted = true;
                acceptedDescription = description;
            }
            // The loop does not stop when the screen is gone; only the bookkeeping is skipped. A
            // step that throws is not counted, so it runs again on a retry.
            for (int step = firstStep; step < LocalStepCount; ++step) {
                co_await _runLocalStep(service, step, description);
                if (self)
                    localStepsDone = step + 1;
            }
            if (self && isOpen()) {
                // `registering` stays true on this path, so the closing screen cannot start
                // another registration.
                closeWith(true);
                co_return;
            }
        } else if (self) {
            _showErrorMessage(tr("Registration failed"));
        }
    } catch (const UnknownOutcomeError& error) {
        // The service registers a workstation once per machine: a new registration replaces the secret
        // that was lost, so that sending it again cannot leave two.
        if (self)
            _showErrorMessage(tr("Error during registration: the rewards service may have registered this "
                                 "workstation, but its reply was lost (%1). Register again: a new "
                                 "registration of this workstation replaces the lost one.")
                                  .arg(error.displayText()));
    } catch (...) {
        if (self)
            _showErrorMessage(tr("Error during registration: ") + failureText(std::current_exception()));
    }
    // After a failure on an open screen, the form comes back with its texts, ready for another
    // attempt.
    if (!self || !isOpen())
        co_return;
    registering = false;
    _redraw();
}

// Static, so it cannot touch the screen. The parameters are taken by value because the coroutine's
// frame then owns them while it is suspended; references could outlive what they point to.
QCoro::Task<> RegisterScreen::_runLocalStep(std::shared_ptr<API> service, int step, QString description)
{
    switch (step) {
    case StoreDescription:
        co_await service->setSystemDescription(description);
        break;
    case DisablePayments:
        co_await service->setPaymentEnabled(QStringLiteral("false"));
        break;
    case ClearIntegration:
        co_await service->setPosIntegration(QStringLiteral("None"));
        break;
    case RegisterMachineId: {
        // The ID is fetched first and then stored; if either call throws, the retry repeats both.
        const QString machineId = co_await service->machineID();
        co_await service->setMachineIDReg(machineId);
        break;
    }
    default:
        break;
    }
}

QWidget* RegisterScreen::initialFocus()
{
    return descriptionField;
}

void RegisterScreen::_showErrorMessage(const QString& text)
{
    if (isOpen())
        showMessageBar(this, text);
}
