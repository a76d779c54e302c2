#pragma once

#include "failure/failure.h"

#include <QByteArray>
#include <QImage>

// The data does not fit in the largest QR code.
class QrRasterError final : public Failure
{
public:
    using Failure::Failure;
};

// QR code symbols (ISO/IEC 18004) as images.
namespace QrRaster {

// A `side` x `side` opaque image of the QR code of `data` in byte mode, error correction level L, the
// smallest version that holds the data. The symbol fills the image without a quiet zone; dark modules
// are black squares with a quarter-pixel gap between neighbours, drawn antialiased on white. Fails
// with QrRasterError when the data does not fit in the largest symbol.
QImage render(const QByteArray& data, int side);

} // namespace QrRaster
