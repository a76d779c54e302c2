/*
 * Turns service JSON into reward lists, one converted item by item as it comes, the other picked
 * by points and added to what the caller already holds.
 */
#include "screens/main_window/available_rewards.h"

#include "models/customer/json_members.h"

#include <algorithm>

std::vector<RewardAvailable> redeemableRewards(const std::optional<Json>& redeemable)
{
    std::vector<RewardAvailable> rewards;
    if (!redeemable)
        return rewards;
    for (const Json& item : *redeemable)
        rewards.push_back(RewardAvailable::fromJson(item));
    return rewards;
}

void appendCoveredCatalogue(std::vector<RewardAvailable>& rewards, const Json& catalogue, qint64 balance)
{
    struct Priced
    {
        qint64 points;
        // Points into the caller's catalogue, so that sorting moves no JSON.
        const Json* item;
    };
    std::vector<Priced> priced;
    for (const Json& item : catalogue) {
        if (item.is_object())
            priced.push_back({wholeNumberMember(item, "points"), &item});
    }
    // With points of 50, 20 and 50 and a balance of 40, the order becomes 20, 50, 50 and only the
    // 20 is appended.
    std::stable_sort(priced.begin(), priced.end(),
                     [](const Priced& left, const Priced& right) { return left.points < right.points; });
    for (const Priced& entry : priced) {
        if (entry.points <= balance)
            rewards.push_back(RewardAvailable::fromRewardJson(*entry.item));
    }
}
