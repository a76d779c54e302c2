#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace poppler {
class document;
class page;
} // namespace poppler

// Reads a PDF document back with poppler: page size, fonts, the text as lines, the rendered page.
class PdfReader final
{
public:
    struct Line
    {
        QString text;
        QString font;
        double size = 0;
        double top = 0; // from the top of the page, points
        double bottom = 0;
        double left = 0;
        double right = 0;
    };

    explicit PdfReader(const QByteArray& pdf); // fails when the bytes are not a readable PDF
    ~PdfReader();
    Q_DISABLE_COPY_MOVE(PdfReader)

    int pageCount() const;
    QSizeF pageSize() const;       // of the first page, points
    QStringList fontNames() const; // every font the document uses, sorted
    QList<Line> lines() const;     // the first page's text, top to bottom
    QStringList lineTexts() const;
    QImage render(double dotsPerInch) const;

private:
    QByteArray bytes;
    std::unique_ptr<poppler::document> document;
    std::unique_ptr<poppler::page> firstPage;
};

// The PDF document inside what a printer's device received: a driver may wrap it in printer job
// language. Empty when there is none.
QByteArray pdfDocumentIn(const QByteArray& received);

// The content of the one QR code zxing finds in the image, as raw bytes; nothing when it finds none.
std::optional<QByteArray> decodeQrCode(const QImage& image);
