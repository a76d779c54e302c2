#pragma once

#include <QFrame>
#include <QList>
#include <QString>

class QLabel;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

// A box of fixed height with a thin light-grey border and slightly rounded corners. Without rows it
// shows a centred placeholder text; with rows it holds them in a list that scrolls inside the box.
class ListBox final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListBox)

public:
    ListBox(const QString& emptyText, int height, bool dividers, QWidget* parent = nullptr);

    // Replaces the rows; the box takes ownership of them.
    void setRows(const QList<QWidget*>& rows);
    QList<QWidget*> rows() const { return shownRows; }
    bool showsPlaceholder() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool dividers;
    QStackedLayout* pages;
    QLabel* placeholder;
    QScrollArea* scroller;
    QVBoxLayout* rowsLayout;
    QList<QWidget*> shownRows;
};
