/*
 * Puts a pipe in place of descriptors 1 and 2 and forks a `tee` that reads it, passing the bytes
 * on to the original output and appending them to a file. The destructor puts the saved
 * descriptors back, which closes this process's write ends, then waits up to 5 seconds (50 × 100
 * ms) for `tee` to end.
 */
#include "e2e/console_tap.h"

#include <QFile>
#include <QUuid>
#include <QtTest/QTest>
#include <cstdio>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

ConsoleTap::ConsoleTap()
{
    if (!directory.isValid())
        throw std::runtime_error("cannot create a folder for the console's copy");
    file = directory.filePath(QStringLiteral("console"));
    const QByteArray path = file.toLocal8Bit();
    int ends[2];
    std::fflush(stdout);
    std::fflush(stderr);
    if (::pipe(ends) != 0)
        throw std::runtime_error("cannot make a pipe for the console");
    // Forked before the redirection, so that `tee` inherits the original standard output; later,
    // it would write into its own pipe.
    tee = ::fork();
    if (tee < 0)
        throw std::runtime_error("cannot start tee");
    if (tee == 0) {
        ::dup2(ends[0], STDIN_FILENO);
        ::close(ends[0]);
        ::close(ends[1]);
        ::execl("/usr/bin/tee", "tee", "-a", path.constData(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ends[0]);
    savedOutput = ::dup(STDOUT_FILENO);
    savedError = ::dup(STDERR_FILENO);
    if (savedOutput < 0 || savedError < 0 || ::dup2(ends[1], STDOUT_FILENO) < 0 ||
        ::dup2(ends[1], STDERR_FILENO) < 0)
        throw std::runtime_error("cannot redirect the console");
    ::close(ends[1]);
}

ConsoleTap::~ConsoleTap()
{
    // Flushed while both descriptors still lead to the pipe, so that the last buffered text is
    // copied too.
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(savedOutput, STDOUT_FILENO);
    ::dup2(savedError, STDERR_FILENO);
    ::close(savedOutput);
    ::close(savedError);
    // tee ends once every writer has closed the pipe; a program that still holds it keeps tee alive.
    for (int attempt = 0; attempt < 50 && ::waitpid(tee, nullptr, WNOHANG) == 0; ++attempt)
        ::usleep(100'000);
}

QByteArray ConsoleTap::text() const
{
    // Everything written before this call has passed tee once this mark has.
    const QByteArray mark = "console mark " + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '\n';
    // The mark bypasses stdio's buffers, so buffered text must go first or it would land behind
    // the mark.
    std::fflush(stdout);
    std::fflush(stderr);
    if (::write(STDERR_FILENO, mark.constData(), size_t(mark.size())) != mark.size())
        throw std::runtime_error("cannot write to the console");
    QByteArray copy;
    const bool passed = QTest::qWaitFor(
        [&] {
            // Reopened on each try; a file that cannot be opened yet counts as not passed.
            QFile kept(file);
            copy = kept.open(QIODevice::ReadOnly) ? kept.readAll() : QByteArray();
            return copy.contains(mark);
        },
        10000);
    if (!passed)
        throw std::runtime_error("the console output did not come through");
    // Includes the mark, and those of earlier calls.
    return copy;
}
