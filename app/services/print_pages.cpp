/*
 * Builds two single-page PDFs of plain text for the cases where the receipt's commands cannot be
 * printed as they are. Each takes its printable area from a PageFormat, fills a PdfColumn and then
 * centres it by the height the column has reached. PrinterService prints the notice page directly
 * or through the dialog, and offers the error page in the dialog.
 */
#include "services/print_pages.h"

#include "platform/printing/pdf_column.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

namespace {

constexpr double defaultTextSize = 12;

} // namespace

QByteArray PrintPages::noticePage()
{
    const PageFormat& format = noticePageFormat;
    PdfDocument document;
    document.addPage(format.width, format.height);
    // This format has no margins, so the width is the full 80 mm. The subtraction keeps the text
    // inside if margins are added.
    const double width = format.width - format.marginLeft - format.marginRight;
    PdfColumn column(document, width);
    column.addText(QCoreApplication::translate("PrintPages", "Printing receipt..."), PdfFont::Helvetica, 14,
                   PdfAlign::Center);
    column.addGap(20);
    column.addText(QCoreApplication::translate("PrintPages", "If this appears instead of your receipt,"),
                   PdfFont::Helvetica, defaultTextSize, PdfAlign::Center);
    column.addText(
        QCoreApplication::translate("PrintPages", "your printer may not support direct ESC/POS commands."),
        PdfFont::Helvetica, defaultTextSize, PdfAlign::Center);
    column.addGap(10);
    column.addText(
        QCoreApplication::translate("PrintPages", "Please check printer settings and compatibility."),
        PdfFont::Helvetica, defaultTextSize, PdfAlign::Center);
    const double height = format.height - format.marginTop - format.marginBottom;
    // The height is final only after the last addText. A column 40 mm high on the 200 mm page
    // starts (200 - 40) / 2 = 80 mm from the top.
    column.draw(format.marginLeft, format.marginTop + (height - column.height()) / 2);
    return document.bytes();
}

QByteArray PrintPages::errorPage()
{
    const PageFormat& format = dialogDefaultFormat;
    const QString text = QStringLiteral("Unable to print directly to the receipt printer.\n"
                                        "Please select your receipt printer in the following dialog.");
    PdfDocument document;
    document.addPage(format.width, format.height);
    const double contentWidth = format.width - format.marginLeft - format.marginRight;
    const double contentHeight = format.height - format.marginTop - format.marginBottom;
    // The text is one block as wide as its longest line, and the block is centred on the page.
    double blockWidth = 0;
    // Splits at the newline in the text above, measuring with the same font and size that addText
    // uses below.
    for (const QString& line : text.split(QLatin1Char('\n')))
        blockWidth = std::max(blockWidth, document.textWidth(line, PdfFont::Helvetica, defaultTextSize));
    // A line wider than the 170 mm between the margins is held to that width, which also keeps the
    // left offset below from going negative.
    blockWidth = std::min(blockWidth, contentWidth);
    PdfColumn block(document, blockWidth);
    block.addText(text, PdfFont::Helvetica, defaultTextSize, PdfAlign::Left);
    // A block 100 mm wide starts 20 + (170 - 100) / 2 = 55 mm from the left edge.
    block.draw(format.marginLeft + (contentWidth - blockWidth) / 2,
               format.marginTop + (contentHeight - block.height()) / 2);
    return document.bytes();
}
