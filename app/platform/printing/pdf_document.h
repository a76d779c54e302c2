#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <hpdf.h>
#include <stdexcept>

class PdfError final : public std::runtime_error
{
public:
    explicit PdfError(const QString& text);
};

enum class PdfFont
{
    Helvetica,
    HelveticaBold,
};

// A PDF document on libharu, with the standard Helvetica fonts (not embedded) and PNG images. Lengths
// are in points; positions are measured from the top left corner of the current page. Text is written
// in code page 1250 (see cp1250.h). Any libharu failure surfaces as PdfError.
class PdfDocument final
{
public:
    PdfDocument();
    ~PdfDocument();
    Q_DISABLE_COPY_MOVE(PdfDocument)

    // Starts a new page; drawing goes on it from now on.
    void addPage(double width, double height);

    double textWidth(const QByteArray& cp1250, PdfFont font, double size);
    double ascent(PdfFont font, double size);
    double lineHeight(PdfFont font, double size);

    // `top` is the top of the line box; the baseline lies one ascent below it.
    void drawText(const QByteArray& cp1250, PdfFont font, double size, double left, double top);
    void drawPng(const QByteArray& png, double left, double top, double width, double height);

    // The complete document.
    QByteArray bytes();

private:
    struct Failure
    {
        HPDF_STATUS error = HPDF_OK;
        HPDF_STATUS detail = 0;
    };

    static void recordError(HPDF_STATUS error, HPDF_STATUS detail, void* failure);
    void check();
    HPDF_Font font(PdfFont font);

    Failure failure;
    HPDF_Doc pdf = nullptr;
    HPDF_Page page = nullptr;
    double pageHeight = 0;
    HPDF_Font regular = nullptr;
    HPDF_Font bold = nullptr;
};

enum class PdfAlign
{
    Left,
    Center,
};

// A column of texts, gaps and images laid out top to bottom at one width, every item stretched to that
// width. Texts wrap at spaces; a word wider than the column is broken where it runs out of room.
class PdfColumn final
{
public:
    PdfColumn(PdfDocument& document, double width);

    // A line break ("\n") in `text` starts a new line.
    void addText(const QString& text, PdfFont font, double size, PdfAlign align);
    void addGap(double height);
    // A square box of `side` points, centred across the column, with the image scaled into it keeping
    // its proportions and centred.
    void addImage(const QByteArray& png, int pixelWidth, int pixelHeight, double side);

    double height() const { return total; }

    // Draws the column on the document's current page with its top left corner at (left, top).
    void draw(double left, double top) const;

private:
    struct Item
    {
        enum class Kind
        {
            Line,
            Gap,
            Image,
        } kind;
        double height;
        QByteArray bytes; // text in code page 1250, or PNG data
        PdfFont font = PdfFont::Helvetica;
        double size = 0;
        double x = 0; // offset from the column's left edge
        double width = 0;
        double imageHeight = 0;
    };

    QList<QByteArray> wrap(const QString& paragraph, PdfFont font, double size);
    QList<QByteArray> breakWord(const QByteArray& word, PdfFont font, double size);

    PdfDocument& document;
    const double width;
    QList<Item> items;
    double total = 0;
};
