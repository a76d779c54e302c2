/*
 * Shows rows made of columns, each a stack of text lines, in a list view with its own model and
 * delegate. setRows() replaces the model's whole content; the delegate then has placeLines()
 * compute the rectangles, once to measure a row and again to paint it, so the two agree only while
 * they work with the same width, margins and fonts. A click, or Return on the current row, goes
 * through _choose(), which announces the row from the event loop and drops the announcement when
 * setRows() ran in between.
 */
#include "ui/row_list_view.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <climits>
#include <utility>

// The rows as a model: the name is what the view displays to type-ahead and assistive tools, the
// whole content is what the delegate draws.
class RowListModel final : public QAbstractListModel
{
public:
    // Hands the delegate the whole row; the standard roles carry only its name and description.
    static constexpr int contentRole = Qt::UserRole + 1;

    RowListModel(bool choosable, QObject* parent) : QAbstractListModel(parent), choosable(choosable) {}

    void setRows(QList<RowContent> newRows)
    {
        // The reset makes the view forget its current row, its selection and the row sizes it
        // measured.
        beginResetModel();
        rows = std::move(newRows);
        endResetModel();
    }

    const QList<RowContent>& content() const { return rows; }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(rows.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // Turns away an index of another model or beyond the rows before it reaches rows.at().
        if (!checkIndex(index, CheckIndexOption::IndexIsValid))
            return {};
        const RowContent& row = rows.at(index.row());
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return row.name;
        case Qt::AccessibleDescriptionRole:
            return row.description;
        case contentRole:
            return QVariant::fromValue(row);
        default:
            return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        // Rows that cannot be chosen stay enabled, as paint() would otherwise take their colours
        // from the disabled group.
        return choosable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled;
    }

private:
    const bool choosable;
    QList<RowContent> rows;
};

