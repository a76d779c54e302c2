#include "ui/pseudo_translator.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// The accented look-alike of each ASCII letter: still readable, but plainly not the English source.
QChar accented(QChar letter)
{
    static const QHash<QChar, QChar> lookAlikes = [] {
        const QString plain = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
        const QString marked = QStringLiteral("àƀçđéƒĝĥîĵķľɱñőƥɋŕšŧûṽŵẋýžÀƁÇĐÉƑĜĤÎĴĶĽṀÑŐƤɊŔŠŦÛṼŴẊÝŽ");
        QHash<QChar, QChar> table;
        for (qsizetype index = 0; index < plain.size(); ++index)
            table.insert(plain.at(index), marked.at(index));
        return table;
    }();
    return lookAlikes.value(letter, letter);
}

} // namespace

QString PseudoTranslator::translate(const char*, const char* sourceText, const char*, int) const
{
    return sourceText ? pseudo(QString::fromUtf8(sourceText)) : QString();
}

QString PseudoTranslator::pseudo(const QString& text)
{
    if (text.isEmpty())
        return text;
    // Left whole: placeholders, markup and entities that the code or Qt fills in or reads.
    static const QRegularExpression kept(QStringLiteral(R"(%L?(?:\d+|n)|<[^>]*>|&[a-zA-Z#0-9]+;)"));
    QString result;
    qsizetype from = 0;
    for (auto match = kept.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        for (qsizetype index = from; index < found.capturedStart(); ++index)
            result.append(accented(text.at(index)));
        result.append(found.captured());
        from = found.capturedEnd();
    }
    for (qsizetype index = from; index < text.size(); ++index)
        result.append(accented(text.at(index)));
    // Brackets and a space count towards the 40%.
    const qsizetype padding = std::max<qsizetype>(1, (text.size() * 4 + 9) / 10 - 3);
    return u'[' + result + u' ' + QString(padding, u'~') + u']';
}
