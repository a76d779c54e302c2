#pragma once

#include "journal/journal_entry.h"

#include <QAbstractTableModel>
#include <vector>

// The journal entries of one day as table rows, newest first, one column per fact. An entry whose
// outcome is still to be learned shows its outcome in the warning colour.
class ActivityModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ActivityModel)

public:
    enum Column
    {
        TimeColumn,
        CustomerColumn,
        ChangeColumn,
        WhatColumn,
        OutcomeColumn,
        BalanceColumn,
        ColumnCount,
    };

    explicit ActivityModel(QObject* parent = nullptr);

    void setEntries(std::vector<JournalEntry> entries);
    const std::vector<JournalEntry>& entries() const { return rows; }
    // The entry of `row`, or nullptr.
    const JournalEntry* entry(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    static QString _text(const JournalEntry& entry, int column);

    std::vector<JournalEntry> rows;
};
