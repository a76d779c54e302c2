#pragma once

#include "ui/row_list_view.h"

#include <QPalette>

class SearchBoxData;

// One match of a customer search as a list row: name over phone and e-mail on the left, the points
// balance in bold on the right.
RowContent searchResultRow(const SearchBoxData& record);

// How the results are drawn: neighbouring rows apart by a thin rule.
RowLook searchResultLook(const QPalette& palette);
