#pragma once

#include <QList>

// The marks that set the direction of text without being seen (U+200E LRM, U+200F RLM, U+061C ALM, the
// embeddings and overrides U+202A to U+202E and the isolates U+2066 to U+2069).
bool isDirectionMark(char32_t c);

// The characters of one line in the order they stand on the page, for a PDF writer that places them left
// to right, and without its direction marks. Meant for lines of names and labels: a line reads from the
// right when its first letter outside isolates is a right-to-left one, its left-to-right words and
// numbers kept as they are; in any other line each right-to-left stretch is turned round. An isolate
// (U+2066 to U+2068 up to its U+2069) is ordered on its own, in its own direction (the first strong
// letter inside it for U+2068), and stands in the line as one neutral piece.
QList<char32_t> visualOrder(const QList<char32_t>& logical);
