#pragma once

#include "platform/printing/pdf_document.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <limits>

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
    static constexpr int unbounded = std::numeric_limits<int>::max();

    PdfColumn(PdfDocument& document, double width);

    // A line break ("\n") in `text` starts a new line. A text that would take more than `maxLines` lines
    // takes that many, the last ending in an ellipsis.
    void addText(const QString& text, PdfFont font, double size, PdfAlign align, int maxLines = unbounded);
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
        } kind = Kind::Gap;
        double height = 0;
        QString text = {};
        QByteArray png = {};
        PdfFont font = PdfFont::Helvetica;
        double size = 0;
        double x = 0; // offset from the column's left edge
        double width = 0;
        double imageHeight = 0;
    };

    bool _fits(const QString& text, PdfFont font, double size);
    QStringList _wrap(const QString& paragraph, PdfFont font, double size, qsizetype limit);
    QStringList _breakWord(const QString& word, PdfFont font, double size, qsizetype limit);
    QString _withEllipsis(QString line, PdfFont font, double size);

    PdfDocument& document;
    const double width;
    QList<Item> items;
    double total = 0;
};
