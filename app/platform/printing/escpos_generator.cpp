/*
 * Turns lines, QR codes, feeds and cuts into printer commands appended to one growing byte stream.
 * A line goes out either as characters or as a raster image, depending on what ReceiptText returns
 * for it. Style changes pass through applyStyle(), which compares them with `current`; that field
 * has to match the printer's real state, so the stream must follow the prologue, whose reset gives
 * the same defaults.
 */
#include "platform/printing/escpos_generator.h"

#include "platform/printing/receipt_text.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

constexpr char ESC = 0x1B;
constexpr char GS = 0x1D;
constexpr char FS = 0x1C;
constexpr char LF = 0x0A;

ReceiptText::RollStyle rollStyle(EscPosStyle style)
{
    const ReceiptText::Align align = style.align == EscPosAlign::Center  ? ReceiptText::Align::Center
                                     : style.align == EscPosAlign::Right ? ReceiptText::Align::Right
                                                                         : ReceiptText::Align::Left;
    return {align, style.bold, style.heightMultiple};
}

} // namespace

EscPosGenerator::EscPosGenerator(CapabilityProfile profile) : capabilities(std::move(profile)) {}

QByteArray EscPosGenerator::encodeLatin1(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Latin-1 codes equal the first 256 Unicode values, so a unit is narrowed unchanged. Both
        // halves of a surrogate pair lie above 0xFF and are refused here.
        const char16_t unit = text.at(i).unicode();
        // The character itself stays out of the message: the text may be a code or a secret.
        if (unit > 0xFF)
            throw EscPosError(
                QCoreApplication::translate(
                    "Printing", "the character at position %L1 is not in the receipt printer's table")
                    .arg(i + 1));
        bytes.append(char(unit));
    }
    return bytes;
}

QByteArray EscPosGenerator::prologue(const CapabilityProfile& profile)
{
    const auto table = std::find_if(
        profile.codePages.cbegin(), profile.codePages.cend(),
        [](const CapabilityProfile::CodePage& page) { return page.encoding == QLatin1String("CP1252"); });
    if (table == profile.codePages.cend())
        throw EscPosError(QCoreApplication::translate(
                              "Printing", "receipt printers of the profile \"%1\" have no Windows-1252 table")
                              .arg(profile.name));
    return QByteArray().append(ESC).append('@').append(ESC).append('t').append(char(table->number));
}

void EscPosGenerator::text(const QString& line, EscPosStyle style)
{
    const ReceiptText::RollLine printed =
        ReceiptText::onRoll(line, capabilities.dotsPerLine, rollStyle(style));
    if (printed.image.isNull())
        _appendCharacters(printed.characters, style);
    else
        appendRaster(printed.image);
}

void EscPosGenerator::feed(int lines)
{
    // The count travels in one byte, so `lines` must lie between 0 and 255.
    stream.append(ESC).append('d').append(char(lines));
}

void EscPosGenerator::qrCode(const QString& data)
{
    if (!capabilities.printsQrCodes)
        throw EscPosError(QCoreApplication::translate(
                              "Printing", "receipt printers of the profile \"%1\" cannot print QR codes")
                              .arg(capabilities.name));
    // Everything that can throw comes before the first append, which is what leaves the stream and
    // `current` untouched on failure.
    const QByteArray payload = encodeLatin1(data);
    // The store command counts its own three parameter bytes in a 16-bit length.
    const qsizetype stored = payload.size() + 3;
    // The longest payload is 65532 bytes: with the three parameter bytes that makes 65535, the
    // most a 16-bit length can hold.
    if (stored > 0xFFFF)
        throw EscPosError(QCoreApplication::translate(
            "Printing", "%Ln byte(s) are too many for a receipt printer's QR code", nullptr,
            int(payload.size())));
    // `current` stays centred afterwards, so a left-aligned text line that follows sends its own
    // alignment command.
    applyStyle({EscPosAlign::Center, false, 1});
    stream.append(FS).append('.');
    appendQrFunction('C', QByteArray(1, char(8)));       // module size: 8 dots
    appendQrFunction('E', QByteArray(1, '0'));           // error correction level L
    appendQrFunction('P', QByteArray(1, '0') + payload); // store the data
    appendQrFunction('Q', QByteArray(1, '0'));           // print the stored symbol
}

void EscPosGenerator::cut()
{
    stream.append(QByteArray(5, LF));
    stream.append(GS).append('V').append('0');
}

void EscPosGenerator::applyStyle(EscPosStyle wanted)
{
    // The enumerators are the command's own parameter characters, so the value is sent as it is.
    if (wanted.align != current.align)
        stream.append(ESC).append('a').append(char(wanted.align));
    if (wanted.bold != current.bold)
        stream.append(ESC).append('E').append(char(wanted.bold ? 1 : 0));
    // The low half of this byte is the height minus one and the high half the width minus one:
    // double height sends 1 and leaves the width single.
    if (wanted.heightMultiple != current.heightMultiple)
        stream.append(GS).append('!').append(char(wanted.heightMultiple - 1));
    current = wanted;
}

// GS ( k pL pH cn fn parameters, for the QR code symbol (cn 49).
void EscPosGenerator::appendQrFunction(char function, const QByteArray& parameters)
{
    // The length counts the symbol and function bytes besides the parameters, low byte first. A
    // 300-byte payload stored with its leading '0' gives 303, or 0x012F, sent as 0x2F 0x01.
    const qsizetype length = parameters.size() + 2;
    stream.append(GS).append('(').append('k');
    stream.append(char(length & 0xFF)).append(char((length >> 8) & 0xFF));
    stream.append('1').append(function).append(parameters);
}

void EscPosGenerator::_appendCharacters(const QByteArray& characters, EscPosStyle style)
{
    // Moves the print position to the start of the line before the style is applied. The zeros are
    // appended as single chars, so they do reach the stream as parameter bytes.
    stream.append(ESC).append('$').append('\0').append('\0');
    applyStyle(style);
    // Leaves the printer's multi-byte character mode, in which bytes above 0x7F would be read in
    // pairs. It is sent with each line because `current` does not track that mode.
    stream.append(FS).append('.');
    stream.append(characters);
    stream.append(LF);
}

// GS v 0: a raster bit image, one bit a dot (set for black), the leftmost dot in the high bit. A drawn
// line is a few text lines tall, well below the rows a printer takes in one command.
void EscPosGenerator::appendRaster(const QImage& image)
{
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    // Rounds up to whole bytes: 500 dots take 63 bytes, and the 4 spare bits at the end of each
    // row stay white.
    const int rowBytes = (gray.width() + 7) / 8;
    const int rows = gray.height();
    stream.append(GS).append('v').append('0').append('\0');
    stream.append(char(rowBytes & 0xFF)).append(char((rowBytes >> 8) & 0xFF));
    stream.append(char(rows & 0xFF)).append(char((rows >> 8) & 0xFF));
    for (int y = 0; y < rows; ++y) {
        const uchar* pixels = gray.constScanLine(y);
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < gray.width(); ++x) {
            // Pixels darker than mid-grey become black dots. Dot 10, for example, sets bit 0x80 >>
            // 2 = 0x20 in byte 1.
            if (pixels[x] < 128)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
        stream.append(row);
    }
}
