/*
 * Builds the passcode field and message label that staff forms share, and puts the outcome of a
 * passcode check into words. The wording depends on the time passed in, not on a clock read here,
 * so a caller can repeat passcodeCheckText while isCountingDown holds and hand each text to
 * showMessage, which skips one already shown.
 */
#include "screens/staff/staff_texts.h"

#include "staff/passcode.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

namespace {

QString waitText(qint64 seconds)
{
    // Up to a minute and a half in seconds, as a cashier counts; longer in whole minutes. (The count is
    // worked out before the call: lupdate does not come back from a division among its arguments.)
    if (seconds <= 90)
        return QCoreApplication::translate(
            "StaffTexts", "Too many wrong passcodes. Try again in %Ln second(s).", nullptr, int(seconds));
    // Rounds up, so the wait is not understated: 91 seconds give 150 / 60 = 2 minutes, and 121
    // give 180 / 60 = 3.
    const int minutes = int((seconds + 59) / 60);
    return QCoreApplication::translate("StaffTexts", "Too many wrong passcodes. Try again in %Ln minute(s).",
                                       nullptr, minutes);
}

} // namespace

QLineEdit* makePasscodeField(QWidget* parent, const QString& objectName)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setEchoMode(QLineEdit::Password);
    field->setMaxLength(maximumPasscodeDigits);
    // The hints steer on-screen keyboards and input methods; they do not filter what a hardware
    // keyboard types.
    field->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhHiddenText | Qt::ImhSensitiveData |
                               Qt::ImhNoPredictiveText);
    return field;
}

QString takeText(QLineEdit* field)
{
    const QString typed = field->text();
    field->clear();
    return typed;
}

QLabel* makeMessageLabel(QWidget* parent, const QString& objectName)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    // Plain text keeps a message containing angle brackets from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->hide();
    return label;
}

void showMessage(QLabel* label, const QString& text)
{
    // Without this, repeating the same message would have it announced again. An empty text counts
    // as shown when the label is hidden.
    if (label->text() == text && label->isVisible() == !text.isEmpty())
        return;
    label->setText(text);
    label->setAccessibleName(text);
    label->setVisible(!text.isEmpty());
    if (!text.isEmpty()) {
        QAccessibleEvent event(label, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

QString roleText(StaffRole role)
{
    return role == StaffRole::Manager ? QCoreApplication::translate("StaffTexts", "Manager")
                                      : QCoreApplication::translate("StaffTexts", "Cashier");
}

bool isCountingDown(const PasscodeCheck& check, const QDateTime& now)
{
    // False without a wait, and false at the very moment it ends.
    return check.waitUntil && now < *check.waitUntil;
}

QString passcodeCheckText(const PasscodeCheck& check, const QDateTime& now, bool asManager)
{
    switch (check.result) {
    case PasscodeCheck::Result::Accepted:
        return {};
    case PasscodeCheck::Result::Refused:
        // The same refusal reads differently because an approval also demands the manager's role,
        // while signing in does not.
        return asManager
                   ? QCoreApplication::translate("StaffTexts", "Only an active manager can approve.")
                   : QCoreApplication::translate("StaffTexts", "This person can no longer sign in here.");
    case PasscodeCheck::Result::Wrong:
    case PasscodeCheck::Result::Waiting:
        break;
    }
    // Comes before the result is looked at, so a wrong passcode that has just brought a wait shows
    // the countdown too. Part seconds round up: 1,200 ms left reads as 2 seconds, and 90,001 ms
    // become 91 seconds, which waitText gives as 2 minutes.
    if (isCountingDown(check, now))
        return waitText(
            std::max<qint64>(1, qint64(std::ceil(double(now.msecsTo(*check.waitUntil)) / 1000.0))));
    if (check.result == PasscodeCheck::Result::Waiting)
        return QCoreApplication::translate("StaffTexts", "The wait is over. Type the passcode again.");
    // With no attempts left and no wait running, the plain sentence below is used rather than a
    // count of zero.
    if (check.attemptsLeft > 0)
        return QCoreApplication::translate("StaffTexts", "Wrong passcode. %Ln more attempt(s) before a wait.",
                                           nullptr, check.attemptsLeft);
    return QCoreApplication::translate("StaffTexts", "Wrong passcode.");
}
