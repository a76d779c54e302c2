#pragma once

#include <QByteArray>
#include <QString>

// Windows code page 1250, the single-byte encoding our PDF text is written in: it covers Latin-1's
// letters and the Central European ones that the standard PDF fonts can show.
namespace Cp1250 {

// Every character the code page lacks, and every control character, becomes '?'.
QByteArray encode(const QString& text);

} // namespace Cp1250
