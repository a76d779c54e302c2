#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// How a text prints on a receipt: the one place that decides it and draws the lines that go as images,
// for the ESC/POS generator and the PDF builder, and so for the enrollment receipt and the day slip
// alike.
//
// A receipt printer prints a line in its own characters when its table holds every letter of it: the
// generator uses the Latin-1 letters of the Windows-1252 table. Typographic quotes, the bullet, dashes,
// the minus sign and spaces of other widths print as their plain forms, and control characters as
// question marks (they would reach the printer as commands). A letter the table lacks is never replaced
// by another one: the whole line is drawn instead, as an image that Qt shapes, so that "Őry" reads
// "Őry" on every receipt.
//
// Each text keeps its own direction, whatever the application's layout direction: a line reads in the
// direction of its first letter (Qt::LayoutDirectionAuto), and a text placed after others in a line goes
// in isolated(), so that its own direction holds inside the line's.
namespace ReceiptText {

// Lines a drawn text takes at most; a longer one ends in an ellipsis on its last line.
inline constexpr int maxLines = 3;

enum class Align
{
    Left,
    Center,
    Right,
};

// How a line stands on a receipt printer's roll.
struct RollStyle
{
    Align align = Align::Left;
    bool bold = false;
    int heightMultiple = 1; // 1 or 2, as the printer's own character sizes
};

// A line as a receipt printer is sent it: an image as wide as the roll's line when `image` is not null,
// otherwise its characters in the printer's table (Latin-1).
struct RollLine
{
    QByteArray characters;
    QImage image;
};

// `line` on a roll `width` dots wide. A drawn line is black on white in a sans-serif font, with Qt's
// fallback to any installed font that covers its script; it wraps at the width, at most maxLines lines
// of the style's size, and is aligned as the printer would align its text. When even that image cannot
// be made, the line goes as characters with question marks for the letters the table lacks, and a
// console line says so: a line is never left out.
RollLine onRoll(const QString& line, int width, RollStyle style);

// Where a PDF shows a line as an image under its invisible text: the box the line takes on the page, in
// points, and the PDF font's size and ascent.
struct PdfBox
{
    double width = 0;
    double height = 0;
    double ascent = 0; // from the top of the box to the baseline
    double size = 0;
    bool bold = false;
};

// `line` drawn by Qt on one row, at four dots a point, its baseline where the PDF's is and squeezed
// across when Qt's letters take more room than the PDF's. Null when the image cannot be made.
QImage inPdfBox(const QString& line, const PdfBox& box);

// `text` to be placed after other texts in one line, keeping its own direction there: "Ann Lee (C1001)"
// after an Arabic label still reads "Ann Lee (C1001)", and an Arabic name after "Customer: " reads from
// the right, whatever follows it.
QString isolated(const QString& text);

// A character that would reach a printer as a command (below U+0020, U+007F to U+009F).
bool isControl(char32_t c);

} // namespace ReceiptText
