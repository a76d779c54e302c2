#pragma once

#include "ui/screen.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

class API;
class ProgressPages;
class QLabel;

// Pairs the workstation with the merchant's account: a description of the workstation and the
// dashboard sign-in. Closes with true once the workstation is registered and its local settings are
// reset for a fresh pairing.
class RegisterScreen final : public Screen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RegisterScreen)

public:
    explicit RegisterScreen(std::shared_ptr<API> api, QWidget* parent = nullptr);

    QWidget* initialFocus() override;

    bool isRegistering() const { return registering; }
    bool isRegisterEnabled() const { return registerEnabled; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* _buildForm();
    QLineEdit* _addField(QWidget* form, const QString& name);
    void _retranslate();
    void _updateRegisterButtonState();
    void _redraw();
    QCoro::Task<> _register();
    static QCoro::Task<> _runLocalStep(std::shared_ptr<API> service, int step, QString description);
    void _showErrorMessage(const QString& text);

    std::shared_ptr<API> api;
    QLineEdit* descriptionField = nullptr;
    QLineEdit* emailField = nullptr;
    QLineEdit* passwordField = nullptr;
    QPushButton* registerButton = nullptr;
    // Each field's caption above it.
    QHash<QLineEdit*, QLabel*> captions;
    ProgressPages* pages = nullptr;
    bool registering = false;
    bool registerEnabled = false;
    // Once the service has accepted the workstation, a retry must not register it again (that would
    // leave an orphan on the service): it finishes the local steps from the first one not yet done,
    // with the description the service received.
    bool accepted = false;
    QString acceptedDescription;
    int localStepsDone = 0;
};
