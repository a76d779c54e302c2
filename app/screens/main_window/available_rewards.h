#pragma once

#include "api/json.h"
#include "models/customer/reward_available.h"

#include <optional>
#include <vector>

// The rewards the service reports as redeemable for the account, in the service's order. Every item
// must be an object: one that is not fails the whole list with MalformedReply.
std::vector<RewardAvailable> redeemableRewards(const std::optional<Json>& redeemable);

// Appends the catalogue rewards whose points are at most `balance`, cheapest first; rewards of equal
// points keep the catalogue's order. Items that are not objects are skipped. An item's points are its
// "points" member read as a whole number, 0 when absent or not a whole number.
void appendCoveredCatalogue(std::vector<RewardAvailable>& rewards, const Json& catalogue, qint64 balance);
