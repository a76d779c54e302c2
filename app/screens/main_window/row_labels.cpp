/*
 * Makes a word-wrapping label owned by the given parent; its accessible name is set from the text
 * once, so a later setText() has to be matched by a new accessible name.
 */
#include "screens/main_window/row_labels.h"

QLabel* rowLabel(const QString& text, const QString& objectName, bool bold, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAccessibleName(text);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}
