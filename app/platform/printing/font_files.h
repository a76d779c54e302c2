#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

using FcFontSet = struct _FcFontSet;

// The installed TrueType font files, as fontconfig orders them for a sans-serif text of one weight,
// to find one that draws a given character.
class FontFiles final
{
public:
    struct File
    {
        QString path;
        int index = 0; // of the face in a collection

        bool operator==(const File&) const = default;
    };

    explicit FontFiles(bool bold);
    ~FontFiles();
    Q_DISABLE_COPY_MOVE(FontFiles)

    // The first file that has a glyph for `c`, or nothing when no installed font has one.
    std::optional<File> covering(char32_t c) const;

private:
    FcFontSet* fonts = nullptr;
};
