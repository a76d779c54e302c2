#pragma once

#include <QString>

// How long the journal keeps its entries, in days, as the workstation's setting allows it.
inline constexpr int defaultRetentionDays = 90;
inline constexpr int minimumRetentionDays = 1;
inline constexpr int maximumRetentionDays = 3650;

// The days that the stored setting names: a whole number within the limits, leading and trailing
// white space ignored; the default for anything else, absent included.
int retentionDaysFrom(const QString& setting);
