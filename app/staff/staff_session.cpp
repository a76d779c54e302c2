/*
 * Keeps the sign-in state in `required` and `signedIn`, which the permission checks read before
 * they decide; each change to either emits changed().
 */
#include "staff/staff_session.h"

StaffSession::StaffSession(QObject* parent) : QObject(parent) {}

void StaffSession::setRequired(bool on)
{
    // Setting the same value again must not sign the current person out.
    if (required == on)
        return;
    required = on;
    signedIn.reset();
    Q_EMIT changed();
}

QString StaffSession::personId() const
{
    return signedIn ? signedIn->id : QString();
}

QString StaffSession::personName() const
{
    return signedIn ? signedIn->name : QString();
}

void StaffSession::signIn(const Person& person)
{
    required = true;
    signedIn = person;
    Q_EMIT changed();
}

void StaffSession::lock()
{
    if (!signedIn)
        return;
    signedIn.reset();
    Q_EMIT changed();
}

bool StaffSession::may(ManagerAction) const
{
    if (!required)
        return true;
    return signedIn && signedIn->isManager();
}

PointsVerdict StaffSession::judgePointsChange(qint64 points, qint64 changedToday) const
{
    if (!required)
        return {};
    // With nobody signed in, the cashier's limits apply; `::` reaches the free function that this
    // member hides.
    return ::judgePointsChange(pointsLimits, signedIn ? signedIn->role : StaffRole::Cashier, points,
                               changedToday);
}
