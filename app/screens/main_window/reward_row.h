#pragma once

#include "ui/list_row.h"

class RewardAvailable;

// One reward: its points (and remaining validity) on the left, its title (and short description) on
// the right, split one share to three. The whole row is one button, so that a click or the keyboard
// chooses the reward.
class RewardRow final : public ListRow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RewardRow)

public:
    explicit RewardRow(const RewardAvailable& reward, QWidget* parent = nullptr);
};
