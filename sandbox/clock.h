#pragma once

#include <QDateTime>
#include <QString>

// Times are stored and sent as UTC in ISO 8601 ("2026-11-03T14:22:05Z"), which also sorts as text.
inline QString isoUtc(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODate);
}

inline QDateTime nowUtc()
{
    return QDateTime::currentDateTimeUtc();
}
