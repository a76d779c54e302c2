#include "screens/register/register_screen.h"

#include "api/api.h"
#include "api/failure.h"
#include "ui/feedback.h"
#include "ui/progress_indicator.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <utility>

RegisterScreen::RegisterScreen(std::shared_ptr<API> api, QWidget* parent)
    : Screen(tr("Register"), parent), api(std::move(api))
{
    setObjectName(QStringLiteral("registerScreen"));
    formPage = _buildForm();
    progressPage = new QWidget(this);
    auto* progressLayout = new QVBoxLayout(progressPage);
    progressLayout->addWidget(new ProgressIndicator(40, progressPage), 0, Qt::AlignCenter);

    pages = new QStackedLayout(this);
    pages->addWidget(formPage);
    pages->addWidget(progressPage);

    connect(passwordField, &QLineEdit::returnPressed, this, [this] { _register(); });
    connect(registerButton, &QPushButton::clicked, this, [this] { _register(); });
    for (QLineEdit* field : {descriptionField, emailField, passwordField})
        connect(field, &QLineEdit::textChanged, this, &RegisterScreen::_updateRegisterButtonState);
    _updateRegisterButtonState();
}

QWidget* RegisterScreen::_buildForm()
{
    auto* page = new QWidget(this);
    auto* form = new QWidget(page);
    form->setMaximumWidth(420);
    new QVBoxLayout(form);
    descriptionField = _addField(form, tr("System Description"), QStringLiteral("description"));
    emailField = _addField(form, tr("Email"), QStringLiteral("email"));
    passwordField = _addField(form, tr("Password"), QStringLiteral("password"));
    passwordField->setEchoMode(QLineEdit::Password);
    passwordField->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);

    registerButton = new QPushButton(tr("Register"), form);
    registerButton->setObjectName(QStringLiteral("registerButton"));
    registerButton->setAccessibleName(tr("Register"));
    form->layout()->addItem(new QSpacerItem(0, 16));
    static_cast<QVBoxLayout*>(form->layout())->addWidget(registerButton, 0, Qt::AlignHCenter);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(form, 0, Qt::AlignHCenter | Qt::AlignTop);
    layout->addStretch(1);
    return page;
}

QLineEdit* RegisterScreen::_addField(QWidget* form, const QString& label, const QString& name)
{
    auto* caption = new QLabel(label, form);
    caption->setObjectName(name + QStringLiteral("Label"));
    auto* field = new QLineEdit(form);
    field->setObjectName(name + QStringLiteral("Field"));
    field->setAccessibleName(label);
    field->setMinimumWidth(320);
    caption->setBuddy(field);
    form->layout()->addWidget(caption);
    form->layout()->addWidget(field);
    return field;
}

void RegisterScreen::_updateRegisterButtonState()
{
    registerEnabled = !descriptionField->text().isEmpty() && !emailField->text().isEmpty() &&
                      !passwordField->text().isEmpty();
    _redraw();
}

void RegisterScreen::_redraw()
{
    registerButton->setEnabled(registerEnabled);
    pages->setCurrentWidget(registering ? progressPage : formPage);
}

QCoro::Task<> RegisterScreen::_register()
{
    if (!registerEnabled || registering)
        co_return;
    const QString description = descriptionField->text();
    const QString email = emailField->text();
    QString password = passwordField->text();
    const std::shared_ptr<API> service = api;
    QPointer self(this);
    registering = true;
    _redraw();

    try {
        const bool registered = co_await service->registerDesktop(description, email, std::move(password));
        if (registered) {
            co_await service->setSystemDescription(description);
            co_await service->setPaymentEnabled(QStringLiteral("false"));
            co_await service->setPosIntegration(QStringLiteral("None"));
            const QString machineId = co_await service->machineID();
            co_await service->setMachineIDReg(machineId);
            if (self && isOpen())
                closeWith(true);
        } else if (self) {
            _showErrorMessage(tr("Registration failed"));
        }
    } catch (const std::exception& error) {
        if (self)
            _showErrorMessage(tr("Error during registration: ") + displayText(error));
    } catch (...) {
        if (self)
            _showErrorMessage(tr("Error during registration: ") + tr("unknown failure"));
    }
    if (!self)
        co_return;
    registering = false;
    _redraw();
}

void RegisterScreen::_showErrorMessage(const QString& text)
{
    if (isOpen())
        showMessageBar(this, text);
}
