#pragma once

#include "staff/person.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QString>
#include <memory>

class API;
class Staff;

// Sets up a manager again when nobody can: every manager forgot the passcode, or the people file is
// gone. The person at the counter first proves to own the merchant's account with the dashboard e-mail
// and password, by registering the workstation again (the only check the rewards service offers: it
// replaces the workstation's secret, which is stored as at any registration); then names a manager and
// sets a new passcode. The password is sent once and kept nowhere. Keep the flow in a std::shared_ptr
// while an operation runs.
class RecoveryFlow final
{
    Q_DISABLE_COPY_MOVE(RecoveryFlow)
    Q_DECLARE_TR_FUNCTIONS(Staff)

public:
    RecoveryFlow(std::shared_ptr<API> api, std::shared_ptr<Staff> staff);

    // Registers the workstation again with the dashboard sign-in, under the description it has.
    // Throws a Failure that says why the service did not take it (ServiceError for a refused sign-in,
    // UnknownOutcomeError when the reply was lost: registering again is then safe).
    QCoro::Task<> proveOwnership(QString email, QString password);
    bool isProven() const { return proven; }

    // Makes `name` an active manager with the new passcode; only once ownership is proven.
    QCoro::Task<Person> appointManager(QString name, QString passcode, QString repeat);

    // The description the workstation was registered under, sent again so that the merchant's
    // dashboard keeps naming it as before; the computer's name when none was stored.
    static QString workstationDescription();

private:
    std::shared_ptr<API> api;
    std::shared_ptr<Staff> staff;
    bool proven = false;
};
