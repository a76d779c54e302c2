#pragma once

#include "ui/row_list_view.h"

class InterestingPurchase;
class RewardAvailable;

// A reward as a row: its points (and remaining validity) on the left, its title (and short
// description) on the right, split one share to three like the list's header.
RowContent rewardRow(const RewardAvailable& reward);
// Rewards are chosen to redeem them; neighbouring rows are apart by a thin rule.
RowLook rewardLook();

// A date the service sends as "1988-04-12", in the locale's short form with the full year ("12.04.1988" in
// German); any other text as it is ("No birthdate").
QString localDate(const QString& text);

// A notable purchase as a compact row: its description over its date.
RowContent purchaseRow(const InterestingPurchase& purchase);
// Purchases are for reading only.
RowLook purchaseLook();
