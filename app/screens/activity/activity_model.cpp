/*
 * Presents a list of journal entries to Qt's views as a flat table without editing. setEntries()
 * replaces the whole list within a model reset; data() then finds the row's entry through entry()
 * and answers with its text, alignment or colour according to the column. The wording of the cells
 * comes from ActivityTexts.
 */
#include "screens/activity/activity_model.h"

#include "screens/activity/activity_texts.h"
#include "ui/warning_colour.h"

ActivityModel::ActivityModel(QObject* parent) : QAbstractTableModel(parent) {}

void ActivityModel::setEntries(std::vector<JournalEntry> entries)
{
    // The reset makes attached views drop their current row and selection, so a caller that wants
    // a row kept must select it again afterwards.
    beginResetModel();
    rows = std::move(entries);
    endResetModel();
}

const JournalEntry* ActivityModel::entry(int row) const
{
    if (row < 0 || std::size_t(row) >= rows.size())
        return nullptr;
    // Points into `rows`, so it is valid only until the next setEntries().
    return &rows[std::size_t(row)];
}

int ActivityModel::rowCount(const QModelIndex& parent) const
{
    // Cells have no children: a valid parent must give 0, or a view could take the table for a
    // tree.
    return parent.isValid() ? 0 : int(rows.size());
}

int ActivityModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString ActivityModel::_text(const JournalEntry& entry, int column)
{
    switch (column) {
    case TimeColumn:
        return ActivityTexts::time(entry);
    case CustomerColumn:
        return ActivityTexts::customer(entry);
    case ChangeColumn:
        return ActivityTexts::change(entry);
    case WhatColumn:
        return ActivityTexts::what(entry);
    case OutcomeColumn:
        return ActivityTexts::outcome(entry);
    case BalanceColumn:
        return ActivityTexts::balanceAfter(entry);
    default:
        return {};
    }
}

QVariant ActivityModel::data(const QModelIndex& index, int role) const
{
    const JournalEntry* shown = index.isValid() ? entry(index.row()) : nullptr;
    if (!shown)
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    // The tooltip shows the whole text where the column cuts it off.
    case Qt::ToolTipRole:
        return _text(*shown, column);
    case Qt::TextAlignmentRole:
        if (column == ChangeColumn || column == BalanceColumn)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        if (column == OutcomeColumn && isUnsettled(shown->outcome))
            return warningColour();
        return {};
    default:
        return {};
    }
}

QVariant ActivityModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The base class numbers the rows from 1 and gives nothing for the other roles.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case TimeColumn:
        return tr("Time");
    case CustomerColumn:
        return tr("Customer");
    case ChangeColumn:
        return tr("Change");
    case WhatColumn:
        return tr("Reason / reward");
    case OutcomeColumn:
        return tr("Outcome");
    case BalanceColumn:
        return tr("Balance after");
    default:
        return {};
    }
}
