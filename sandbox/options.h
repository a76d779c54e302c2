#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>
#include <stdexcept>

// The command line: rewards-sandbox --data DIR [--port N] [--latency MS] [--guests N] [--faults FILE]
//                                    [--dashboard-password-stdin]
struct Options
{
    QString dataDirectory;
    quint16 port = 0; // 0: the system chooses a free port
    std::chrono::milliseconds latency{0};
    int guests = 0;     // customers without an account added to the demo data of a new database
    QString faultsFile; // empty: no faults (fault_plan.h)
    // The caller chooses the demo merchant's dashboard password and writes it as the first line of
    // standard input; it is then neither printed nor written anywhere.
    bool passwordOnStdin = false;
};

class UsageError final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The options, or absent when help was asked for (the help text is then already printed).
// Throws UsageError for a missing or malformed option.
std::optional<Options> parseOptions(const QStringList& arguments);
