/*
 * Builds one-colour icons either from the icon theme or from vector outlines drawn here. uiIcon
 * asks themeName for a theme name and looks it up; if that yields nothing, drawnPixmap paints the
 * stroked outline and then the filled parts, otherwise tintedPixmap recolours the theme's picture.
 * This is repeated for each entry of `iconSizes`, and the pixmaps are gathered in one QIcon. A new
 * glyph needs a case in themeName and, for when the theme has no picture, a shape in strokePath,
 * fillPath or both.
 */
#include "ui/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>
#include <array>

namespace {

// Pixel sizes rendered one by one, so that a request for one of them gets a picture drawn at that
// size and not a scaled one.
constexpr std::array iconSizes{16, 18, 24, 32, 48, 64};

// An empty name means the glyph is drawn here whatever the theme offers.
QString themeName(Glyph glyph)
{
    switch (glyph) {
    case Glyph::Back:
        return QStringLiteral("go-previous");
    case Glyph::Menu:
        return QStringLiteral("open-menu");
    case Glyph::Search:
        return QStringLiteral("system-search");
    case Glyph::Refresh:
        return QStringLiteral("view-refresh");
    case Glyph::Person:
        return QStringLiteral("avatar-default");
    case Glyph::Phone:
        return QStringLiteral("phone");
    case Glyph::Email:
        return QStringLiteral("mail-unread");
    case Glyph::Cake:
        return {};
    case Glyph::Devices:
        return QStringLiteral("computer");
    case Glyph::Money:
    case Glyph::PaymentCard:
    case Glyph::CheckCircle:
    case Glyph::Settings:
    case Glyph::LogOut:
    case Glyph::QrCode:
        return {};
    case Glyph::History:
        return QStringLiteral("document-open-recent");
    }
    return {};
}

// Outlines on a 24 x 24 grid, stroked 2 units wide; shapes meant to be filled are closed subpaths.
QPainterPath strokePath(Glyph glyph)
{
    // Coordinates should stay at least 1 unit inside the grid, since half of the 2-unit stroke
    // falls outside the path. A box from 2 to 22 thus covers 1 to 23.
    QPainterPath path;
    switch (glyph) {
    case Glyph::Back:
        path.moveTo(20, 12);
        path.lineTo(5, 12);
        path.moveTo(11, 5);
        path.lineTo(4, 12);
        path.lineTo(11, 19);
        break;
    case Glyph::Menu:
        for (const int y : {6, 12, 18}) {
            path.moveTo(4, y);
            path.lineTo(20, y);
        }
        break;
    case Glyph::Search:
        // On the diagonal the circle ends at about 10 + 6 × 0.71 = 14.2, so the handle starting at
        // 14.5 touches its stroke.
        path.addEllipse(QPointF(10, 10), 6, 6);
        path.moveTo(14.5, 14.5);
        path.lineTo(20, 20);
        break;
    case Glyph::Refresh:
        // Angles run counter-clockwise from three o'clock: starting at 60 and sweeping 300 degrees
        // ends at 0, which leaves a gap at the upper right for the arrowhead.
        path.arcMoveTo(4.5, 4.5, 15, 15, 60);
        path.arcTo(4.5, 4.5, 15, 15, 60, 300);
        path.moveTo(18.5, 2.5);
        path.lineTo(18.5, 7.5);
        path.lineTo(13.5, 7.5);
        break;
    case Glyph::Phone:
        path.addRoundedRect(7, 2, 10, 20, 2, 2);
        path.moveTo(11, 18);
        path.lineTo(13, 18);
        break;
    case Glyph::Email:
        path.addRect(3, 6, 18, 12);
        path.moveTo(3, 6);
        path.lineTo(12, 13);
        path.lineTo(21, 6);
        break;
    case Glyph::Cake:
        path.addRect(5, 12, 14, 8);
        path.moveTo(12, 7);
        path.lineTo(12, 12);
        break;
    case Glyph::Devices:
        path.addRect(2, 4, 14, 10);
        path.moveTo(6, 18);
        path.lineTo(12, 18);
        path.addRoundedRect(17, 8, 5, 11, 1, 1);
        break;
    case Glyph::Money:
        path.addRoundedRect(2, 6, 20, 12, 1.5, 1.5);
        path.addEllipse(QPointF(12, 12), 3, 3);
        path.moveTo(5.5, 9);
        path.lineTo(5.5, 9.01);
        path.moveTo(18.5, 15);
        path.lineTo(18.5, 15.01);
        break;
    case Glyph::PaymentCard:
        path.addRoundedRect(2, 5, 20, 14, 2, 2);
        path.moveTo(2, 10);
        path.lineTo(22, 10);
        path.moveTo(6, 15);
        path.lineTo(10, 15);
        break;
    case Glyph::CheckCircle:
        path.addEllipse(QPointF(12, 12), 9.5, 9.5);
        path.moveTo(7.5, 12.5);
        path.lineTo(10.5, 15.5);
        path.lineTo(16.5, 9);
        break;
    case Glyph::Settings:
        path.addEllipse(QPointF(12, 12), 3, 3);
        path.addEllipse(QPointF(12, 12), 7, 7);
        // Eight spokes 45 degrees apart run from the outer ring at radius 7 out to radius 10.
        // Spoke 0 goes from (19, 12) to (22, 12).
        for (int spoke = 0; spoke < 8; ++spoke) {
            const qreal angle = qDegreesToRadians(spoke * 45.0);
            path.moveTo(12 + 7 * qCos(angle), 12 + 7 * qSin(angle));
            path.lineTo(12 + 10 * qCos(angle), 12 + 10 * qSin(angle));
        }
        break;
    case Glyph::LogOut:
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
    case Glyph::QrCode:
        // The three corner squares are only outlined here; fillPath puts the solid centres in
        // them.
        for (const QPointF corner : {QPointF(3, 3), QPointF(15, 3), QPointF(3, 15)})
            path.addRect(QRectF(corner, QSizeF(6, 6)));
        break;
    case Glyph::History:
        path.addEllipse(QPointF(12, 12), 9, 9);
        path.moveTo(12, 7);
        path.lineTo(12, 12);
        path.lineTo(15.5, 14);
        break;
    // Nothing is stroked; the whole figure comes from fillPath.
    case Glyph::Person:
        break;
    }
    return path;
}

QPainterPath fillPath(Glyph glyph)
{
    QPainterPath path;
    if (glyph == Glyph::Person) {
        path.addEllipse(QPointF(12, 8), 4, 4);
        path.moveTo(4, 21);
        // With both control points at y = 13, the curve peaks at y = 15, which leaves 3 units
        // between the shoulders and the head, whose lowest point is 12.
        path.cubicTo(4, 13, 20, 13, 20, 21);
        path.closeSubpath();
    } else if (glyph == Glyph::Cake) {
        path.addEllipse(QPointF(12, 4.5), 1.5, 2);
    } else if (glyph == Glyph::QrCode) {
        for (const QPointF module : {QPointF(5, 5), QPointF(17, 5), QPointF(5, 17), QPointF(14, 14),
                                     QPointF(18, 14), QPointF(16, 17), QPointF(14, 20), QPointF(19, 20)})
            path.addRect(QRectF(module, QSizeF(2, 2)));
    }
    return path;
}

QPixmap drawnPixmap(Glyph glyph, int size, const QColor& color)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The divisor must be a floating-point number, as 16 / 24 in integers is 0. The pen scales
    // too: its 2 units become 4 pixels at size 48.
    painter.scale(size / 24.0, size / 24.0);
    painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(strokePath(glyph));
    // Without a pen the filled shapes keep their exact outline; a stroke would widen them by 1
    // unit on each side.
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(fillPath(glyph));
    return pixmap;
}

