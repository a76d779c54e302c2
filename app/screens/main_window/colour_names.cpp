/*
 * Looks for a few colour words inside a free text and gives the first match a fixed shade.
 */
#include "screens/main_window/colour_names.h"

#include <array>
#include <utility>

std::optional<QColor> colorFromName(const std::optional<QString>& name)
{
    static const std::array<std::pair<QLatin1StringView, QColor>, 4> named{{
        {QLatin1StringView("Green"), QColor(0x4C, 0xAF, 0x50)},
        {QLatin1StringView("Red"), QColor(0xF4, 0x43, 0x36)},
        {QLatin1StringView("Blue"), QColor(0x21, 0x96, 0xF3)},
        {QLatin1StringView("Orange"), QColor(0xFF, 0x98, 0x00)},
    }};
    if (!name)
        return std::nullopt;
    for (const auto& [word, colour] : named) {
        // "OrangeRed" gives red, because Red stands before Orange in the table; "red" matches
        // nothing.
        if (name->contains(word, Qt::CaseSensitive))
            return colour;
    }
    return std::nullopt;
}
