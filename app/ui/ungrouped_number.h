#pragma once

#include <QString>

// A whole number read at a glance, as the till shows a balance: the locale's digits (Arabic-Indic in
// Arabic), without groups.
QString ungroupedNumber(qint64 value);
