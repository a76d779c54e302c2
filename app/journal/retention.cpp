/*
 * Parses a retention setting, falling back rather than clamping: "4000" gives 90, not 3650.
 */
#include "journal/retention.h"

int retentionDaysFrom(const QString& setting)
{
    bool ok = false;
    const int days = setting.trimmed().toInt(&ok);
    if (!ok || days < minimumRetentionDays || days > maximumRetentionDays)
        return defaultRetentionDays;
    return days;
}
