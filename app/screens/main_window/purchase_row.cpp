/*
 * Lays out two labels built by rowLabel(), copying the purchase's texts in the constructor, so the
 * row keeps no reference to the purchase and does not follow later changes to it.
 */
#include "screens/main_window/purchase_row.h"

#include "models/customer/interesting_purchase.h"
#include "screens/main_window/row_labels.h"

#include <QVBoxLayout>

PurchaseRow::PurchaseRow(const InterestingPurchase& purchase, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("purchaseRow"));
    setAccessibleName(purchase.description());
    setAccessibleDescription(purchase.date());

    QLabel* description =
        rowLabel(purchase.description(), QStringLiteral("purchaseDescription"), false, this);
    QLabel* date = rowLabel(purchase.date(), QStringLiteral("purchaseDate"), false, this);
    // The role, unlike a fixed colour, keeps the date in step with the palette.
    date->setForegroundRole(QPalette::PlaceholderText);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(0);
    layout->addWidget(description);
    layout->addWidget(date);
}