namespace {

// Where each line of a row goes, inside the row's margins.
struct PlacedLine
{
    // In left-to-right coordinates; paint() mirrors it when needed.
    QRect rect;
    RowLine line;
    int flags;
};

// The gaps between `count` neighbours.
int gaps(qsizetype count)
{
    // Three lines have two gaps; an empty column has 0, not -1.
    return count > 1 ? int(count - 1) : 0;
}

// Measuring and painting both take the font from here, since bold text has other widths.
QFont lineFont(const QFont& base, const RowLine& line)
{
    QFont font = base;
    font.setBold(line.bold);
    return font;
}

// An empty line still takes the height of one line of text. A wrapping line is measured at the
// given width, at least 1, with no practical limit downwards.
int lineHeight(const QFont& base, const RowLine& line, int width, bool wraps)
{
    const QFontMetrics metrics(lineFont(base, line));
    if (!wraps || line.text.isEmpty())
        return metrics.height();
    return metrics.boundingRect(QRect(0, 0, qMax(1, width), INT_MAX), Qt::TextWordWrap, line.text).height();
}

int lineWidth(const QFont& base, const RowLine& line)
{
    return QFontMetrics(lineFont(base, line)).horizontalAdvance(line.text);
}

// Works in three passes, each needing the one before: column widths, then line heights, which
// depend on the width where text wraps, then positions, which depend on the tallest column.
// Columns with stretch 0 are as wide as their widest line and do not wrap; the others share what
// is left.
QList<PlacedLine> placeLines(const RowContent& row, const QRect& area, const QFont& font, int lineSpacing)
{
    const int spacing = QApplication::style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
    QList<int> widths;
    int fixedWidth = 0;
    int stretches = 0;
    for (const RowColumn& column : row.columns) {
        int width = 0;
        if (column.stretch == 0) {
            for (const RowLine& line : column.lines)
                width = qMax(width, lineWidth(font, line));
            fixedWidth += width;
        }
        stretches += column.stretch;
        widths.append(width);
    }
    // In an area 300 wide with spacing 10, a fixed column of 60 and stretches 2 and 1 leave 300 -
    // 60 - 20 = 220, shared as 146 and 73; the odd pixel stays unused. Fixed columns wider than
    // the area leave 0.
    const int shared = qMax(0, area.width() - fixedWidth - spacing * gaps(row.columns.size()));
    for (qsizetype index = 0; index < row.columns.size(); ++index) {
        if (row.columns[index].stretch > 0)
            widths[index] = shared * row.columns[index].stretch / qMax(1, stretches);
    }

    QList<QList<int>> heights;
    int contentHeight = 0;
    for (qsizetype index = 0; index < row.columns.size(); ++index) {
        const RowColumn& column = row.columns[index];
        QList<int> columnHeights;
        int total = 0;
        for (const RowLine& line : column.lines) {
            columnHeights.append(lineHeight(font, line, widths[index], column.stretch > 0));
            total += columnHeights.last();
        }
        total += lineSpacing * gaps(column.lines.size());
        contentHeight = qMax(contentHeight, total);
        heights.append(columnHeights);
    }

    QList<PlacedLine> placed;
    int x = area.left();
    for (qsizetype index = 0; index < row.columns.size(); ++index) {
        const RowColumn& column = row.columns[index];
        const bool stretched = column.stretch > 0;
        int columnHeight = lineSpacing * gaps(column.lines.size());
        for (const int height : std::as_const(heights[index]))
            columnHeight += height;
        // Stretched columns start at the top, fixed ones are centred: in content 50 high, a column
        // of 20 starts 15 lower.
        int y = area.top() + (stretched ? 0 : (contentHeight - columnHeight) / 2);
        for (qsizetype line = 0; line < column.lines.size(); ++line) {
            const int height = heights[index][line];
            const int flags =
                stretched ? Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap : Qt::AlignRight | Qt::AlignTop;
            placed.append({QRect(x, y, widths[index], height), column.lines[line], flags});
            y += height + lineSpacing;
        }
        x += widths[index] + spacing;
    }
    return placed;
}

// Looks for the lowest edge among all lines, as the last one may belong to a short column.
// QRect::bottom() is the last row of pixels inside, hence the 1 added: 20 high from 0 has its
// bottom at 19. Without lines the result is 0.
int contentHeight(const QList<PlacedLine>& lines, int top)
{
    int bottom = top;
    for (const PlacedLine& placed : lines)
        bottom = qMax(bottom, placed.rect.bottom() + 1);
    return bottom - top;
}

class RowDelegate final : public QStyledItemDelegate
{
public:
    RowDelegate(const RowLook& look, QObject* parent) : QStyledItemDelegate(parent), look(look) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int width = _rowWidth(option);
        // Only the left, top and width of this area affect the result; the height is just ample.
        const QRect area = QRect(0, 0, width, INT_MAX / 2).marginsRemoved(look.margins);
        const QList<PlacedLine> lines = placeLines(_content(index), area, option.font, look.lineSpacing);
        const int height = look.margins.top() + contentHeight(lines, area.top()) + look.margins.bottom();
        // One more pixel for the divider, which paint() takes off the panel again, so the text
        // keeps its measured height.
        return {width, height + (_hasDivider(index) ? 1 : 0)};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem panel = option;
        initStyleOption(&panel, index);
        // initStyleOption() filled in the row's name; without it the style draws the panel alone,
        // and the lines are painted below.
        panel.text.clear();
        panel.features.setFlag(QStyleOptionViewItem::HasDisplay, false);
        if (_hasDivider(index))
            panel.rect.setBottom(panel.rect.bottom() - 1);
        // Outside the keyboard's use the rows look as they always did: no lasting selection.
        const bool focused = option.widget && option.widget->hasFocus();
        if (!look.choosable || !focused)
            panel.state.setFlag(QStyle::State_Selected, false);
        const bool selected = panel.state.testFlag(QStyle::State_Selected);
        if (look.choosable && panel.state.testFlag(QStyle::State_MouseOver) && !selected)
            painter->fillRect(panel.rect, option.palette.alternateBase());
        // The hover shading is already painted, so the style must not add its own.
        panel.state.setFlag(QStyle::State_MouseOver, false);
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &panel, painter, widget);

        const QPalette::ColorGroup group =
            option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        const QRect area = panel.rect.marginsRemoved(look.margins);
        painter->save();
        // Laid out left to right, then mirrored for a language written right to left: the first column
        // stands at the right and the alignments swap.
        painter->setLayoutDirection(option.direction);
        for (const PlacedLine& placed : placeLines(_content(index), area, option.font, look.lineSpacing)) {
            const QPalette::ColorRole role = selected            ? QPalette::HighlightedText
                                             : placed.line.muted ? QPalette::PlaceholderText
                                                                 : QPalette::Text;
            painter->setPen(option.palette.color(group, role));
            painter->setFont(lineFont(option.font, placed.line));
            // Mirrored within the panel, not the area, so that the margins swap sides too: in a
            // panel from 0 to 300, a line at x 10 and 60 wide moves to x 230.
            painter->drawText(QStyle::visualRect(option.direction, panel.rect, placed.rect), placed.flags,
                              placed.line.text);
        }
        painter->restore();
        if (_hasDivider(index))
            painter->fillRect(QRect(option.rect.left(), option.rect.bottom(), option.rect.width(), 1),
                              *look.divider);
    }

