#pragma once

#include <QColor>
#include <QIcon>

// The pictograms the screens use.
enum class Glyph
{
    Back,
    Menu,
    Search,
    Refresh,
    Person,
    Phone,
    Email,
    Cake,
    Devices,
    Money,
    PaymentCard,
    CheckCircle,
    Settings,
    LogOut,
    QrCode,
    History,
};

// The icon theme's picture for `glyph`, or a drawn one where the theme has none (as under the offscreen
// platform), in one colour. A glyph that points along the line of reading (Back) is mirrored for a
// layout that runs right to left.
QIcon uiIcon(Glyph glyph, const QColor& color, Qt::LayoutDirection direction = Qt::LeftToRight);
