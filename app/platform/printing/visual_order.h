#pragma once

#include <QList>

// The characters of one line in the order they stand on the page, for a PDF writer that places them left
// to right. Meant for lines of names and labels: a line that starts with a right-to-left letter reads
// from the right, its left-to-right words and numbers kept as they are; in any other line each
// right-to-left stretch is turned round.
QList<char32_t> visualOrder(QList<char32_t> characters);
