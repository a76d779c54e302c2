#pragma once

#include <QColor>
#include <QIcon>

// The pictograms of the side menu and the payment button, drawn in one colour.
enum class Pictogram
{
    Money,
    PaymentCard,
    CheckCircle,
    Settings,
    LogOut,
};

QIcon pictogramIcon(Pictogram pictogram, const QColor& color);
