#include "platform/printing/receipt_text.h"

#include "platform/printing/visual_order.h"

#include <QDebug>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The printer's own font is 24 dots tall; a drawn line keeps to the same pitch.
constexpr int rollPixelSize = 20;
// Dots a point of a line drawn for a PDF.
constexpr double pdfDotsPerPoint = 4;
constexpr QChar ellipsis = u'\u2026';

QChar plainForm(QChar c)
{
    switch (c.unicode()) {
    case 0x00B4:
    case 0x2018:
    case 0x2019:
    case 0x201A:
    case 0x201B:
        return QLatin1Char('\'');
    case 0x00BB:
    case 0x201C:
    case 0x201D:
    case 0x201E:
        return QLatin1Char('"');
    case 0x2022:
        return QLatin1Char('.');
    case 0x2212:
        return QLatin1Char('-');
    default:
        break;
    }
    if (c.unicode() > 0xFF && c.category() == QChar::Separator_Space)
        return QLatin1Char(' ');
    if (c.unicode() > 0xFF && c.category() == QChar::Punctuation_Dash)
        return QLatin1Char('-');
    return ReceiptText::isControl(c.unicode()) ? QLatin1Char('?') : c;
}

QString printable(QString line)
{
    for (QChar& c : line)
        c = plainForm(c);
    return line;
}

bool tableHolds(const QString& line)
{
    const QList<uint> characters = line.toUcs4();
    return std::all_of(characters.cbegin(), characters.cend(),
                       [](char32_t c) { return c <= 0xFF || isDirectionMark(c); });
}

// The characters of `line` in the printer's table, a question mark for each that it lacks. Direction
// marks are left out: in a line of Latin-1 letters alone they change nothing.
QByteArray tableCharacters(const QString& line)
{
    QByteArray characters;
    for (const char32_t c : line.toUcs4()) {
        if (!isDirectionMark(c))
            characters.append(c <= 0xFF ? char(c) : '?');
    }
    return characters;
}

QFont drawingFont(const QString& family, double pixelSize, bool bold)
{
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    font.setBold(bold);
    return font;
}

Qt::Alignment alignment(ReceiptText::Align align)
{
    switch (align) {
    case ReceiptText::Align::Center:
        return Qt::AlignHCenter;
    case ReceiptText::Align::Right:
        return Qt::AlignRight;
    case ReceiptText::Align::Left:
        break;
    }
    return Qt::AlignLeft;
}

// Lays `layout` out in rows `width` wide, one under the other, or on one row without a width. The
// alignment is absolute, so that a right-to-left line sits where the printer would put a left-aligned
// one; the direction comes from the text itself, never from the application's layout.
void layOut(QTextLayout& layout, Qt::Alignment align, std::optional<int> width)
{
    QTextOption option(align | Qt::AlignAbsolute);
    option.setTextDirection(Qt::LayoutDirectionAuto);
    option.setWrapMode(width ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    double top = 0;
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
        if (width)
            row.setLineWidth(*width);
        row.setPosition(QPointF(0, top));
        top += row.height();
    }
    layout.endLayout();
}

int rowCount(const QString& text, const QFont& font, Qt::Alignment align, int width)
{
    QTextLayout layout(text, font);
    layOut(layout, align, width);
    return layout.lineCount();
}

// `text` as it is drawn in rows of `width`: whole when it takes at most maxLines rows, otherwise cut on
// the last of them, which ends in an ellipsis.
QString bounded(const QString& text, const QFont& font, Qt::Alignment align, int width)
{
    QTextLayout whole(text, font);
    layOut(whole, align, width);
    if (whole.lineCount() <= ReceiptText::maxLines)
        return text;
    const qsizetype lastRow = whole.lineAt(ReceiptText::maxLines - 1).textStart();
    const QString head = text.left(lastRow);
    // Qt keeps the closing marks of direction after the ellipsis.
    QString tail = QFontMetricsF(font).elidedText(text.mid(lastRow), Qt::ElideRight, width);
    // Shaping across the cut may widen the last row a little: it gives up a character at a time.
    while (rowCount(head + tail, font, align, width) > ReceiptText::maxLines) {
        const qsizetype at = tail.lastIndexOf(ellipsis);
        if (at <= 0)
            return head + ellipsis;
        const qsizetype cut = at >= 2 && tail.at(at - 1).isLowSurrogate() ? at - 2 : at - 1;
        tail.remove(cut, at - cut);
    }
    return head + tail;
}

// `layout` drawn black on an opaque white image of `size`, squeezed across by `squeeze`; null when the
// image cannot be made.
QImage picture(const QTextLayout& layout, QSize size, double squeeze)
{
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    QPainter painter(&image);
    if (!painter.isActive())
        return {};
    painter.setPen(Qt::black);
    painter.scale(squeeze, 1);
    layout.draw(&painter, QPointF(0, 0));
    return image;
}

} // namespace

bool ReceiptText::isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

ReceiptText::RollLine ReceiptText::onRoll(const QString& line, int width, RollStyle style)
{
    const QString shown = printable(line);
    if (tableHolds(shown))
        return {tableCharacters(shown), {}};
    const QFont font =
        drawingFont(QStringLiteral("DejaVu Sans"), rollPixelSize * style.heightMultiple, style.bold);
    const Qt::Alignment align = alignment(style.align);
    QTextLayout layout(bounded(shown, font, align, width), font);
    layOut(layout, align, width);
    const QTextLine last = layout.lineAt(layout.lineCount() - 1);
    const int height = std::max(1, int(std::ceil(last.y() + last.height())));
    const QImage image = picture(layout, QSize(width, height), 1);
    if (!image.isNull())
        return {{}, image};
    // The text itself stays off the console: it may be an enrollment code.
    qInfo().noquote() << QStringLiteral(">>> A receipt line cannot be drawn as an image of %1 x %2 dots; it "
                                        "prints with question marks for the letters the printer lacks")
                             .arg(width)
                             .arg(height);
    return {tableCharacters(shown), {}};
}

QImage ReceiptText::inPdfBox(const QString& line, const PdfBox& box)
{
    const QSize size(std::max(1, int(std::ceil(box.width * pdfDotsPerPoint))),
                     std::max(1, int(std::ceil(box.height * pdfDotsPerPoint))));
    // Helvetica, as the PDF's own text: the Latin letters of a drawn line look like the lines around it.
    QTextLayout layout(line, drawingFont(QStringLiteral("Helvetica"), box.size * pdfDotsPerPoint, box.bold));
    layOut(layout, Qt::AlignLeft, std::nullopt);
    QTextLine row = layout.lineAt(0);
    row.setPosition(QPointF(0, box.ascent * pdfDotsPerPoint - row.ascent()));
    const double natural = row.naturalTextWidth();
    return picture(layout, size, natural > size.width() ? size.width() / natural : 1);
}

QString ReceiptText::isolated(const QString& text)
{
    if (text.isEmpty())
        return text;
    return QChar(0x2068) + text + QChar(0x2069);
}
