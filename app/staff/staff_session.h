#pragma once

#include "staff/person.h"
#include "staff/staff_settings.h"

#include <QObject>
#include <QString>
#include <optional>

// What a cashier may not do alone: only a signed-in manager may, or a cashier with a manager's
// approval where the caller offers one.
enum class ManagerAction
{
    OpenConfigure,
    LogOutWorkstation,
    ReverseChange,
    CancelWaitingChange,
    SettleByHand,
    SendAgainAnyway,
    ManagePeople,
};

// Who works at the counter now. While cashiers' sign-in is off (the default) nobody signs in and
// everything is allowed, as on a counter without the control. While it is on, nothing is allowed until
// someone signs in; then a manager may do anything and a cashier all but the ManagerAction list, and
// points changes within the limits. Another person may sign in over the one signed in at any time.
class StaffSession final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StaffSession)

public:
    explicit StaffSession(QObject* parent = nullptr);

    bool isRequired() const { return required; }
    // Turning the requirement off or on signs out whoever is signed in.
    void setRequired(bool on);

    const std::optional<Person>& person() const { return signedIn; }
    bool isSignedIn() const { return signedIn.has_value(); }
    // The signed-in person's stable id and name; empty when nobody is signed in.
    QString personId() const;
    QString personName() const;

    // Signs `person` in, over whoever was signed in; the control is on from then.
    void signIn(const Person& person);
    // Back to the sign-in screen: nobody is signed in.
    void lock();

    bool may(ManagerAction action) const;

    const PointsLimits& limits() const { return pointsLimits; }
    void setLimits(const PointsLimits& limits) { pointsLimits = limits; }
    // Judges a points change by the signed-in person (see judgePointsChange); always allowed while the
    // control is off or a manager is signed in.
    PointsVerdict judgePointsChange(qint64 points, qint64 changedToday) const;

Q_SIGNALS:
    // Someone signed in or out, or the requirement changed.
    void changed();

private:
    bool required = false;
    std::optional<Person> signedIn;
    PointsLimits pointsLimits;
};
