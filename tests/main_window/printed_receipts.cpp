#include "main_window/printed_receipts.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <ZXing/ReadBarcode.h>
#include <algorithm>
#include <memory>
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>
#include <stdexcept>

namespace {

constexpr double renderDotsPerInch = 300;

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage render(poppler::page* page)
{
    poppler::page_renderer renderer;
    const poppler::image image = renderer.render_page(page, renderDotsPerInch, renderDotsPerInch);
    return QImage(reinterpret_cast<const uchar*>(image.const_data()), image.width(), image.height(),
                  image.bytes_per_row(), QImage::Format_ARGB32)
        .copy();
}

std::optional<QByteArray> decodeQrCode(const QImage& image)
{
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                int(gray.bytesPerLine()));
    const ZXing::DecodeHints hints = ZXing::DecodeHints()
                                         .setFormats(ZXing::BarcodeFormat::QRCode)
                                         .setTryHarder(true)
                                         .setBinarizer(ZXing::Binarizer::GlobalHistogram);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return std::nullopt;
    const ZXing::ByteArray& content = result.bytes();
    return QByteArray(reinterpret_cast<const char*>(content.data()), qsizetype(content.size()));
}

} // namespace

std::optional<CaptureQueues> CaptureQueues::fromEnvironment()
{
    const QString directory = qEnvironmentVariable("TALLY_CUPS_DIR");
    if (directory.isEmpty())
        return std::nullopt;
    return CaptureQueues(directory);
}

QString CaptureQueues::_queueDirectory(const QString& queue) const
{
    return dir + QStringLiteral("/capture/") + queue;
}

QString CaptureQueues::address(const QString& queue) const
{
    return QStringLiteral("capture:") + _queueDirectory(queue);
}

QList<int> CaptureQueues::jobs(const QString& queue) const
{
    QList<int> numbers;
    for (const QString& name : QDir(_queueDirectory(queue)).entryList(QDir::Files)) {
        bool number = false;
        const int job = name.toInt(&number);
        if (number)
            numbers.append(job);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

QByteArray CaptureQueues::content(const QString& queue, int job) const
{
    return readFile(_queueDirectory(queue) + u'/' + QString::number(job));
}

QString CaptureQueues::title(const QString& queue, int job) const
{
    return QString::fromUtf8(
        readFile(_queueDirectory(queue) + u'/' + QString::number(job) + QStringLiteral(".title")));
}

PrintedPage PrintedPage::read(const QByteArray& pdf)
{
    const std::unique_ptr<poppler::document> document(
        poppler::document::load_from_raw_data(pdf.constData(), int(pdf.size())));
    if (!document || document->is_locked() || document->pages() < 1)
        throw std::runtime_error("not a readable PDF document");
    const std::unique_ptr<poppler::page> page(document->create_page(0));
    const poppler::byte_array text = page->text().to_utf8();
    PrintedPage printed;
    for (const QString& line : QString::fromUtf8(text.data(), qsizetype(text.size())).split(u'\n')) {
        if (!line.trimmed().isEmpty())
            printed.lines.append(line.trimmed());
    }
    printed.qrCode = decodeQrCode(render(page.get()));
    return printed;
}
