/*
 * Routes Qt's messages through a static handler that finds the living object in an atomic pointer,
 * stores the text under a mutex and passes the message to the handler installed before. The
 * queries work on a copy from lines(), so the mutex is held only while copying.
 */
#include "support/console_lines.h"

#include <atomic>

namespace {
std::atomic<ConsoleLines*> active = nullptr;
} // namespace

ConsoleLines::ConsoleLines()
{
    // Set before the handler is installed, so the first message already finds its object.
    active = this;
    previous = qInstallMessageHandler(&ConsoleLines::handle);
}

ConsoleLines::~ConsoleLines()
{
    qInstallMessageHandler(previous);
    active = nullptr;
}

QStringList ConsoleLines::lines() const
{
    const QMutexLocker lock(&mutex);
    return captured;
}

void ConsoleLines::clear()
{
    const QMutexLocker lock(&mutex);
    captured.clear();
}

QStringList ConsoleLines::startingWith(const QString& prefix) const
{
    QStringList matching;
    for (const QString& line : lines()) {
        if (line.startsWith(prefix))
            matching.append(line);
    }
    return matching;
}

bool ConsoleLines::containInOrder(const QStringList& expected) const
{
    // Counts the expected lines matched so far: for A, B the lines A, X, B give 2, while B, A
    // gives 1 and fails.
    qsizetype next = 0;
    for (const QString& line : lines()) {
        if (next < expected.size() && line == expected[next])
            ++next;
    }
    return next == expected.size();
}

bool ConsoleLines::mention(const QString& text) const
{
    for (const QString& line : lines()) {
        if (line.contains(text))
            return true;
    }
    return false;
}

void ConsoleLines::handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    ConsoleLines* lines = active;
    if (!lines)
        return;
    {
        // The lock ends with this block, before the earlier handler runs.
        const QMutexLocker lock(&lines->mutex);
        lines->captured.append(message);
    }
    if (lines->previous)
        lines->previous(type, context, message);
}
