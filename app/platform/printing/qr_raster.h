#pragma once

#include "failure/failure.h"

#include <QByteArray>
#include <QImage>

// The data does not fit in the largest QR code, or an image cannot be written or read as PNG.
class QrRasterError final : public Failure
{
public:
    using Failure::Failure;
};

// QR code symbols (ISO/IEC 18004) as images, and their PNG form.
namespace QrRaster {

// A `side` x `side` opaque image of the QR code of `data` in byte mode, error correction level L, the
// smallest version that holds the data. The symbol fills the image without a quiet zone; dark modules
// are black squares with a quarter-pixel gap between neighbours, drawn antialiased on white. Fails
// when the data does not fit in the largest symbol.
QImage render(const QByteArray& data, int side);

QByteArray toPng(const QImage& image);

// Fails with QrRasterError when the bytes are not a readable PNG image.
QImage fromPng(const QByteArray& png);

} // namespace QrRaster
