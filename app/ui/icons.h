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
// platform), in one colour.
QIcon uiIcon(Glyph glyph, const QColor& color);
