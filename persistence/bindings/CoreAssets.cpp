/*
 * Turns the migrator asset into ready migrator objects and hands the coin item to the first-launch
 * coins config. LoadAsset fills a plain list of kind and version pairs, and each recognised entry
 * then becomes a migrator sharing the caller's item collection.
 */
#include "persistence/bindings/CoreAssets.h"

#include "persistence/assets/AssetFile.h"
#include "persistence/inventory/InventoryMigratorSO.h"
#include "persistence/remoteconfig/RemoteConfigs.h"

namespace persistence {

namespace {

struct MigratorEntry {
    std::string kind;
    std::int32_t version = 1;
    template <class V> void Fields(V& v) {
        v("kind", kind);
        v("version", version);
    }
};

struct CollectionFile {
    std::vector<MigratorEntry> migrators;
    template <class V> void Fields(V& v) { v("migrators", migrators); }
};

} // namespace

std::shared_ptr<RepositoryMigratorCollection>
LoadRepositoryMigratorCollection(std::shared_ptr<InventoryItemCollection> items, const std::string& path) {
    auto collection = std::make_shared<RepositoryMigratorCollection>();
    CollectionFile file;
    // A failed load gives an empty collection, not null, so callers can use the result unchecked.
    if (!LoadAsset(path, file)) return collection;
    for (const auto& entry : file.migrators) {
        if (entry.kind != "InventoryMigratorSO") {
            Kettlevane::Essentials::LoggerUtils::LogException(
                platform::FormatException("Asset " + path + ": unknown migrator kind [" + entry.kind + "]"));
            continue;
        }
        auto migrator = std::make_shared<InventoryMigratorSO>();
        migrator->collection = items;
        migrator->version = entry.version;
        // File order is kept and repeated entries are not merged: two entries with version 3 give
        // two migrators.
        collection->migrators.push_back(migrator);
    }
    return collection;
}

void BindCoinItem(RemoteConfigsContainer& remote, const InventoryItemCollection& items) {
    auto coins = remote.GetConfig<CoinRewardsData>();
    if (!coins) return;
    if (!items.coin)
        Kettlevane::Essentials::LoggerUtils::LogException(
            platform::Exception("CoinRewardsData::the item collection has no coin item"));
    // Runs after the logged error too, so coinSO is then empty.
    coins->coinSO = items.coin;
}

} // namespace persistence
