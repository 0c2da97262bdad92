/*
 * Builds the item collection from JSON assets in two steps: the index file is read into a
 * temporary record of names, then each name is loaded as its own item file. A name that is empty
 * or cannot be loaded gives a null item, which leaves the coin or the life null but is left out of
 * the booster list. GetBooster then walks the boosters in authored order.
 */
#include "persistence/items/InventoryItemCollection.h"

#include "persistence/assets/AssetFile.h"

namespace persistence {

namespace {

struct CollectionFile {
    std::string coin;
    std::string life;
    std::vector<std::string> boosters;
    template <class V> void Fields(V& v) {
        v("coin", coin);
        v("life", life);
        v("boosters", boosters);
    }
};

// "items" and "coin.json" give "items/coin.json"; an empty folder adds no leading slash.
std::string Join(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "/" + name;
}

template <typename Item> std::shared_ptr<InventoryItemSO> LoadItem(const std::string& folder, const std::string& name) {
    if (name.empty()) return nullptr;
    auto item = std::make_shared<Item>();
    if (!LoadAsset(Join(folder, name + ".json"), *item)) return nullptr;
    return item;
}

} // namespace

std::shared_ptr<InventoryItemSO> InventoryItemCollection::GetBooster(std::string_view key) const {
    // The list is public, so it may hold nulls that LoadFromFolder would not add.
    for (const auto& b : boosters)
        if (b && KeysEqualIgnoringCase(b->key, key)) return b;
    return nullptr;
}

std::shared_ptr<InventoryItemCollection> InventoryItemCollection::LoadFromFolder(const std::string& folder) {
    auto collection = std::make_shared<InventoryItemCollection>();
    CollectionFile file;
    if (!LoadAsset(Join(folder, "InventoryItemCollection.json"), file)) return collection;
    collection->coin = LoadItem<InventoryItemSO>(folder, file.coin);
    collection->life = LoadItem<InventoryItemSO>(folder, file.life);
    for (const auto& name : file.boosters)
        if (auto booster = LoadItem<InventoryItemBoosterSO>(folder, name)) collection->boosters.push_back(booster);
    return collection;
}

} // namespace persistence
