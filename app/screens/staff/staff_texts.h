#pragma once

#include "staff/person.h"

#include <QDateTime>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

// Pieces the staff screens and dialogs share.

// A field for a passcode: masked, digits expected, kept out of input-method history.
QLineEdit* makePasscodeField(QWidget* parent, const QString& objectName);
// The field's text, which leaves the field at once, so that a passcode does not stay on screen longer
// than it is needed.
QString takeText(QLineEdit* field);
// A label for a short message under a form: wrapped, read out by assistive tools as it changes.
QLabel* makeMessageLabel(QWidget* parent, const QString& objectName);
void showMessage(QLabel* label, const QString& text);

// "Cashier" or "Manager".
QString roleText(StaffRole role);

// Why a typed passcode was not taken, in words, with the wait counted down from `now`; empty when it
// was taken. `asManager`: the passcode was asked for as a manager's approval.
QString passcodeCheckText(const PasscodeCheck& check, const QDateTime& now, bool asManager);
// Whether the text of `check` changes as time passes (a wait is counted down).
bool isCountingDown(const PasscodeCheck& check, const QDateTime& now);