// Symbolic theme icons are single-colour shapes: painting the colour through their alpha gives the
// same picture in `color`.
QPixmap tintedPixmap(const QIcon& icon, int size, const QColor& color)
{
    // The theme may return a smaller picture than asked for, so the fill below goes by the
    // pixmap's own rectangle.
    QPixmap pixmap = icon.pixmap(QSize(size, size));
    QPainter painter(&pixmap);
    // SourceIn keeps the new colour only where the picture already has alpha, so the transparent
    // surroundings stay transparent.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), color);
    return pixmap;
}

} // namespace

QIcon uiIcon(Glyph glyph, const QColor& color, Qt::LayoutDirection direction)
{
    const QString name = themeName(glyph);
    const QIcon themed = name.isEmpty() ? QIcon() : QIcon::fromTheme(name);
    // The flip is applied to the finished pixmap, so themed and drawn arrows turn alike.
    const bool mirrored = glyph == Glyph::Back && direction == Qt::RightToLeft;
    QIcon icon;
    for (const int size : iconSizes) {
        const QPixmap pixmap =
            themed.isNull() ? drawnPixmap(glyph, size, color) : tintedPixmap(themed, size, color);
        icon.addPixmap(mirrored ? QPixmap::fromImage(pixmap.toImage().mirrored(true, false)) : pixmap);
    }
    return icon;
}
