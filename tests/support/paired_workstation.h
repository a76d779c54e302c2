#pragma once

#include "support/scripted_server.h"
#include "support/temporary_preferences.h"

#include <QByteArray>
#include <QByteArrayList>

// A workstation paired with a scripted rewards service: the preferences hold the schema and a machine
// identifier, the keyring holds the shared secret, and every API object made from now on talks to
// `server`.
class PairedWorkstation final
{
    Q_DISABLE_COPY_MOVE(PairedWorkstation)

public:
    static constexpr char schema[] = "tg1";
    static constexpr char secret[] = "counter-secret-7f3a";
    static constexpr char machineId[] = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

    PairedWorkstation();
    ~PairedWorkstation();

    // The query every counter request carries after its own parameters.
    static QByteArray counterQuery();

    // The operation word of a recorded request: "customer" for "/v1/customer/xSx:tg1/id:7", "roundtrip"
    // for the test's own "/roundtrip".
    static QByteArray operation(const RecordedRequest& request);
    // Of every request the server has recorded, in order.
    QByteArrayList operations() const;
    QByteArrayList paths() const;

    ScriptedServer server;

private:
    TemporaryPreferences preferences;
};

// A reply in the service's envelope: {"data": data}.
Reply dataReply(const QByteArray& data);
// An error reply: {"error": {"errortext": text}} with status 200.
Reply errorReply(const QByteArray& text);
