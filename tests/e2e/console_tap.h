#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <sys/types.h>

// Everything written to this process's standard output and standard error from now on, by the process
// itself, its libraries and the programs it starts, still reaches the console and is kept in a file, so
// that a test can search it. A `tee` of its own copies it: what a crashing process wrote last (a
// sanitizer's report) still reaches the console.
class ConsoleTap final
{
    Q_DISABLE_COPY_MOVE(ConsoleTap)

public:
    // Throws std::runtime_error when the output cannot be redirected.
    ConsoleTap();
    ~ConsoleTap();

    // What has been written so far.
    QByteArray text() const;

private:
    QTemporaryDir directory;
    QString file;
    int savedOutput = -1;
    int savedError = -1;
    pid_t tee = -1;
};
