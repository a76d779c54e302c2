#pragma once

#include "failure/failure.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <hpdf.h>
#include <map>
#include <memory>

class FontFiles;

// The PDF library failed, or the document was used out of order.
class PdfError final : public Failure
{
public:
    using Failure::Failure;
};

enum class PdfFont
{
    Helvetica,
    HelveticaBold,
};

// A PDF document on libharu, with the standard Helvetica fonts (not embedded) and PNG images. Lengths
// are in points; positions are measured from the top left corner of the current page. Any libharu
// failure surfaces as PdfError.
//
// The standard fonts take one single-byte encoding per font object. Each text is written in the first
// of the library's standard Latin encodings that covers it (Windows-1252 first, then Central European,
// Baltic, Turkish, South-Eastern European); a text that no single one covers is written in runs, each
// in the first encoding that covers the most of it. A character that no encoding covers (Greek,
// Cyrillic, Arabic, Hebrew, Chinese ...) is written in an installed TrueType font that has it,
// embedded as a subset with a map back to the characters, in the order they stand on the page
// (visualOrder()), so that a reader extracts the text. The library's subsets lose the parts of
// composite glyphs (most Chinese characters) and it does not join Arabic letters: such a line is
// therefore seen as ReceiptText draws it, in an image under the text, which is written invisible; when
// that image cannot be made, the text itself is seen, and a console line says so. Control characters,
// and characters that no font has, are written as '?'; direction marks are not written.
class PdfDocument final
{
public:
    PdfDocument();
    ~PdfDocument();
    Q_DISABLE_COPY_MOVE(PdfDocument)

    // Starts a new page; drawing goes on it from now on.
    void addPage(double width, double height);

    double textWidth(const QString& text, PdfFont font, double size);
    double ascent(PdfFont font, double size);
    double lineHeight(PdfFont font, double size);

    // `top` is the top of the line box; the baseline lies one ascent below it.
    void drawText(const QString& text, PdfFont font, double size, double left, double top);
    void drawPng(const QByteArray& png, double left, double top, double width, double height);

    // The complete document.
    QByteArray bytes();

private:
    struct LibraryError
    {
        HPDF_STATUS error = HPDF_OK;
        HPDF_STATUS detail = 0;
    };
    // A piece of a text in one font object, and the piece's bytes in its encoding.
    struct Run
    {
        HPDF_Font font;
        QByteArray bytes;
        bool embedded = false;
    };
    // The code of each character an encoding covers.
    using CharacterCodes = QHash<char32_t, char>;

    static void recordError(HPDF_STATUS error, HPDF_STATUS detail, void* recorded);
    void check();
    HPDF_Font font(PdfFont font, qsizetype encoding);
    HPDF_Font embeddedFont(const QString& path, int index);
    const FontFiles& fontFiles(PdfFont font);
    bool standardCovers(char32_t c) const;
    QList<Run> runs(const QString& text, PdfFont font);
    QByteArray _linePng(const QString& text, PdfFont font, double size);

    LibraryError failure;
    HPDF_Doc pdf = nullptr;
    HPDF_Page page = nullptr;
    double pageHeight = 0;
    QList<CharacterCodes> encodings;
    // Font objects by weight and encoding, made when first used so that the document names only those
    // it uses.
    std::map<std::pair<PdfFont, qsizetype>, HPDF_Font> fonts;
    // Installed fonts for what the standard ones lack, looked up and embedded only when a text needs
    // them: a Latin document stays as it was.
    std::map<PdfFont, std::unique_ptr<FontFiles>> installedFonts;
    QHash<QString, HPDF_Font> embeddedFonts;
    bool usesUtfEncodings = false;
};
