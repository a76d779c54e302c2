/*
 * Paints only the shading and the focus frame of a button; it draws no text of its own.
 */
#include "ui/list_row.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

ListRow::ListRow(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Has the row repainted when the mouse enters or leaves, which underMouse() in paintEvent()
    // relies on.
    setAttribute(Qt::WA_Hover);
}

void ListRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (isDown())
        painter.fillRect(rect(), palette().midlight());
    else if (underMouse())
        painter.fillRect(rect(), palette().alternateBase());
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
