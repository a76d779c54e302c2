#pragma once

#include <QStringView>
#include <QtGlobal>
#include <optional>

// The number a cashier typed as points: white space around it ignored, an optional sign, then decimal
// digits or 0x / 0X and hexadecimal digits. Absent when the text is not such a number or the value
// does not fit a signed 64-bit integer.
std::optional<qint64> parsePointsText(QStringView text);
