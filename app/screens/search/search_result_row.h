#pragma once

#include "ui/list_row.h"

class SearchBoxData;

// One match of a customer search: name and contact on the left, the points balance on the right. The
// whole row is one button so that a click, a tap or the keyboard chooses it.
class SearchResultRow final : public ListRow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchResultRow)

public:
    explicit SearchResultRow(const SearchBoxData& record, QWidget* parent = nullptr);
};
