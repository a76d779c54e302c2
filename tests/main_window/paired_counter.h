#pragma once

#include "support/scripted_server.h"
#include "support/temporary_preferences.h"

#include <QByteArray>

// A workstation paired with a scripted rewards service: the preferences hold the schema and a machine
// identifier, the keyring holds the shared secret, and every API object made from now on talks to
// `server`.
class PairedCounter final
{
    Q_DISABLE_COPY_MOVE(PairedCounter)

public:
    static constexpr char schema[] = "tg1";
    static constexpr char secret[] = "counter-secret-7f3a";

    PairedCounter();
    ~PairedCounter();

    // The operation word of a recorded request: "customer" for "/v1/customer/xSx:tg1/id:7", "roundtrip"
    // for the test's own "/roundtrip".
    static QByteArray operation(const RecordedRequest& request);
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
