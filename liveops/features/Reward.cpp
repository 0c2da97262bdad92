/*
 * Copies the matching document item into each reward line so that its name can be used when the
 * reward is written as text.
 */
#include "liveops/features/Reward.h"

#include <algorithm>

namespace liveops {

void Reward::SetupItems(const std::vector<Item>& documentItems) {
    for (auto& line : items) {
        // Cleared first, so an item found by an earlier call does not survive when the new list
        // lacks its id.
        line.item.reset();
        for (const auto& candidate : documentItems) {
            if (candidate.id == line.itemId) {
                line.item = candidate;
                break;
            }
        }
    }
}

bool Reward::AreQuantitiesValid() const {
    // A reward without lines passes, as all_of is true for an empty range.
    return std::all_of(items.begin(), items.end(),
                       [](const auto& line) { return ItemToQuantity::IsQuantityValid(line.quantity); });
}

std::string Reward::ToString() const {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += '_';
        // An unresolved line is named by its item id.
        text += items[i].item ? items[i].item->name : items[i].itemId;
        if (items[i].quantity > 0) text += "-" + std::to_string(items[i].quantity);
    }
    return text;
}

} // namespace liveops
