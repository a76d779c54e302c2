/*
 * Lays out items first and draws them later. The add methods measure through the document, append
 * items with fixed heights and horizontal offsets, and keep `total` equal to the sum of those
 * heights; draw() then walks the list without measuring again. The column keeps a reference to the
 * document, which must outlive it and have a page before any text or image is drawn.
 */
#include "platform/printing/pdf_column.h"

#include <QCoreApplication>
#include <QStringView>
#include <algorithm>
#include <utility>

PdfColumn::PdfColumn(PdfDocument& document, double width) : document(document), width(width) {}

void PdfColumn::addText(const QString& text, PdfFont font, double size, PdfAlign align, int maxLines)
{
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        // One line more than there is room for tells that the text goes on.
        lines.append(_wrap(paragraph, font, size, qsizetype(maxLines) - lines.size() + 1));
        if (lines.size() > maxLines)
            break;
    }
    // `maxLines` must be at least 1, since the last line kept is the one that takes the ellipsis.
    if (lines.size() > maxLines) {
        lines.resize(maxLines);
        lines.last() = _withEllipsis(lines.last(), font, size);
    }
    const double height = document.lineHeight(font, size);
    for (const QString& line : std::as_const(lines)) {
        const double lineWidth = document.textWidth(line, font, size);
        const double x = align == PdfAlign::Center ? (width - lineWidth) / 2 : 0;
        items.append({.kind = Item::Kind::Line,
                      .height = height,
                      .text = line,
                      .font = font,
                      .size = size,
                      .x = x,
                      .width = lineWidth});
        total += height;
    }
}

void PdfColumn::addGap(double height)
{
    items.append({.kind = Item::Kind::Gap, .height = height});
    total += height;
}

void PdfColumn::addImage(const QByteArray& png, int pixelWidth, int pixelHeight, double side)
{
    if (pixelWidth <= 0 || pixelHeight <= 0)
        throw PdfError(QCoreApplication::translate("Printing", "an empty image cannot be placed"));
    // The longer side fills the box: 200 by 100 pixels with a `side` of 50 gives a scale of 0.25
    // and an image of 50 by 25 points.
    const double scale = side / std::max(pixelWidth, pixelHeight);
    const double imageWidth = pixelWidth * scale;
    const double imageHeight = pixelHeight * scale;
    // The image sits centred in its square box, which sits centred across the column.
    items.append({.kind = Item::Kind::Image,
                  .height = side,
                  .png = png,
                  .x = (width - side) / 2 + (side - imageWidth) / 2,
                  .width = imageWidth,
                  .imageHeight = imageHeight});
    total += side;
}

void PdfColumn::draw(double left, double top) const
{
    double y = top;
    for (const Item& item : items) {
        switch (item.kind) {
        case Item::Kind::Line:
            document.drawText(item.text, item.font, item.size, left + item.x, y);
            break;
        case Item::Kind::Image:
            // Centres the image vertically in its box: one 25 points high in a box of 50 starts
            // 12.5 points down.
            document.drawPng(item.png, left + item.x, y + (item.height - item.imageHeight) / 2, item.width,
                             item.imageHeight);
            break;
        case Item::Kind::Gap:
            break;
        }
        y += item.height;
    }
}

bool PdfColumn::_fits(const QString& text, PdfFont font, double size)
{
    // The small tolerance keeps rounding in the summed widths from rejecting a text that exactly
    // fills the column.
    return document.textWidth(text, font, size) <= width + 1e-6;
}

// At least the first `limit` lines of `paragraph`: those after them are not looked for.
QStringList PdfColumn::_wrap(const QString& paragraph, PdfFont font, double size, qsizetype limit)
{
    QStringList lines;
    QString line;
    for (const QString& word : paragraph.split(QLatin1Char(' '))) {
        if (lines.size() >= limit)
            break;
        // Empty words come from repeated spaces: inside a line they keep the extra spaces, while
        // at its start they add nothing.
        const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (_fits(candidate, font, size)) {
            line = candidate;
            continue;
        }
        if (!line.isEmpty())
            lines.append(line);
        line = word;
        if (!_fits(word, font, size)) {
            // There is always at least one piece, so takeLast() is valid even when no lines are
            // left to look for. The last piece stays open for the next words: with room for five
            // equally wide letters, "ABCDEFG xy" becomes "ABCDE" and "FG xy".
            QStringList pieces = _breakWord(word, font, size, limit - lines.size());
            line = pieces.takeLast();
            lines.append(pieces);
        }
    }
    lines.append(line);
    return lines;
}

// The pieces of `word` that each fill a line, and the rest after them; at least `limit` pieces when
// there are that many.
QStringList PdfColumn::_breakWord(const QString& word, PdfFont font, double size, qsizetype limit)
{
    QStringList pieces;
    QString piece;
    for (qsizetype i = 0; i < word.size() && pieces.size() < limit;) {
        // A character outside the Basic Multilingual Plane is two units that stay together.
        const qsizetype units = word.at(i).isHighSurrogate() && i + 1 < word.size() ? 2 : 1;
        const QStringView character = QStringView(word).mid(i, units);
        i += units;
        QString longer = piece + character.toString();
        // A piece takes its first character even if that alone is too wide; otherwise empty pieces
        // would be added without end.
        if (!piece.isEmpty() && !_fits(longer, font, size)) {
            pieces.append(piece);
            longer = character.toString();
        }
        piece = longer;
    }
    pieces.append(piece);
    return pieces;
}

// `line` shortened from its end until an ellipsis after it fits.
QString PdfColumn::_withEllipsis(QString line, PdfFont font, double size)
{
    const QString ellipsis(QChar(0x2026));
    // Trailing spaces go too, so the ellipsis follows a letter. With room for eight equally wide
    // characters, "Stamps A" loses its "A" and then the space, giving "Stamps…". A surrogate pair
    // is removed whole, and if nothing is left the ellipsis stands alone.
    while (!line.isEmpty() && (line.endsWith(QLatin1Char(' ')) || !_fits(line + ellipsis, font, size)))
        line.chop(line.size() >= 2 && line.back().isLowSurrogate() ? 2 : 1);
    return line + ellipsis;
}
