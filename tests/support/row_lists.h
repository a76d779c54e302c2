#pragma once

#include <QString>
#include <QStringList>

class RowListView;
struct RowContent;

// A row as it reads on screen: its lines in drawing order, joined by " | ".
QString rowText(const RowContent& row);
QStringList rowTexts(const RowListView* list);
// The rows' names, as assistive tools read them.
QStringList rowNames(const RowListView* list);
// Clicks a row as the cashier does.
void clickRow(RowListView* list, int row);
