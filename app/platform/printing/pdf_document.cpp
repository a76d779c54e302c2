#include "platform/printing/pdf_document.h"

#include "platform/printing/font_files.h"
#include "platform/printing/png_image.h"
#include "platform/printing/receipt_text.h"
#include "platform/printing/visual_order.h"

#include <QCoreApplication>
#include <QDebug>
#include <QImage>
#include <algorithm>
#include <optional>

namespace {

// The library's standard encodings whose letters the standard Helvetica fonts carry, in the order
// they are tried.
constexpr const char* standardEncodings[] = {
    "WinAnsiEncoding", // Windows-1252: Western European
    "CP1250",          // Central European
    "CP1257",          // Baltic
    "CP1254",          // Turkish
    "ISO8859-16",      // South-Eastern European
};

constexpr char32_t replacement = U'?';

} // namespace

// libharu reports errors through this C callback; throwing across its frames is not allowed, so the
// error is recorded here and raised by check() once the call has returned.
void PdfDocument::recordError(HPDF_STATUS error, HPDF_STATUS detail, void* recorded)
{
    auto* failure = static_cast<LibraryError*>(recorded);
    if (failure->error == HPDF_OK)
        *failure = {error, detail};
}

void PdfDocument::check()
{
    if (failure.error == HPDF_OK)
        return;
    const LibraryError failed = failure;
    failure = {};
    HPDF_ResetError(pdf);
    throw PdfError(
        QCoreApplication::translate("Printing", "the PDF library failed with error 0x%1 (detail %2)")
            .arg(qulonglong(failed.error), 4, 16, QLatin1Char('0'))
            .arg(qulonglong(failed.detail)));
}

PdfDocument::PdfDocument() : pdf(HPDF_New(&PdfDocument::recordError, &failure))
{
    if (!pdf)
        throw PdfError(QCoreApplication::translate("Printing", "the PDF library cannot start a document"));
    // The destructor does not run for a constructor that throws.
    try {
        HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
        for (const char* name : standardEncodings) {
            const HPDF_Encoder encoder = HPDF_GetEncoder(pdf, name);
            check();
            if (!encoder)
                throw PdfError(QCoreApplication::translate("Printing", "the PDF library has no encoding %1")
                                   .arg(QLatin1String(name)));
            CharacterCodes codes;
            for (int code = 0x20; code <= 0xFF; ++code) {
                const char32_t c = HPDF_Encoder_GetUnicode(encoder, HPDF_UINT16(code));
                if (c != 0 && !ReceiptText::isControl(c))
                    codes.insert(c, char(code));
            }
            encodings.append(codes);
        }
        font(PdfFont::Helvetica, 0);
    } catch (...) {
        HPDF_Free(pdf);
        throw;
    }
}

PdfDocument::~PdfDocument()
{
    HPDF_Free(pdf);
}

HPDF_Font PdfDocument::font(PdfFont font, qsizetype encoding)
{
    const auto key = std::make_pair(font, encoding);
    if (const auto found = fonts.find(key); found != fonts.end())
        return found->second;
    const HPDF_Font made = HPDF_GetFont(pdf, font == PdfFont::HelveticaBold ? "Helvetica-Bold" : "Helvetica",
                                        standardEncodings[encoding]);
    check();
    if (!made)
        throw PdfError(
            QCoreApplication::translate("Printing", "the PDF library has no standard Helvetica fonts"));
    fonts.emplace(key, made);
    return made;
}

// Null when the library cannot read the file: its characters are then written as '?', as when no font
// has them, rather than keeping the whole document from being made.
HPDF_Font PdfDocument::embeddedFont(const QString& path, int index)
{
    const QString key = path + QLatin1Char('#') + QString::number(index);
    if (const auto found = embeddedFonts.constFind(key); found != embeddedFonts.cend())
        return *found;
    HPDF_Font made = nullptr;
    try {
        if (!usesUtfEncodings) {
            HPDF_UseUTFEncodings(pdf);
            check();
            usesUtfEncodings = true;
        }
        const QByteArray file = path.toLocal8Bit();
        const char* name = path.endsWith(QLatin1String(".ttc"), Qt::CaseInsensitive)
                               ? HPDF_LoadTTFontFromFile2(pdf, file.constData(), HPDF_UINT(index), HPDF_TRUE)
                               : HPDF_LoadTTFontFromFile(pdf, file.constData(), HPDF_TRUE);
        check();
        made = name ? HPDF_GetFont(pdf, name, "UTF-8") : nullptr;
        check();
    } catch (const PdfError&) {
        made = nullptr;
    }
    embeddedFonts.insert(key, made);
    return made;
}

const FontFiles& PdfDocument::fontFiles(PdfFont font)
{
    std::unique_ptr<FontFiles>& files = installedFonts[font];
    if (!files)
        files = std::make_unique<FontFiles>(font == PdfFont::HelveticaBold);
    return *files;
}

bool PdfDocument::standardCovers(char32_t c) const
{
    return std::any_of(encodings.cbegin(), encodings.cend(),
                       [c](const CharacterCodes& codes) { return codes.contains(c); });
}

