#pragma once

#include <QColor>
#include <QString>
#include <optional>

// The colour for a customer record's colour name: green, red, blue or orange for a name that contains
// "Green", "Red", "Blue" or "Orange" (case matters, tested in that order), and none for anything else,
// so that the element keeps its default colour.
std::optional<QColor> colorFromName(const std::optional<QString>& name);
