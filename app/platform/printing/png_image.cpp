/*
 * Converts between QImage and in-memory PNG bytes with Qt's own reader and writer, turning a
 * failure in either direction into a PngError.
 */
#include "platform/printing/png_image.h"

#include <QBuffer>
#include <QCoreApplication>

QByteArray PngImage::encode(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Grayscale conversion comes first, so colour and transparency do not survive encode().
    if (!image.convertToFormat(QImage::Format_Grayscale8).save(&buffer, "PNG"))
        throw PngError(QCoreApplication::translate("Printing", "an image could not be written as PNG"));
    return png;
}

QImage PngImage::decode(const QByteArray& png)
{
    QImage image;
    if (!image.loadFromData(png, "PNG"))
        throw PngError(
            QCoreApplication::translate("Printing", "an image could not be read from its PNG data"));
    return image;
}
