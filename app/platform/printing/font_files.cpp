/*
 * Asks fontconfig once, in the constructor, for an ordered list of sans-serif fonts, then searches
 * that list for each character asked about. If no list could be made, each lookup simply finds
 * nothing.
 */
#include "platform/printing/font_files.h"

#include <fontconfig/fontconfig.h>

FontFiles::FontFiles(bool bold)
{
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    if (!pattern)
        return;
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // The list is left untrimmed (FcFalse). Trimming drops fonts whose characters earlier ones
    // already cover, and such a font may be the first TrueType one that covering() can use.
    fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
}

FontFiles::~FontFiles()
{
    if (fonts)
        FcFontSetDestroy(fonts);
}

std::optional<FontFiles::File> FontFiles::covering(char32_t c) const
{
    if (!fonts)
        return std::nullopt;
    for (int i = 0; i < fonts->nfont; ++i) {
        const FcPattern* font = fonts->fonts[i];
        FcChar8* format = nullptr;
        FcCharSet* characters = nullptr;
        FcChar8* path = nullptr;
        int index = 0;
        // The PDF writer embeds TrueType outlines only.
        if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch ||
            QLatin1String(reinterpret_cast<const char*>(format)) != QLatin1String("TrueType"))
            continue;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) != FcResultMatch ||
            !FcCharSetHasChar(characters, c))
            continue;
        if (FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch)
            continue;
        // A missing index leaves 0, the first face. The path belongs to the font's pattern, so the
        // result takes a copy.
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        return File{QString::fromUtf8(reinterpret_cast<const char*>(path)), index};
    }
    return std::nullopt;
}
