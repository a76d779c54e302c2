#include "screens/main_window/list_box.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

constexpr qreal cornerRadius = 4;
const QColor borderColour(0xE0, 0xE0, 0xE0);

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QStringLiteral("rowDivider"));
    line->setFrameShape(QFrame::NoFrame);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette colours = line->palette();
    colours.setColor(QPalette::Window, borderColour);
    line->setPalette(colours);
    return line;
}

} // namespace

ListBox::ListBox(const QString& emptyText, int height, bool dividers, QWidget* parent)
    : QFrame(parent), dividers(dividers), pages(new QStackedLayout(this)), placeholder(new QLabel(this)),
      scroller(new QScrollArea(this)), rowsLayout(nullptr)
{
    setFixedHeight(height);
    setContentsMargins(1, 1, 1, 1);

    placeholder->setObjectName(QStringLiteral("emptyText"));
    placeholder->setTextFormat(Qt::PlainText);
    placeholder->setText(emptyText);
    placeholder->setAccessibleName(emptyText);
    placeholder->setAlignment(Qt::AlignCenter);

    scroller->setObjectName(QStringLiteral("rowsScroller"));
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroller);
    content->setObjectName(QStringLiteral("rows"));
    rowsLayout = new QVBoxLayout(content);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(0);
    rowsLayout->addStretch(1);
    scroller->setWidget(content);

    pages->addWidget(placeholder);
    pages->addWidget(scroller);
    pages->setCurrentWidget(placeholder);
}

void ListBox::setRows(const QList<QWidget*>& rows)
{
    while (rowsLayout->count() > 0) {
        QLayoutItem* item = rowsLayout->takeAt(0);
        delete item->widget();
        delete item;
    }
    QWidget* content = scroller->widget();
    for (qsizetype index = 0; index < rows.size(); ++index) {
        if (dividers && index > 0)
            rowsLayout->addWidget(divider(content));
        rows[index]->setParent(content);
        rowsLayout->addWidget(rows[index]);
    }
    rowsLayout->addStretch(1);
    shownRows = rows;
    pages->setCurrentWidget(rows.isEmpty() ? static_cast<QWidget*>(placeholder) : scroller);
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
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
}
