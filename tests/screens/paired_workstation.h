#pragma once

#include "support/scripted_server.h"
#include "support/temporary_preferences.h"

#include <QByteArray>

// A workstation paired with a scripted rewards service: the preferences hold the schema and a machine
// identifier, the keyring holds the shared secret, and every API object made from now on talks to
// `server`.
class PairedWorkstation final
{
    Q_DISABLE_COPY_MOVE(PairedWorkstation)

public:
    static constexpr char schema[] = "s1";
    static constexpr char secret[] = "s3cr3t";
    static constexpr char machineId[] = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

    PairedWorkstation();
    ~PairedWorkstation();

    // The query every counter request carries after its own parameters.
    static QByteArray counterQuery();

    ScriptedServer server;

private:
    TemporaryPreferences preferences;
};
