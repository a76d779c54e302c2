#pragma once

#include <QWidget>

class InterestingPurchase;

// One notable purchase: its description over its date.
class PurchaseRow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PurchaseRow)

public:
    explicit PurchaseRow(const InterestingPurchase& purchase, QWidget* parent = nullptr);
};
