#pragma once

#include <QColor>
#include <QList>
#include <QListView>
#include <QMargins>
#include <QString>
#include <optional>

class RowListModel;

// One line of text in a list row.
struct RowLine
{
    QString text;
    bool bold = false;
    // Drawn in the placeholder colour, for secondary facts such as a date.
    bool muted = false;

    bool operator==(const RowLine&) const = default;
};

// The lines of one column of a row, one below the other. Columns with a stretch share the width in
// proportion and stand at the top; a column without one is as wide as its widest line, centred
// vertically and aligned to the right.
struct RowColumn
{
    QList<RowLine> lines;
    int stretch = 0;

    bool operator==(const RowColumn&) const = default;
};

// What one row of a list shows and how it reads to assistive tools: `name` is also what type-ahead
// matches; `description` is the rest of the row in words.
struct RowContent
{
    QString name;
    QString description;
    QList<RowColumn> columns;

    bool operator==(const RowContent&) const = default;
};

// How the rows of one list are drawn.
struct RowLook
{
    QMargins margins;
    int lineSpacing = 0;
    // A one-pixel rule between neighbouring rows, in this colour.
    std::optional<QColor> divider;
    // Rows that can be chosen by a click or Enter are shaded under the pointer and selectable.
    bool choosable = true;
};

// A list of rows drawn from their content: a current row, arrow keys, Home/End, Page Up/Down,
// type-ahead, selection colours and one accessible list item per row. A click on a row or Enter on the
// current one chooses it.
class RowListView final : public QListView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RowListView)

public:
    explicit RowListView(const RowLook& look, QWidget* parent = nullptr);

    // Replaces the rows; the current row is lost.
    void setRows(QList<RowContent> rows);
    const QList<RowContent>& rows() const;
    int rowCount() const { return int(rows().size()); }

    // The row under the keyboard, or -1.
    int currentRow() const;
    void setCurrentRow(int row);
    // Where `row` is drawn, in the viewport's coordinates.
    QRect rowRect(int row) const;

Q_SIGNALS:
    // The cashier chose `row`. Emitted from the event loop, never inside the click or key that chose
    // it, so that a receiver may replace the rows or close the screen.
    void chosen(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void _choose(int row);

    RowListModel* rowModel;
    const RowLook look;
    // Moves on with every new set of rows, so that a choice queued before them is dropped.
    quint64 generation = 0;
};

Q_DECLARE_METATYPE(RowContent)