QList<PdfDocument::Run> PdfDocument::runs(const QString& text, PdfFont weight)
{
    const QList<uint> units = text.toUcs4();
    QList<char32_t> characters = visualOrder(QList<char32_t>(units.cbegin(), units.cend()));
    // For each character that only an installed font has: that font.
    QList<std::optional<FontFiles::File>> installed(characters.size());
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i];
        if (ReceiptText::isControl(c))
            characters[i] = replacement;
        if (ReceiptText::isControl(c) || standardCovers(c))
            continue;
        // The embedded fonts' map of characters holds the Basic Multilingual Plane only.
        if (c <= 0xFFFF)
            installed[i] = fontFiles(weight).covering(c);
        if (installed[i] && !embeddedFont(installed[i]->path, installed[i]->index))
            installed[i].reset();
        if (!installed[i])
            characters[i] = replacement;
    }
    QList<Run> pieces;
    qsizetype start = 0;
    while (start < characters.size()) {
        if (const std::optional<FontFiles::File> file = installed[start]) {
            qsizetype end = start + 1;
            while (end < characters.size() && installed[end] == file)
                ++end;
            pieces.append({embeddedFont(file->path, file->index),
                           QString::fromUcs4(characters.constData() + start, end - start).toUtf8(), true});
            start = end;
            continue;
        }
        // The encoding that covers the most characters from here on, the earlier one on a tie.
        qsizetype best = 0;
        qsizetype bestEnd = start;
        for (qsizetype encoding = 0; encoding < encodings.size(); ++encoding) {
            qsizetype end = start;
            while (end < characters.size() && !installed[end] &&
                   encodings[encoding].contains(characters[end]))
                ++end;
            if (end > bestEnd) {
                best = encoding;
                bestEnd = end;
            }
        }
        QByteArray bytes;
        for (qsizetype i = start; i < bestEnd; ++i)
            bytes.append(encodings[best].value(characters[i]));
        pieces.append({font(weight, best), bytes});
        start = bestEnd;
    }
    return pieces;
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

double PdfDocument::textWidth(const QString& text, PdfFont font, double size)
{
    double width = 0;
    for (const Run& run : runs(text, font)) {
        const HPDF_TextWidth runWidth = HPDF_Font_TextWidth(
            run.font, reinterpret_cast<const HPDF_BYTE*>(run.bytes.constData()), HPDF_UINT(run.bytes.size()));
        check();
        width += runWidth.width * size / 1000.0;
    }
    return width;
}

double PdfDocument::ascent(PdfFont font, double size)
{
    return HPDF_Font_GetAscent(this->font(font, 0)) * size / 1000.0;
}

double PdfDocument::lineHeight(PdfFont font, double size)
{
    const HPDF_Font metrics = this->font(font, 0);
    return (HPDF_Font_GetAscent(metrics) - HPDF_Font_GetDescent(metrics)) * size / 1000.0;
}

void PdfDocument::drawText(const QString& text, PdfFont font, double size, double left, double top)
{
    if (!page)
        throw PdfError(QCoreApplication::translate("Printing", "text was drawn before a page was added"));
    const QList<Run> pieces = runs(text, font);
    // A line with text in an embedded font is seen as Qt draws it and read from the invisible text
    // laid over that image.
    const bool embedded =
        std::any_of(pieces.cbegin(), pieces.cend(), [](const Run& run) { return run.embedded; });
    const QByteArray png = embedded ? _linePng(text, font, size) : QByteArray();
    const bool drawn = !png.isEmpty();
    if (drawn)
        drawPng(png, left, top, textWidth(text, font, size), lineHeight(font, size));
    const double baseline = pageHeight - top - ascent(font, size);
    HPDF_Page_BeginText(page);
    if (drawn)
        HPDF_Page_SetTextRenderingMode(page, HPDF_INVISIBLE);
    HPDF_Page_MoveTextPos(page, HPDF_REAL(left), HPDF_REAL(baseline));
    // Each piece goes on where the one before it ended.
    for (const Run& run : pieces) {
        HPDF_Page_SetFontAndSize(page, run.font, HPDF_REAL(size));
        HPDF_Page_ShowText(page, run.bytes.constData());
    }
    if (drawn)
        HPDF_Page_SetTextRenderingMode(page, HPDF_FILL);
    HPDF_Page_EndText(page);
    check();
}

// Empty when the image or its PNG form cannot be made: the text is then written visible, in its embedded
// fonts, rather than left out.
QByteArray PdfDocument::_linePng(const QString& text, PdfFont font, double size)
{
    const QImage image =
        ReceiptText::inPdfBox(text, {textWidth(text, font, size), lineHeight(font, size), ascent(font, size),
                                     size, font == PdfFont::HelveticaBold});
    try {
        if (!image.isNull())
            return PngImage::encode(image);
    } catch (const PngError&) {
    }
    qInfo().noquote() << QStringLiteral(
        ">>> A PDF line cannot be drawn as an image; its text is shown in the embedded fonts instead");
    return {};
}

void PdfDocument::drawPng(const QByteArray& png, double left, double top, double width, double height)
{
    if (!page)
        throw PdfError(QCoreApplication::translate("Printing", "an image was drawn before a page was added"));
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
