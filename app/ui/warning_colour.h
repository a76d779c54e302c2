#pragma once

#include <QColor>

// The colour of what still needs the cashier: changes whose outcome is not known, a till link that
// cannot have its port. Dark enough to read on the light banner behind it and on a light list.
inline QColor warningColour()
{
    return QColor(0xB7, 0x1C, 0x1C);
}

// The banner behind a warning.
inline QColor warningBackground()
{
    return QColor(0xFF, 0xF3, 0xE0);
}
