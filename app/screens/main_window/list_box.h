#pragma once

#include "ui/row_list_view.h"

#include <QFrame>
#include <QString>

class QLabel;
class QStackedLayout;

// A box of fixed height with a thin light-grey border and slightly rounded corners. Without rows it
// shows a centred placeholder text; with rows it holds them in a list that scrolls inside the box.
class ListBox final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListBox)

public:
    ListBox(const QString& emptyText, int height, const RowLook& look, QWidget* parent = nullptr);

    void setRows(QList<RowContent> rows);
    void setEmptyText(const QString& text);
    RowListView* list() const { return rows; }
    bool showsPlaceholder() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStackedLayout* pages;
    QLabel* placeholder;
    RowListView* rows;
};
