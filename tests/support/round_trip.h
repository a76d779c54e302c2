#pragma once

// Signs a test waits for before it checks that something did not happen.
//
//     QTest::mouseClick(back, Qt::LeftButton);   // leaving must send nothing
//     QVERIFY(roundTrip(server));
//     QCOMPARE(server.requests().size(), 1);     // the round trip's own request alone
//
// Neither waits for a length of time: on a busy machine they simply end later.

#include <QUrl>
#include <chrono>

class ScriptedServer;

// Whether every event posted until now has been handled, within a generous limit. A flow that goes on
// from the event loop (a screen's opener, a zero-time single shot) has gone on by then.
[[nodiscard]] bool postedEventsHandled();

// A request of the test's own, GET /roundtrip on a new connection, answered by `server` and read to its
// end; through `address` when the client reaches the server through a relay. It begins once the events
// posted until now have been handled, after everything the code under test has begun, and takes the
// same kind of steps on the same event loop (a connection, a TLS handshake, a request, a reply), each
// behind the ones begun before it. So once it has ended, a request the code had begun has reached the
// server, and a reply the server had already written has been read and dealt with.
//
// The server records its request like any other, with the path "/roundtrip". False, with a warning,
// when it was not answered with its own reply: another request came first and took it, or no answer
// came within `limit`.
[[nodiscard]] bool roundTrip(ScriptedServer& server, const QUrl& address = QUrl(),
                             std::chrono::milliseconds limit = std::chrono::seconds(30));
