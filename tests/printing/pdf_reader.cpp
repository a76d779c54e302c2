/*
 * Loads a PDF from memory once and answers questions about it from the open document and its first
 * page. Text comes as separate word boxes, which are sorted and joined into lines; the rendered
 * page comes as an image that the QR decoder can take. The free functions stand apart from the
 * reader: one cuts the document out of a device's data before loading, the other reads a code from
 * a rendered page.
 */
#include "printing/pdf_reader.h"

#include <ZXing/ReadBarcode.h>
#include <algorithm>
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>
#include <stdexcept>

namespace {

QString fromUstring(const poppler::ustring& text)
{
    const poppler::byte_array utf8 = text.to_utf8();
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

} // namespace

PdfReader::PdfReader(const QByteArray& pdf) : bytes(pdf)
{
    // Poppler reads from the given memory without copying it, so `bytes` has to outlive the
    // document. The member order sees to that: page, then document, then bytes are destroyed.
    document.reset(poppler::document::load_from_raw_data(bytes.constData(), int(bytes.size())));
    if (!document || document->is_locked() || document->pages() < 1)
        throw std::runtime_error("not a readable PDF document");
    firstPage.reset(document->create_page(0));
}

// Defined here, where the poppler types are complete; the header only declares them, and
// unique_ptr needs the full type to delete.
PdfReader::~PdfReader() = default;

int PdfReader::pageCount() const
{
    return document->pages();
}

QSizeF PdfReader::pageSize() const
{
    const poppler::rectf box = firstPage->page_rect(poppler::media_box);
    return {box.width(), box.height()};
}

QStringList PdfReader::fontNames() const
{
    QStringList names;
    for (const poppler::font_info& font : document->fonts())
        names.append(QString::fromStdString(font.name()));
    names.sort();
    return names;
}

QList<PdfReader::Line> PdfReader::lines() const
{
    // Font name and size are available on a box only when the list is asked for with this option.
    std::vector<poppler::text_box> boxes = firstPage->text_list(poppler::page::text_list_include_font);
    // Orders boxes from top to bottom, then left to right. Bottoms up to 0.5 points apart count as
    // one line, so small differences do not pull words out of their reading order.
    std::stable_sort(boxes.begin(), boxes.end(), [](const poppler::text_box& a, const poppler::text_box& b) {
        if (std::abs(a.bbox().bottom() - b.bbox().bottom()) > 0.5)
            return a.bbox().bottom() < b.bbox().bottom();
        return a.bbox().left() < b.bbox().left();
    });
    QList<Line> lines;
    for (const poppler::text_box& box : boxes) {
        const QString word = fromUstring(box.text());
        const poppler::rectf r = box.bbox();
        // Same tolerance as the sort, measured from the line's first word. With a line at 100.0, a
        // box at 100.3 joins it and one at 112.0 starts a new line. The line keeps the font and
        // size of its first word, while its right and top edges grow to cover the others.
        if (!lines.isEmpty() && std::abs(lines.last().bottom - r.bottom()) <= 0.5) {
            Line& line = lines.last();
            line.text += QLatin1Char(' ') + word;
            line.right = std::max(line.right, r.right());
            line.top = std::min(line.top, r.top());
            continue;
        }
        lines.append({word, QString::fromStdString(box.get_font_name()), box.get_font_size(), r.top(),
                      r.bottom(), r.left(), r.right()});
    }
    return lines;
}

QStringList PdfReader::lineTexts() const
{
    QStringList texts;
    for (const Line& line : lines())
        texts.append(line.text);
    return texts;
}

QImage PdfReader::render(double dotsPerInch) const
{
    poppler::page_renderer renderer;
    renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
    const poppler::image image = renderer.render_page(firstPage.get(), dotsPerInch, dotsPerInch);
    // QImage only wraps the renderer's pixels, which go away with `image` on return; the copy
    // gives the result its own memory.
    return QImage(reinterpret_cast<const uchar*>(image.const_data()), image.width(), image.height(),
                  image.bytes_per_row(), QImage::Format_ARGB32)
        .copy();
}

// The rendered page is clean, so one threshold for the whole image fits it best; thresholds by
// neighbourhood see the light lines between the modules as gaps inside large dark areas.
std::optional<QByteArray> decodeQrCode(const QImage& image)
{
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    // The row length is passed because QImage pads rows to 4 bytes: 595 gray pixels take 596
    // bytes, and without it each row would be read shifted.
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                int(gray.bytesPerLine()));
    const ZXing::DecodeHints hints = ZXing::DecodeHints()
                                         .setFormats(ZXing::BarcodeFormat::QRCode)
                                         .setTryHarder(true)
                                         .setBinarizer(ZXing::Binarizer::GlobalHistogram);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return std::nullopt;
    // The raw bytes, not the decoded text, so no character set conversion comes between the code
    // and the comparison.
    const ZXing::ByteArray& content = result.bytes();
    return QByteArray(reinterpret_cast<const char*>(content.data()), qsizetype(content.size()));
}

// Cuts from the first header to the last end mark, since a PDF may hold several end marks after
// updates. With "xx%PDF..%%EOF" start is 2 and end is 8, so 8 + 5 - 2 = 11 bytes are kept, the 5
// being the mark itself. A missing mark gives -1, which also ends in the empty result.
QByteArray pdfDocumentIn(const QByteArray& received)
{
    const qsizetype start = received.indexOf("%PDF");
    const qsizetype end = received.lastIndexOf("%%EOF");
    return start < 0 || end < start ? QByteArray() : received.mid(start, end + 5 - start);
}
