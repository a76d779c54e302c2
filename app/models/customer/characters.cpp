/*
 * Decodes UTF-16 into code points up front, so that a surrogate pair is one element that slice can
 * index directly.
 */
#include "models/customer/characters.h"

#include <QStringView>

Characters::Characters(const QString& text)
{
    codePoints.reserve(text.size());
    for (const char32_t codePoint : QStringView(text).toUcs4())
        codePoints.append(codePoint);
}

QString Characters::slice(qsizetype from, qsizetype length) const
{
    return QString::fromUcs4(codePoints.constData() + from, length);
}