private:
    static RowContent _content(const QModelIndex& index)
    {
        return index.data(RowListModel::contentRole).value<RowContent>();
    }

    bool _hasDivider(const QModelIndex& index) const
    {
        // The last row has none: of three rows, 0 and 1 get a divider.
        return look.divider && index.row() + 1 < index.model()->rowCount();
    }

    // Used for measuring only; paint() takes the width from the rectangle it is given.
    static int _rowWidth(const QStyleOptionViewItem& option)
    {
        const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
        const int width = view ? view->viewport()->width() : option.rect.width();
        // Before the view has its size, lay the row out on one line rather than a letter a line.
        return width > 0 ? width : 640;
    }

    const RowLook look;
};

} // namespace

RowListView::RowListView(const RowLook& look, QWidget* parent)
    : QListView(parent), rowModel(new RowListModel(look.choosable, this)), look(look)
{
    setModel(rowModel);
    setItemDelegate(new RowDelegate(look, this));
    setFrameShape(QFrame::NoFrame);
    // Rows are laid out to the viewport's width, so there is nothing to scroll sideways to.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Lays the rows out again when the view is resized, as wrapped lines change their height with
    // the width.
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(look.choosable ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Rows stand on the window's own background, as the rest of the screen does.
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    // A click chooses a row without taking the keyboard away from where the cashier types.
    setFocusPolicy(Qt::TabFocus);
    if (look.choosable)
        connect(this, &QAbstractItemView::clicked, this,
                [this](const QModelIndex& index) { _choose(index.row()); });
}

void RowListView::setRows(QList<RowContent> rows)
{
    // Makes choices still queued for the old rows out of date.
    ++generation;
    rowModel->setRows(std::move(rows));
}

// Refers to the model's own list, which the next setRows() replaces; copy what must outlast it.
const QList<RowContent>& RowListView::rows() const
{
    return rowModel->content();
}

int RowListView::currentRow() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void RowListView::setCurrentRow(int row)
{
    // A row out of range, such as -1, gives an invalid index and so leaves no row current.
    setCurrentIndex(rowModel->index(row, 0));
}

QRect RowListView::rowRect(int row) const
{
    // In the viewport's coordinates; empty for a row out of range.
    return visualRect(rowModel->index(row, 0));
}

void RowListView::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // With a modifier, without a current row or in a list not for choosing, the key goes to the
    // base class.
    if (enter && event->modifiers() == Qt::NoModifier && look.choosable && currentRow() >= 0) {
        _choose(currentRow());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void RowListView::focusInEvent(QFocusEvent* event)
{
    QListView::focusInEvent(event);
    // Coming in by the keyboard, the current row is also the selected one, so that the focus shows.
    if (look.choosable && rowCount() > 0) {
        // With no current row, as after setRows(), the first one is taken; a current row that lost
        // its selection gets it back without moving.
        if (currentRow() < 0)
            setCurrentRow(0);
        else if (!selectionModel()->isSelected(currentIndex()))
            selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
    }
    viewport()->update();
}

void RowListView::focusOutEvent(QFocusEvent* event)
{
    QListView::focusOutEvent(event);
    // The selection stays in the model, but paint() shows it only while the view has focus, so the
    // rows must be redrawn.
    viewport()->update();
}

// Emits chosen() from the event loop, after the mouse or key handling has returned, so a receiver
// may replace the rows. With the view as context, the call is dropped if the view is destroyed
// first.
void RowListView::_choose(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // A row number means something only for the rows it was chosen from: chosen at generation 5
    // and delivered at 6, it could name a different row, so it is not emitted.
    const quint64 shown = generation;
    QMetaObject::invokeMethod(
        this,
        [this, row, shown] {
            if (shown == generation)
                Q_EMIT chosen(row);
        },
        Qt::QueuedConnection);
}
