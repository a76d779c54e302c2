/*
 * Writes console lines, and words the exception being handled by throwing it again to learn its
 * type.
 */
#include "services/diagnostics.h"

#include "failure/failure.h"

#include <QDebug>
#include <exception>

void diagnostic(const QString& line)
{
    qInfo().noquote() << line;
}

QString currentErrorText()
{
    try {
        throw;
    } catch (const std::exception& error) {
        return displayText(error);
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}
