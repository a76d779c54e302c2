#include "services/day_slip.h"

#include "platform/printing/escpos_generator.h"
#include "platform/printing/pdf_column.h"
#include "platform/printing/printing_system.h"
#include "platform/printing/receipt_text.h"

#include <functional>
#include <memory>

namespace {

// Pages of the PDF form: as wide as the enrollment receipt's, with its margins.
constexpr double pageWidth = pointsFromMillimetres(70);
constexpr double pageHeight = pointsFromMillimetres(180);
constexpr double pageMargin = pointsFromMillimetres(2);

constexpr double titleSize = 16;
constexpr double textSize = 10.7;
constexpr double smallSize = 9.3;

// A text and the one that follows it on the same line, each in its own direction. The line reads in
// the first one's, or from the left when it has no letter: a name or a reason keeps its own order
// after a label in a language written the other way.
QString followedBy(const QString& first, const QString& gap, const QString& second)
{
    return first + gap + ReceiptText::isolated(second);
}

// The label on the left and the value at the right edge of one printed line (mirrored for a
// right-to-left label); on two lines when both do not fit on one.
QStringList twoColumns(const QString& label, const QString& value)
{
    const qsizetype room = DaySlipForms::escPosLineWidth - label.size() - value.size();
    if (room >= 1)
        return {followedBy(label, QString(room, QLatin1Char(' ')), value)};
    return {label, value.rightJustified(DaySlipForms::escPosLineWidth, QLatin1Char(' '))};
}

QString oneLine(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

// A column laid out over as many pages as it needs; a block never breaks across two pages.
class PagedColumn final
{
public:
    using Block = std::function<void(PdfColumn&)>;

    explicit PagedColumn(PdfDocument& document) : document(document) { _startColumn(); }

    void add(const Block& block)
    {
        PdfColumn measure(document, contentWidth);
        block(measure);
        if (current->height() > 0 && current->height() + measure.height() > contentHeight) {
            _drawPage();
            _startColumn();
        }
        block(*current);
    }

    void finish() { _drawPage(); }

private:
    static constexpr double contentWidth = pageWidth - 2 * pageMargin;
    static constexpr double contentHeight = pageHeight - 2 * pageMargin;

    void _startColumn() { current = std::make_unique<PdfColumn>(document, contentWidth); }

    void _drawPage()
    {
        document.addPage(pageWidth, pageHeight);
        current->draw(pageMargin, pageMargin);
    }

    PdfDocument& document;
    std::unique_ptr<PdfColumn> current;
};

} // namespace

QByteArray DaySlipForms::escPos(const DaySlip& slip)
{
    EscPosGenerator generator(CapabilityProfile::load(QStringLiteral("default")));
    constexpr EscPosStyle title{EscPosAlign::Center, true, 2};
    constexpr EscPosStyle centred{EscPosAlign::Center, false, 1};
    constexpr EscPosStyle plain{EscPosAlign::Left, false, 1};
    constexpr EscPosStyle bold{EscPosAlign::Left, true, 1};
    const auto line = [&generator](const QString& text, EscPosStyle style) {
        generator.text(oneLine(text), style);
    };

    line(slip.title, title);
    line(slip.day, centred);
    generator.feed();
    for (const DaySlipFigure& figure : slip.totals) {
        for (const QString& text : twoColumns(figure.label, figure.value))
            line(text, figure.flagged ? bold : plain);
    }
    if (!slip.warning.isEmpty())
        line(slip.warning, bold);
    generator.feed();
    line(slip.changesHeading, bold);
    const QString indent(2, QLatin1Char(' '));
    for (const DaySlipChange& change : slip.changes) {
        line(followedBy(change.time, indent, change.customer), bold);
        line(indent + followedBy(change.change, indent, change.what), plain);
        line(indent + change.outcome, plain);
    }
    generator.feed();
    line(slip.printedAt, centred);
    generator.cut();
    return generator.bytes();
}

QByteArray DaySlipForms::pdf(const DaySlip& slip)
{
    PdfDocument document;
    PagedColumn column(document);
    column.add([&](PdfColumn& block) {
        block.addText(oneLine(slip.title), PdfFont::HelveticaBold, titleSize, PdfAlign::Center);
        block.addGap(6);
        block.addText(oneLine(slip.day), PdfFont::Helvetica, textSize, PdfAlign::Center);
        block.addGap(14);
        for (const DaySlipFigure& figure : slip.totals)
            block.addText(oneLine(followedBy(figure.label, QStringLiteral(": "), figure.value)),
                          figure.flagged ? PdfFont::HelveticaBold : PdfFont::Helvetica, textSize,
                          PdfAlign::Left);
        if (!slip.warning.isEmpty())
            block.addText(oneLine(slip.warning), PdfFont::HelveticaBold, smallSize, PdfAlign::Left);
        block.addGap(14);
        block.addText(oneLine(slip.changesHeading), PdfFont::HelveticaBold, textSize, PdfAlign::Left);
        block.addGap(6);
    });
    for (const DaySlipChange& change : slip.changes) {
        column.add([&](PdfColumn& block) {
            const QString gap = QStringLiteral("  ");
            block.addText(oneLine(followedBy(change.time, gap, change.customer)), PdfFont::HelveticaBold,
                          smallSize, PdfAlign::Left, ReceiptText::maxLines);
            block.addText(oneLine(followedBy(change.change, gap, change.what)), PdfFont::Helvetica, smallSize,
                          PdfAlign::Left, ReceiptText::maxLines);
            block.addText(oneLine(change.outcome), PdfFont::Helvetica, smallSize, PdfAlign::Left,
                          ReceiptText::maxLines);
            block.addGap(6);
        });
    }
    column.add([&](PdfColumn& block) {
        block.addGap(8);
        block.addText(oneLine(slip.printedAt), PdfFont::Helvetica, smallSize, PdfAlign::Center);
    });
    column.finish();
    return document.bytes();
}
