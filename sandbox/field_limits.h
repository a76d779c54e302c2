#pragma once

#include "request_error.h"

#include <QString>

// Throws RequestError (400) when `value` is longer than `maximum` characters.
inline void checkLength(const QString& value, qsizetype maximum, const char* field)
{
    if (value.size() > maximum)
        throw RequestError(400, QStringLiteral("The field \"%1\" is longer than %2 characters.")
                                    .arg(QLatin1String(field))
                                    .arg(maximum));
}
