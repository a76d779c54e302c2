/*
 * Turns a pictogram and a colour into a QIcon by stroking a vector outline into one transparent
 * pixmap for each listed size. pictogramIcon() loops over the sizes, drawn() paints one pixmap,
 * and outline() supplies the path in grid units. Nothing is kept between calls, and the colour is
 * fixed in the pixels, so another colour needs a new icon.
 */
#include "screens/main_window/pictograms.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>
#include <array>

namespace {

constexpr std::array pixmapSizes{16, 18, 24, 32, 48, 64};

// Outlines on a 24 x 24 grid, stroked 2 units wide.
QPainterPath outline(Pictogram pictogram)
{
    QPainterPath path;
    switch (pictogram) {
    case Pictogram::Money:
        path.addRoundedRect(2, 6, 20, 12, 1.5, 1.5);
        path.addEllipse(QPointF(12, 12), 3, 3);
        // A line of 0.01 units shows as a dot, because the pen's round caps widen it to a spot 2
        // units across.
        path.moveTo(5.5, 9);
        path.lineTo(5.5, 9.01);
        path.moveTo(18.5, 15);
        path.lineTo(18.5, 15.01);
        break;
    case Pictogram::PaymentCard:
        path.addRoundedRect(2, 5, 20, 14, 2, 2);
        path.moveTo(2, 10);
        path.lineTo(22, 10);
        path.moveTo(6, 15);
        path.lineTo(10, 15);
        break;
    case Pictogram::CheckCircle:
        path.addEllipse(QPointF(12, 12), 9.5, 9.5);
        path.moveTo(7.5, 12.5);
        path.lineTo(10.5, 15.5);
        path.lineTo(16.5, 9);
        break;
    case Pictogram::Settings:
        path.addEllipse(QPointF(12, 12), 3, 3);
        path.addEllipse(QPointF(12, 12), 7, 7);
        // The spokes stand 45 degrees apart and run from radius 7 to 10: spoke 2, at 90 degrees,
        // goes from (12, 19) to (12, 22), which is downwards, as y grows down.
        for (int spoke = 0; spoke < 8; ++spoke) {
            const qreal angle = qDegreesToRadians(spoke * 45.0);
            path.moveTo(12 + 7 * qCos(angle), 12 + 7 * qSin(angle));
            path.lineTo(12 + 10 * qCos(angle), 12 + 10 * qSin(angle));
        }
        break;
    case Pictogram::LogOut:
        path.moveTo(10, 4);
        path.lineTo(4, 4);
        path.lineTo(4, 20);
        path.lineTo(10, 20);
        path.moveTo(9, 12);
        path.lineTo(21, 12);
        path.moveTo(17, 8);
        path.lineTo(21, 12);
        path.lineTo(17, 16);
        break;
    }
    return path;
}

QPixmap drawn(Pictogram pictogram, int size, const QColor& color)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Scaling the painter scales the pen too: at size 48 the factor is 2 and the stroke is 4
    // pixels wide.
    painter.scale(size / 24.0, size / 24.0);
    painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline(pictogram));
    return pixmap;
}

} // namespace

QIcon pictogramIcon(Pictogram pictogram, const QColor& color)
{
    QIcon icon;
    for (const int size : pixmapSizes)
        icon.addPixmap(drawn(pictogram, size, color));
    return icon;
}
