#include "platform/printing/text_raster.h"

#include <QFont>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>

namespace {

// The printer's own font is 24 dots tall; the drawn text keeps to the same line pitch.
constexpr int pixelSize = 20;

Qt::Alignment alignment(TextRaster::Align align)
{
    // Absolute, so that a right-to-left line sits where the printer would put a left-aligned one.
    switch (align) {
    case TextRaster::Align::Center:
        return Qt::AlignHCenter;
    case TextRaster::Align::Right:
        return Qt::AlignRight | Qt::AlignAbsolute;
    case TextRaster::Align::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignAbsolute;
}

} // namespace

QImage TextRaster::render(const QString& line, int width, Style style)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize * style.heightMultiple);
    font.setBold(style.bold);

    QTextOption option(alignment(style.align));
    option.setTextDirection(line.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextLayout layout(line, font);
    layout.setTextOption(option);
    layout.beginLayout();
    double height = 0;
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
        row.setLineWidth(width);
        row.setPosition(QPointF(0, height));
        height += row.height();
    }
    layout.endLayout();

    QImage image(width, std::max(1, int(std::ceil(height))), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    layout.draw(&painter, QPointF(0, 0));
    return image;
}
