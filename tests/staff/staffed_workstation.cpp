/*
 * Sets up a people file with one manager and one cashier, and a session that demands sign-in,
 * running each staff task to its end before the next step. Construction and destruction both clear
 * the keyring entry.
 */
#include "staffed_workstation.h"

#include "platform/storage/credential_store.h"
#include "staff/staff.h"
#include "staff/staff_session.h"
#include "support/task_runner.h"

#include <stdexcept>

StaffedWorkstation::StaffedWorkstation()
{
    if (!folder.isValid())
        throw std::runtime_error("no temporary folder");
    // An entry left by an interrupted run must go before the new people file is created.
    removeCashiersEntry();
    staff = Staff::create(path(), time.clock());
    session = std::make_shared<StaffSession>();
    anna = runTask(staff->enable(QStringLiteral("Anna Kowalska"), annaCode, annaCode));
    ben = runTask(staff->add(QStringLiteral("Ben Okafor"), StaffRole::Cashier, benCode, benCode));
    session->setRequired(true);
}

StaffedWorkstation::~StaffedWorkstation()
{
    // Lets go of the people file first; the folder, a member, is removed after this body.
    staff.reset();
    removeCashiersEntry();
}

QString StaffedWorkstation::path() const
{
    return folder.filePath(QStringLiteral("people.sqlite"));
}

void StaffedWorkstation::failPasscode(const Person& person, int times)
{
    for (int attempt = 0; attempt < times; ++attempt)
        runTask(staff->check(person.id, QStringLiteral("00000000"), false));
}

void removeCashiersEntry()
{
    CredentialStore keychain(QStringLiteral("TallyGrove"));
    runTask(keychain.remove(Staff::credentialKey));
}
