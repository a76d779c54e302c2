#pragma once

#include <QtGlobal>

// Locks the test session's login keyring for the lifetime of the object, as a keyring that is not yet
// unlocked at login: the credential store cannot write or remove its entries then. Unlocks it again
// without a prompt, with the session's throwaway password (TALLY_KEYRING_PASSWORD, which
// scripts/with-test-env sets). Throws std::runtime_error when locking fails; a keyring that cannot be
// unlocked again ends the test process, whose later tests need it.
class LockedKeyring final
{
    Q_DISABLE_COPY_MOVE(LockedKeyring)

public:
    LockedKeyring();
    ~LockedKeyring();
};
