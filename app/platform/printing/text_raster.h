#pragma once

#include <QImage>
#include <QString>

// Lines of text drawn as images, for printers that cannot show them with their own characters.
namespace TextRaster {

enum class Align
{
    Left,
    Center,
    Right,
};

struct Style
{
    Align align = Align::Left;
    bool bold = false;
    int heightMultiple = 1; // 1 or 2, as the printer's own character sizes
};

// `line` drawn black on white in an opaque image `width` pixels wide, in a sans-serif font with
// Qt's fallback to any installed font that covers its script. The text is shaped (joined letters,
// right-to-left scripts in their visual order) and wrapped at `width`; the image is as tall as its
// lines.
QImage render(const QString& line, int width, Style style);

} // namespace TextRaster
