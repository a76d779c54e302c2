/*
 * Encodes bytes as a QR symbol with qrcodegen, then paints its dark modules one by one on a white
 * square, scaled so that the symbol spans the full side.
 */
#include "platform/printing/qr_raster.h"

#include <QCoreApplication>
#include <QPainter>
#include <qrcodegen.hpp>
#include <vector>

namespace {

// In image pixels, whatever the module size; half of it comes off each edge of a dark module.
constexpr double moduleGap = 0.25;

qrcodegen::QrCode encode(const QByteArray& data)
{
    using qrcodegen::QrCode;
    using qrcodegen::QrSegment;
    const std::vector<std::uint8_t> bytes(data.cbegin(), data.cend());
    const std::vector<QrSegment> segments{QrSegment::makeBytes(bytes)};
    // Level L exactly: qrcodegen would otherwise raise the level when the chosen version has room.
    try {
        // The -1 leaves the choice of mask pattern to the library.
        return QrCode::encodeSegments(segments, QrCode::Ecc::LOW, QrCode::MIN_VERSION, QrCode::MAX_VERSION,
                                      -1, false);
    } catch (const qrcodegen::data_too_long&) {
        throw QrRasterError(QCoreApplication::translate("Printing", "%Ln byte(s) do not fit in a QR code",
                                                        nullptr, int(data.size())));
    }
}

} // namespace

QImage QrRaster::render(const QByteArray& data, int side)
{
    const qrcodegen::QrCode symbol = encode(data);
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const int modules = symbol.getSize();
    // Kept fractional so that the symbol fills the side exactly: 210 pixels over 21 modules give
    // 10, and module 1 is painted from 10.125 to 19.875; 200 pixels give about 9.52.
    const double module = double(side) / modules;
    for (int y = 0; y < modules; ++y) {
        for (int x = 0; x < modules; ++x) {
            if (symbol.getModule(x, y))
                painter.drawRect(QRectF(x * module + moduleGap / 2, y * module + moduleGap / 2,
                                        module - moduleGap, module - moduleGap));
        }
    }
    return image;
}
