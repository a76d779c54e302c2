#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>

// Faults that a test switches on per operation, to show what the counter does when the service, or the
// network in front of it, misbehaves. They are read from a file (--faults FILE) at every request, so a
// test switches a fault on or off by rewriting the file. One line per operation:
//
//   <operation word> <mode> [milliseconds]       e.g.  adjustpoints cut
//
// Modes:
//   close      close the connection once the request is read; the operation does not run
//   slow       run the operation, answer after the milliseconds given (default 60000)
//   gateway    answer an HTML error page with status 502, as a proxy does; the operation does not run
//   cut        run the operation, then send only the first half of the reply and close the connection
//   refuse     refuse the request's credentials as the service does; the operation does not run
//
// Every fault applied adds a line "<mode> <operation word>" to FILE.log, so that a test can count the
// requests that reached the service while the fault was on.
struct Fault
{
    enum class Mode
    {
        None,
        Close,
        Slow,
        Gateway,
        Cut,
        Refuse,
    };

    Mode mode = Mode::None;
    std::chrono::milliseconds delay{0};
};

class FaultPlan final
{
public:
    // An empty path: no fault, ever.
    explicit FaultPlan(QString filePath);

    // The fault switched on for the operation that `encodedPath` ("/v1/<operation>/...") names.
    Fault forPath(const QByteArray& encodedPath) const;

private:
    void _record(const QByteArray& line) const;

    QString filePath;
};
