/*
 * Paints a filled circle and lets QLabel draw its text over it. The constructor fixes the size,
 * the font and the white text colour, while the circle's colour is worked out from the palette at
 * each paint, so it follows a change of the highlight colour.
 */
#include "screens/main_window/points_display.h"

#include <QEvent>
#include <QPainter>

namespace {
constexpr int diameter = 150;
constexpr int numberPixels = 36;
} // namespace

PointsDisplay::PointsDisplay(QWidget* parent) : QLabel(QStringLiteral("0"), parent)
{
    setObjectName(QStringLiteral("pointsDisplay"));
    setAccessibleName(tr("Points"));
    setAccessibleDescription(tr("Points balance"));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setFixedSize(diameter, diameter);
    QFont number = font();
    number.setPixelSize(numberPixels);
    number.setBold(true);
    setFont(number);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
}

// The accessible name follows the balance; its owner sets it again.
void PointsDisplay::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        setAccessibleDescription(tr("Points balance"));
}

// The secondary colour of a seed scheme: the primary's hue, muted.
QColor PointsDisplay::circleColor() const
{
    const QColor primary = palette().color(QPalette::Highlight);
    // Only the hue is kept as it is: a highlight with saturation 0.8 gives 0.28, and the lightness
    // is 0.40 whatever the highlight's own is.
    return QColor::fromHslF(primary.hslHueF(), primary.hslSaturationF() * 0.35F, 0.40F);
}

void PointsDisplay::paintEvent(QPaintEvent* event)
{
    {
        // The block ends this painter before QLabel::paintEvent() opens its own, as a widget can
        // have only one active painter at a time.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(circleColor());
        painter.drawEllipse(QRectF(rect()));
    }
    QLabel::paintEvent(event);
}
