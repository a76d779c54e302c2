/*
 * Turns the rows of a list view into plain strings that a test can compare, and clicks a row
 * through the view's viewport. A null list reads as one without rows.
 */
#include "support/row_lists.h"

#include "ui/row_list_view.h"

#include <QTest>

QString rowText(const RowContent& row)
{
    QStringList lines;
    for (const RowColumn& column : row.columns) {
        for (const RowLine& line : column.lines)
            lines.append(line.text);
    }
    return lines.join(QStringLiteral(" | "));
}

QStringList rowTexts(const RowListView* list)
{
    QStringList texts;
    if (list) {
        for (const RowContent& row : list->rows())
            texts.append(rowText(row));
    }
    return texts;
}

QStringList rowNames(const RowListView* list)
{
    QStringList names;
    if (list) {
        for (const RowContent& row : list->rows())
            names.append(row.name);
    }
    return names;
}

void clickRow(RowListView* list, int row)
{
    // rowRect() is used as a place in the viewport, so the row is scrolled into sight before it is
    // asked for.
    list->scrollTo(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(row).center());
}
