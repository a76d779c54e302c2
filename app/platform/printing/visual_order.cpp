#include "platform/printing/visual_order.h"

#include <QChar>
#include <algorithm>

namespace {

bool isRightToLeft(char32_t c)
{
    const QChar::Direction direction = QChar::direction(c);
    return direction == QChar::DirR || direction == QChar::DirAL;
}

bool isLeftToRight(char32_t c)
{
    const QChar::Direction direction = QChar::direction(c);
    return direction == QChar::DirL || direction == QChar::DirEN || direction == QChar::DirAN;
}

bool isNeutral(char32_t c)
{
    const QChar::Direction direction = QChar::direction(c);
    return direction == QChar::DirWS || direction == QChar::DirNSM || direction == QChar::DirCS ||
           direction == QChar::DirON || direction == QChar::DirES || direction == QChar::DirET;
}

// Reverses every stretch that starts and ends with a character `inside` accepts and holds nothing
// but such characters and neutrals, mirroring brackets when `mirror` is set.
void reverseStretches(QList<char32_t>& characters, bool (*inside)(char32_t), bool mirror)
{
    qsizetype i = 0;
    while (i < characters.size()) {
        if (!inside(characters[i])) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        for (qsizetype j = i + 1;
             j < characters.size() && (inside(characters[j]) || isNeutral(characters[j])); ++j) {
            if (inside(characters[j]))
                end = j + 1;
        }
        std::reverse(characters.begin() + i, characters.begin() + end);
        if (mirror) {
            for (qsizetype j = i; j < end; ++j)
                characters[j] = QChar::mirroredChar(characters[j]);
        }
        i = end;
    }
}

} // namespace

QList<char32_t> visualOrder(QList<char32_t> characters)
{
    if (std::none_of(characters.cbegin(), characters.cend(), isRightToLeft))
        return characters;
    const auto firstStrong = std::find_if(characters.cbegin(), characters.cend(),
                                          [](char32_t c) { return isRightToLeft(c) || isLeftToRight(c); });
    if (firstStrong != characters.cend() && isRightToLeft(*firstStrong)) {
        std::reverse(characters.begin(), characters.end());
        for (char32_t& c : characters)
            c = isLeftToRight(c) ? c : QChar::mirroredChar(c);
        reverseStretches(characters, isLeftToRight, false);
    } else {
        reverseStretches(characters, isRightToLeft, true);
    }
    return characters;
}
