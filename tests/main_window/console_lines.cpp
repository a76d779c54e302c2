/*
 * Catches Qt's log messages while a ConsoleLines object lives, keeping the info lines and passing
 * all of them on to the handler that was there before. The static handler finds the object through
 * one shared pointer, so only one may live at a time.
 */
#include "main_window/console_lines.h"

namespace {
ConsoleLines* active = nullptr;
} // namespace

ConsoleLines::ConsoleLines()
{
    active = this;
    previous = qInstallMessageHandler(&ConsoleLines::handle);
}

ConsoleLines::~ConsoleLines()
{
    qInstallMessageHandler(previous);
    active = nullptr;
}

QStringList ConsoleLines::startingWith(const QString& prefix) const
{
    QStringList matching;
    for (const QString& line : captured) {
        if (line.startsWith(prefix))
            matching.append(line);
    }
    return matching;
}

bool ConsoleLines::containInOrder(const QStringList& expected) const
{
    qsizetype next = 0;
    for (const QString& line : captured) {
        // Other lines may stand between: a, x, b satisfies a, b. An empty list is always
        // satisfied.
        if (next < expected.size() && line == expected[next])
            ++next;
    }
    return next == expected.size();
}

bool ConsoleLines::mention(const QString& text) const
{
    for (const QString& line : captured) {
        if (line.contains(text))
            return true;
    }
    return false;
}

void ConsoleLines::handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (active && type == QtInfoMsg)
        active->captured.append(message);
    if (active && active->previous)
        active->previous(type, context, message);
}
