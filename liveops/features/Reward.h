// What a purchase grants: reward lines of an item and a quantity, resolved against the document's item list.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace liveops {

// An entry of the offers document's item list.
struct Item {
    std::string id;
    std::string name;
    bool IsValid() const { return !id.empty() && !name.empty(); }
};

// One reward line; `item` is resolved from `itemId` and is not part of the document line.
struct ItemToQuantity {
    // Counts from documents and receipts above this are refused as a fault, like counts of 0 or less.
    static constexpr std::int32_t MaxQuantity = 1'000'000;
    static bool IsQuantityValid(std::int32_t quantity) { return quantity > 0 && quantity <= MaxQuantity; }

    std::string itemId;
    std::int32_t quantity = 0;
    std::optional<Item> item;
};

struct Reward {
    std::string hashId;
    std::vector<ItemToQuantity> items;

    static Reward Empty() { return Reward{}; }
    // Every line grants more than nothing and no more than the cap.
    bool AreQuantitiesValid() const;
    // Each line's item becomes the first document item of the same id, or nothing.
    void SetupItems(const std::vector<Item>& documentItems);
    // "Coins-500_Shuffle-2": names joined by "_", each followed by "-quantity" when the quantity is above 0.
    std::string ToString() const;
};

} // namespace liveops
