#pragma once

#include "staff/person.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <functional>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// What a person dialog collects.
struct PersonForm
{
    QString name;
    StaffRole role = StaffRole::Cashier;
    QString passcode;
    QString repeat;
};

// A small modal form about one person: a new person (name, role, passcode typed twice), the first
// manager when cashiers' sign-in is turned on (name, passcode twice), a new name, or a new passcode.
// Its main button hands the form to `submit`, which stores it; the box closes once that succeeds, and
// shows why otherwise. The passcode fields are emptied at every try.
class PersonDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PersonDialog)

public:
    enum class Kind
    {
        NewPerson,
        FirstManager,
        Rename,
        NewPasscode,
    };
    // Stores the form; throws a Failure that says why it could not.
    using Submit = std::function<QCoro::Task<>(PersonForm)>;

    // Opens the box over `parent` and resolves once it closes: true when `submit` succeeded.
    // `name` is the person's name as it stands (Rename, NewPasscode), or empty.
    static QCoro::Task<bool> run(QWidget* parent, Kind kind, QString name, Submit submit);

    PersonDialog(Kind kind, const QString& name, Submit submit, QWidget* parent);

    bool isSubmitting() const { return submitting; }

private:
    QLineEdit* _addRow(const QString& objectName, const QString& label, bool passcode);
    QCoro::Task<> _submit();

    Kind kind;
    Submit submit;
    bool submitting = false;
    QFormLayout* fields = nullptr;
    QLineEdit* nameField = nullptr;
    QComboBox* roleList = nullptr;
    QLineEdit* passcodeField = nullptr;
    QLineEdit* repeatField = nullptr;
    QLabel* message = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
};
