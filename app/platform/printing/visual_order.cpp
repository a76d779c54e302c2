#include "platform/printing/visual_order.h"

#include <QChar>
#include <algorithm>
#include <optional>

namespace {

constexpr char32_t leftToRightIsolate = 0x2066;
constexpr char32_t rightToLeftIsolate = 0x2067;
constexpr char32_t firstStrongIsolate = 0x2068;
constexpr char32_t popDirectionalIsolate = 0x2069;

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

bool opensIsolate(char32_t c)
{
    return c == leftToRightIsolate || c == rightToLeftIsolate || c == firstStrongIsolate;
}

// One character of a line, or a whole isolate already in its own visual order.
struct Piece
{
    QList<char32_t> characters;
    bool isolate = false;

    bool is(bool (*kind)(char32_t)) const { return !isolate && kind(characters.constFirst()); }
    // An isolate stands in its line as a neutral.
    bool neutral() const { return isolate || isNeutral(characters.constFirst()); }
};

// Reverses every stretch of pieces that starts and ends with a character `inside` accepts and holds
// nothing but such characters and neutrals, mirroring brackets when `mirror` is set.
void reverseStretches(QList<Piece>& pieces, bool (*inside)(char32_t), bool mirror)
{
    qsizetype i = 0;
    while (i < pieces.size()) {
        if (!pieces[i].is(inside)) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        for (qsizetype j = i + 1; j < pieces.size() && (pieces[j].is(inside) || pieces[j].neutral()); ++j) {
            if (pieces[j].is(inside))
                end = j + 1;
        }
        std::reverse(pieces.begin() + i, pieces.begin() + end);
        if (mirror) {
            for (qsizetype j = i; j < end; ++j) {
                if (!pieces[j].isolate)
                    pieces[j].characters.first() = QChar::mirroredChar(pieces[j].characters.first());
            }
        }
        i = end;
    }
}

QList<char32_t> ordered(QList<char32_t>::const_iterator begin, QList<char32_t>::const_iterator end,
                        std::optional<bool> rightToLeft);

// The pieces of the characters from `begin` to `end`, each isolate ordered on its own; direction marks
// other than the isolates' are kept, as they count as letters in finding the direction.
QList<Piece> pieces(QList<char32_t>::const_iterator begin, QList<char32_t>::const_iterator end)
{
    QList<Piece> found;
    for (auto at = begin; at != end; ++at) {
        if (!opensIsolate(*at)) {
            if (*at != popDirectionalIsolate)
                found.append(Piece{{*at}});
            continue;
        }
        // Up to the matching end, or to the end of the line when it has none.
        auto close = at + 1;
        for (int depth = 1; close != end; ++close) {
            depth += opensIsolate(*close) ? 1 : *close == popDirectionalIsolate ? -1 : 0;
            if (depth == 0)
                break;
        }
        const std::optional<bool> direction =
            *at == firstStrongIsolate ? std::nullopt : std::optional<bool>(*at == rightToLeftIsolate);
        found.append(Piece{ordered(at + 1, close, direction), true});
        if (close == end)
            break;
        at = close;
    }
    return found;
}

QList<char32_t> ordered(QList<char32_t>::const_iterator begin, QList<char32_t>::const_iterator end,
                        std::optional<bool> rightToLeft)
{
    QList<Piece> line = pieces(begin, end);
    if (!rightToLeft) {
        const auto firstStrong = std::find_if(line.cbegin(), line.cend(), [](const Piece& piece) {
            return piece.is(isRightToLeft) || piece.is(isLeftToRight);
        });
        rightToLeft = firstStrong != line.cend() && firstStrong->is(isRightToLeft);
    }
    if (*rightToLeft) {
        std::reverse(line.begin(), line.end());
        for (Piece& piece : line) {
            if (!piece.isolate && !piece.is(isLeftToRight))
                piece.characters.first() = QChar::mirroredChar(piece.characters.first());
        }
        reverseStretches(line, isLeftToRight, false);
    } else {
        reverseStretches(line, isRightToLeft, true);
    }
    QList<char32_t> characters;
    for (const Piece& piece : line) {
        for (const char32_t c : piece.characters) {
            if (!isDirectionMark(c))
                characters.append(c);
        }
    }
    return characters;
}

} // namespace

bool isDirectionMark(char32_t c)
{
    return c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) ||
           (c >= leftToRightIsolate && c <= popDirectionalIsolate);
}

QList<char32_t> visualOrder(const QList<char32_t>& logical)
{
    return ordered(logical.cbegin(), logical.cend(), std::nullopt);
}
