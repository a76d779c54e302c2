#include "services/day_slip.h"

#include "platform/printing/escpos_generator.h"
#include "platform/printing/pdf_column.h"
#include "platform/printing/printing_system.h"

#include <algorithm>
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

// What the generator turns into a plain form itself.
bool generatorMapsIt(char32_t c)
{
    return c == 0x2019 || c == 0x2022;
}

QString plainForm(char32_t c)
{
    if (c <= 0xFF || generatorMapsIt(c))
        return QString::fromUcs4(&c, 1);
    if (QChar::category(c) == QChar::Separator_Space)
        return QStringLiteral(" ");
    if (QChar::category(c) == QChar::Punctuation_Dash || c == 0x2212)
        return QStringLiteral("-");
    if (c == 0x2018 || c == 0x201A || c == 0x201B)
        return QStringLiteral("'");
    if (c == 0x201C || c == 0x201D || c == 0x201E)
        return QStringLiteral("\"");
    const QString decomposed = QChar::decomposition(c);
    if (!decomposed.isEmpty() && decomposed.at(0).unicode() <= 0xFF && decomposed.at(0).isLetter())
        return decomposed.left(1);
    return QStringLiteral("?");
}

// A line with a character that has no plain form goes to the printer as it is, which draws it as an
// image: a name in another script stays legible.
bool plainOnReceipt(const QString& text)
{
    const QList<uint> characters = text.toUcs4();
    return std::all_of(characters.cbegin(), characters.cend(),
                       [](uint c) { return c == U'?' || plainForm(c) != QLatin1String("?"); });
}

// The label on the left and the value at the right edge of one printed line; on two lines when both
// do not fit on one.
QStringList twoColumns(const QString& label, const QString& value)
{
    const qsizetype room = DaySlipForms::escPosLineWidth - label.size() - value.size();
    if (room >= 1)
        return {label + QString(room, QLatin1Char(' ')) + value};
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

QString DaySlipForms::printableOnReceipt(const QString& text)
{
    QString printable;
    printable.reserve(text.size());
    for (const char32_t c : text.toUcs4())
        printable += plainForm(c);
    return printable;
}

QByteArray DaySlipForms::escPos(const DaySlip& slip)
{
    EscPosGenerator generator(CapabilityProfile::load(QStringLiteral("default")));
    constexpr EscPosStyle title{EscPosAlign::Center, true, 2};
    constexpr EscPosStyle centred{EscPosAlign::Center, false, 1};
    constexpr EscPosStyle plain{EscPosAlign::Left, false, 1};
    constexpr EscPosStyle bold{EscPosAlign::Left, true, 1};
    const auto line = [&generator](const QString& text, EscPosStyle style) {
        const QString single = oneLine(text);
        generator.text(plainOnReceipt(single) ? printableOnReceipt(single) : single, style);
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
        line(change.time + indent + change.customer, bold);
        line(indent + change.change + indent + change.what, plain);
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
            block.addText(oneLine(figure.label + QStringLiteral(": ") + figure.value),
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
            block.addText(oneLine(change.time + QStringLiteral("  ") + change.customer),
                          PdfFont::HelveticaBold, smallSize, PdfAlign::Left);
            block.addText(oneLine(change.change + QStringLiteral("  ") + change.what), PdfFont::Helvetica,
                          smallSize, PdfAlign::Left);
            block.addText(oneLine(change.outcome), PdfFont::Helvetica, smallSize, PdfAlign::Left);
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
