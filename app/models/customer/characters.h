#pragma once

#include <QList>
#include <QString>

// Texts cut by characters (Unicode code points), so that a character outside the Basic Multilingual
// Plane counts once and is never split.
class Characters final
{
public:
    explicit Characters(const QString& text);

    qsizetype count() const { return codePoints.size(); }

    // `length` characters starting at character `from`; both must lie within the text.
    QString slice(qsizetype from, qsizetype length) const;

private:
    QList<char32_t> codePoints;
};
