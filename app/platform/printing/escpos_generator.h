#pragma once

#include "failure/failure.h"
#include "platform/printing/capability_profile.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtGlobal>

enum class EscPosAlign : char
{
    Left = '0',
    Center = '1',
    Right = '2',
};

struct EscPosStyle
{
    EscPosAlign align = EscPosAlign::Left;
    bool bold = false;
    int heightMultiple = 1; // 1 (normal) or 2 (double height); the width stays single

    bool operator==(const EscPosStyle&) const = default;
};

// Data cannot be put into the command stream (QR data outside Latin-1 or too long, a profile without
// the Windows-1252 table or without QR codes).
class EscPosError final : public Failure
{
public:
    using Failure::Failure;
};

// Builds an ESC/POS command stream for one document. It remembers the printer's current style and
// sends a style command only when a line needs a different value, so the stream is exactly as long as
// it has to be. The stream itself sends no initialisation, code table or font selection: whoever
// sends it to a printer puts the prologue in front.
class EscPosGenerator final
{
public:
    explicit EscPosGenerator(CapabilityProfile profile);

    const CapabilityProfile& profile() const { return capabilities; }
    const QByteArray& bytes() const { return stream; }

    // One line, as ReceiptText decides: in the printer's characters, sent whole (no wrapping, no
    // shortening), or, when the code table lacks one of its letters, as an image as wide as the
    // profile's line, aligned and sized as its text would have been, of at most ReceiptText::maxLines
    // lines. An image leaves the remembered style as it was.
    void text(const QString& line, EscPosStyle style);

    // Prints what is buffered and feeds `lines` lines.
    void feed(int lines = 1);

    // A QR code of `data` (Latin-1), centred. Fails without adding anything and without changing the
    // remembered style when the data cannot be stored.
    void qrCode(const QString& data);

    // Feeds the paper out of the cutter and cuts it fully.
    void cut();

    // What goes before a stream: initialise the printer (left-aligned, not bold, normal size, the
    // generator's starting style) and select the profile's Windows-1252 table, whose upper half is
    // Latin-1's letters. Fails when the profile has no such table.
    static QByteArray prologue(const CapabilityProfile& profile);

    // The bytes of `text` as the printer reads them, or EscPosError.
    static QByteArray encodeLatin1(const QString& text);

private:
    void applyStyle(EscPosStyle wanted);
    void appendQrFunction(char function, const QByteArray& parameters);
    void appendRaster(const QImage& image);
    void _appendCharacters(const QByteArray& characters, EscPosStyle style);

    CapabilityProfile capabilities;
    QByteArray stream;
    EscPosStyle current;
};
