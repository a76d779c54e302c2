/*
 * Switches between two pages, a text and a row list, inside a border it paints itself. setRows
 * fills the list and then picks the page by whether there were rows; until its first call the text
 * shows. The current page is kept by the stacked layout alone, and showsPlaceholder asks it there.
 */
#include "screens/main_window/list_box.h"

#include <QLabel>
#include <QPainter>
#include <QStackedLayout>
#include <utility>

namespace {

constexpr qreal cornerRadius = 4;
const QColor borderColour(0xE0, 0xE0, 0xE0);

} // namespace

ListBox::ListBox(const QString& emptyText, int height, const RowLook& look, QWidget* parent)
    : QFrame(parent), pages(new QStackedLayout(this)), placeholder(new QLabel(this)),
      rows(new RowListView(look, this))
{
    setFixedHeight(height);
    // Leaves a pixel on each side for the border, which the pages would otherwise cover.
    setContentsMargins(1, 1, 1, 1);

    placeholder->setObjectName(QStringLiteral("emptyText"));
    placeholder->setTextFormat(Qt::PlainText);
    setEmptyText(emptyText);
    placeholder->setAlignment(Qt::AlignCenter);

    rows->setObjectName(QStringLiteral("rows"));

    pages->addWidget(placeholder);
    pages->addWidget(rows);
    pages->setCurrentWidget(placeholder);
}

void ListBox::setRows(QList<RowContent> content)
{
    // Asked before the move below, which may leave `content` empty.
    const bool empty = content.isEmpty();
    rows->setRows(std::move(content));
    pages->setCurrentWidget(empty ? static_cast<QWidget*>(placeholder) : rows);
}

void ListBox::setEmptyText(const QString& text)
{
    placeholder->setText(text);
    placeholder->setAccessibleName(text);
}

bool ListBox::showsPlaceholder() const
{
    return pages->currentWidget() == placeholder;
}

void ListBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(borderColour, 1));
    painter.setBrush(Qt::NoBrush);
    // A pen one pixel wide is centred on its path, so half a pixel inwards puts the whole line on
    // the outermost pixels.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
}
