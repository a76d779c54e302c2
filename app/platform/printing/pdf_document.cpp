#include "platform/printing/pdf_document.h"

#include "platform/printing/cp1250.h"

#include <algorithm>

PdfError::PdfError(const QString& text) : std::runtime_error(text.toStdString()) {}

// libharu reports errors through this C callback; throwing across its frames is not allowed, so the
// error is recorded here and raised by check() once the call has returned.
void PdfDocument::recordError(HPDF_STATUS error, HPDF_STATUS detail, void* failure)
{
    auto* recorded = static_cast<Failure*>(failure);
    if (recorded->error == HPDF_OK)
        *recorded = {error, detail};
}

void PdfDocument::check()
{
    if (failure.error == HPDF_OK)
        return;
    const Failure failed = failure;
    failure = {};
    HPDF_ResetError(pdf);
    throw PdfError(QStringLiteral("PDF library error 0x%1 (detail %2)")
                       .arg(qulonglong(failed.error), 4, 16, QLatin1Char('0'))
                       .arg(qulonglong(failed.detail)));
}

PdfDocument::PdfDocument() : pdf(HPDF_New(&PdfDocument::recordError, &failure))
{
    if (!pdf)
        throw PdfError(QStringLiteral("the PDF library cannot start a document"));
    // The destructor does not run for a constructor that throws.
    try {
        HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
        regular = HPDF_GetFont(pdf, "Helvetica", "CP1250");
        bold = HPDF_GetFont(pdf, "Helvetica-Bold", "CP1250");
        check();
        if (!regular || !bold)
            throw PdfError(QStringLiteral("the standard Helvetica fonts are not available"));
    } catch (...) {
        HPDF_Free(pdf);
        throw;
    }
}

PdfDocument::~PdfDocument()
{
    HPDF_Free(pdf);
}

HPDF_Font PdfDocument::font(PdfFont font)
{
    return font == PdfFont::HelveticaBold ? bold : regular;
}

void PdfDocument::addPage(double width, double height)
{
    page = HPDF_AddPage(pdf);
    check();
    HPDF_Page_SetWidth(page, HPDF_REAL(width));
    HPDF_Page_SetHeight(page, HPDF_REAL(height));
    check();
    pageHeight = height;
}

double PdfDocument::textWidth(const QByteArray& cp1250, PdfFont font, double size)
{
    const HPDF_TextWidth width = HPDF_Font_TextWidth(
        this->font(font), reinterpret_cast<const HPDF_BYTE*>(cp1250.constData()), HPDF_UINT(cp1250.size()));
    check();
    return width.width * size / 1000.0;
}

double PdfDocument::ascent(PdfFont font, double size)
{
    return HPDF_Font_GetAscent(this->font(font)) * size / 1000.0;
}

double PdfDocument::lineHeight(PdfFont font, double size)
{
    return (HPDF_Font_GetAscent(this->font(font)) - HPDF_Font_GetDescent(this->font(font))) * size / 1000.0;
}

void PdfDocument::drawText(const QByteArray& cp1250, PdfFont font, double size, double left, double top)
{
    if (!page)
        throw PdfError(QStringLiteral("text drawn before a page was added"));
    const double baseline = pageHeight - top - ascent(font, size);
    HPDF_Page_BeginText(page);
    HPDF_Page_SetFontAndSize(page, this->font(font), HPDF_REAL(size));
    HPDF_Page_TextOut(page, HPDF_REAL(left), HPDF_REAL(baseline), cp1250.constData());
    HPDF_Page_EndText(page);
    check();
}

void PdfDocument::drawPng(const QByteArray& png, double left, double top, double width, double height)
{
    if (!page)
        throw PdfError(QStringLiteral("image drawn before a page was added"));
    const HPDF_Image image = HPDF_LoadPngImageFromMem(
        pdf, reinterpret_cast<const HPDF_BYTE*>(png.constData()), HPDF_UINT(png.size()));
    check();
    HPDF_Page_DrawImage(page, image, HPDF_REAL(left), HPDF_REAL(pageHeight - top - height), HPDF_REAL(width),
                        HPDF_REAL(height));
    check();
}

