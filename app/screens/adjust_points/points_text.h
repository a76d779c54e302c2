#pragma once

#include <QStringView>
#include <QtGlobal>
#include <optional>

// The number a cashier typed as points: white space around it ignored, an optional sign, then decimal
// digits or 0x / 0X and hexadecimal digits; or a whole number as the default locale writes it ("1.250"
// in German, "1 250" in French, Arabic-Indic digits). Absent when the text is none of these or the
// value does not fit a signed 64-bit integer.
std::optional<qint64> parsePointsText(QStringView text);
