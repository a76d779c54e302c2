/*
 * Appoints a manager only after the rewards service has accepted a registration made through the
 * same RecoveryFlow object. proveOwnership sets a flag held in memory alone, appointManager tests
 * it before it hands the work to Staff, and so a new object starts unproven.
 */
#include "staff/recovery_flow.h"

#include "api/api.h"
#include "platform/storage/preferences_store.h"
#include "staff/staff.h"

#include <QSysInfo>
#include <memory>
#include <utility>

namespace {

// Where the service client keeps the description it registered the workstation under.
const QString descriptionKey = QStringLiteral("TallyGrove_systemDescription");

} // namespace

RecoveryFlow::RecoveryFlow(std::shared_ptr<API> api, std::shared_ptr<Staff> staff)
    : api(std::move(api)), staff(std::move(staff))
{}

QString RecoveryFlow::workstationDescription()
{
    std::optional<QString> stored;
    try {
        stored = PreferencesStore::instance().value(descriptionKey);
    } catch (const StorageError&) {
        // No preferences store: the computer's name stands in.
    }
    // A stored description of blanks alone counts as none; one with other text is returned
    // untrimmed, exactly as it was stored.
    if (stored && !stored->trimmed().isEmpty())
        return *stored;
    return QSysInfo::machineHostName();
}

QCoro::Task<> RecoveryFlow::proveOwnership(QString email, QString password)
{
    // This copy keeps the API object alive across the co_await; `proven` is a member, so the flow
    // must outlive the call too.
    const std::shared_ptr<API> service = api;
    const bool registered =
        co_await service->registerDesktop(workstationDescription(), email, std::move(password));
    if (!registered)
        throw Failure(tr("The rewards service did not register the workstation."));
    proven = true;
}

QCoro::Task<Person> RecoveryFlow::appointManager(QString name, QString passcode, QString repeat)
{
    if (!proven)
        throw StaffRefusal(tr("Sign in with the dashboard e-mail and password first."));
    const std::shared_ptr<Staff> people = staff;
    co_return co_await people->appointManager(std::move(name), std::move(passcode), std::move(repeat));
}
