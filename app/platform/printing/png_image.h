#pragma once

#include "failure/failure.h"

#include <QByteArray>
#include <QImage>

// An image could not be written as PNG, or PNG data could not be read.
class PngError final : public Failure
{
public:
    using Failure::Failure;
};

// The PNG form of the images a receipt carries: its QR code, and the lines a PDF shows as drawn.
namespace PngImage {

// `image` as a grayscale PNG; fails with PngError when it cannot be written.
QByteArray encode(const QImage& image);

// Fails with PngError when the bytes are not a readable PNG image.
QImage decode(const QByteArray& png);

} // namespace PngImage
