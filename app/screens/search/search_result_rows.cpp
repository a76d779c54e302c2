/*
 * Turns one search match into the texts of a list row and gives the look that the result rows
 * share.
 */
#include "screens/search/search_result_rows.h"

#include "models/customer/search_box_data.h"

#include <QCoreApplication>

RowContent searchResultRow(const SearchBoxData& record)
{
    const QString subtitle = record.smsphone() + QStringLiteral(" • ") + record.email();
    // %Ln chooses the plural form and writes the number in the locale's way, such as with group
    // separators.
    const QString points =
        QCoreApplication::translate("SearchResultRow", "%Ln pt(s)", nullptr, int(record.points()));
    const RowColumn texts{{{record.displayName()}, {subtitle, false, true}}, 1};
    const RowColumn balance{{{points, true}}, 0};
    return {record.displayName(), subtitle + QStringLiteral(", ") + points, {texts, balance}};
}

RowLook searchResultLook(const QPalette& palette)
{
    return {QMargins(16, 8, 16, 8), 2, palette.color(QPalette::Mid), true};
}