QByteArray PdfDocument::bytes()
{
    HPDF_SaveToStream(pdf);
    check();
    QByteArray bytes(qsizetype(HPDF_GetStreamSize(pdf)), Qt::Uninitialized);
    HPDF_UINT32 size = HPDF_UINT32(bytes.size());
    HPDF_ReadFromStream(pdf, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
    // Reading the whole stream reports its end as an error; the bytes are complete all the same.
    if (failure.error == HPDF_STREAM_EOF)
        failure = {};
    check();
    bytes.truncate(size);
    return bytes;
}

PdfColumn::PdfColumn(PdfDocument& document, double width) : document(document), width(width) {}

void PdfColumn::addText(const QString& text, PdfFont font, double size, PdfAlign align)
{
    const double height = document.lineHeight(font, size);
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        for (const QByteArray& line : wrap(paragraph, font, size)) {
            const double lineWidth = document.textWidth(line, font, size);
            const double x = align == PdfAlign::Center ? (width - lineWidth) / 2 : 0;
            items.append({Item::Kind::Line, height, line, font, size, x, lineWidth});
            total += height;
        }
    }
}

void PdfColumn::addGap(double height)
{
    items.append({Item::Kind::Gap, height, {}});
    total += height;
}

void PdfColumn::addImage(const QByteArray& png, int pixelWidth, int pixelHeight, double side)
{
    if (pixelWidth <= 0 || pixelHeight <= 0)
        throw PdfError(QStringLiteral("an empty image cannot be placed"));
    const double scale = side / std::max(pixelWidth, pixelHeight);
    const double imageWidth = pixelWidth * scale;
    const double imageHeight = pixelHeight * scale;
    // The image sits centred in its square box, which sits centred across the column.
    Item item{Item::Kind::Image, side, png};
    item.x = (width - side) / 2 + (side - imageWidth) / 2;
    item.width = imageWidth;
    item.imageHeight = imageHeight;
    items.append(item);
    total += side;
}

void PdfColumn::draw(double left, double top) const
{
    double y = top;
    for (const Item& item : items) {
        switch (item.kind) {
        case Item::Kind::Line:
            document.drawText(item.bytes, item.font, item.size, left + item.x, y);
            break;
        case Item::Kind::Image:
            document.drawPng(item.bytes, left + item.x, y + (item.height - item.imageHeight) / 2, item.width,
                             item.imageHeight);
            break;
        case Item::Kind::Gap:
            break;
        }
        y += item.height;
    }
}

QList<QByteArray> PdfColumn::wrap(const QString& paragraph, PdfFont font, double size)
{
    const auto fits = [&](const QByteArray& text) {
        return document.textWidth(text, font, size) <= width + 1e-6;
    };
    QList<QByteArray> lines;
    QByteArray line;
    for (const QByteArray& word : Cp1250::encode(paragraph).split(' ')) {
        const QByteArray candidate = line.isEmpty() ? word : line + ' ' + word;
        if (fits(candidate)) {
            line = candidate;
            continue;
        }
        if (!line.isEmpty())
            lines.append(line);
        line = word;
        if (!fits(word)) {
            QList<QByteArray> pieces = breakWord(word, font, size);
            line = pieces.takeLast();
            lines.append(pieces);
        }
    }
    lines.append(line);
    return lines;
}

QList<QByteArray> PdfColumn::breakWord(const QByteArray& word, PdfFont font, double size)
{
    QList<QByteArray> pieces;
    QByteArray piece;
    for (const char c : word) {
        QByteArray longer = piece + c;
        if (!piece.isEmpty() && document.textWidth(longer, font, size) > width + 1e-6) {
            pieces.append(piece);
            longer = QByteArray(1, c);
        }
        piece = longer;
    }
    pieces.append(piece);
    return pieces;
}
