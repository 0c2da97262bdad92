/*
 * Keeps the map from item type number to the visuals shown for it, and answers lookups on it. A
 * default map pairs types with their own entries of ItemDataList; a seeded shuffle, a colour
 * scheme or explicit materials may then change it. The level index seeds the draws that build the
 * map, so equal data gives equal maps for a level. RandomColors and _customColorScheme decide
 * whether lookups such as GetItemData consult the map, so code that changes the map must keep
 * those flags in step.
 */
#include "levels/resources/ResourceManager.h"

#include "levels/resources/ItemTypeNames.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"

#include <algorithm>
#include <set>

namespace Dravelin::Common {

namespace {

// Saves the shared generator, seeds it for one level's colour draws and restores it when done.
class SeededDraw {
public:
    // The member initialiser runs before the body, so the state is saved before seeding overwrites
    // it.
    explicit SeededDraw(int seed) : saved_(platform::Random::state()) { platform::Random::InitState(seed); }
    ~SeededDraw() { platform::Random::SetState(saved_); }
    SeededDraw(const SeededDraw&) = delete;
    SeededDraw& operator=(const SeededDraw&) = delete;

private:
    platform::RandomState saved_;
};

template <typename T> void Shuffle(std::vector<T>& items) {
    for (int i = static_cast<int>(items.size()) - 1; i >= 1; --i) {
        // The upper bound is exclusive, so i + 1 lets an item stay in place: with i = 2, j is 0, 1
        // or 2.
        const int j = platform::Random::Range(0, i + 1);
        std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(j)]);
    }
}

} // namespace

// The map is built at once, so lookups have one before any scheme is set. Without a gameplay
// context the shuffle is seeded with 0.
void ResourceManager::Awake() {
    if (ResourceManager* previous = Instance(); previous && previous != this)
        platform::Object::Destroy(previous->gameObject());
    BecomeInstance(this);
    CreateColorMap();
}

void ResourceManager::OnDestroy() {
    LeaveInstance(this);
}

int ResourceManager::EffectiveLevelIndex() const {
    return _gameplayContext ? _gameplayContext->CurrentLevelIndex() : 0;
}

ItemDataRef ResourceManager::FirstEntryOfType(ItemTypesEnum type) const {
    for (const auto& entry : ItemDataList)
        if (entry && entry->ItemType == type) return entry;
    return nullptr;
}

// Returns a pointer into _colorMap that holds only until the map is rebuilt or extended. Null
// means the key is absent; a present key may itself hold null visuals, which SetColors can store.
const ItemDataRef* ResourceManager::MapFind(int key) const {
    for (const auto& [k, v] : _colorMap)
        if (k == key) return &v;
    return nullptr;
}

// Keeps list order, and that order matters: the shuffle pairs keys and visuals by position, so
// reordering ItemDataList changes the map a level gets.
void ResourceManager::BuildDefaultMap() {
    _colorMap.clear();
    for (std::size_t i = 1; i < ItemDataList.size(); ++i) {
        const auto& entry = ItemDataList[i];
        if (!entry) continue;
        const int key = static_cast<int>(entry->ItemType);
        if (MapFind(key)) {
            // An authoring error: the first entry of a type is the one the board shows.
            platform::Log::Error("[ResourceManager] Repeated item type " + ItemTypeName(entry->ItemType) +
                                 " in ItemDataList at index " + std::to_string(i) + "; the first entry is kept.");
            continue;
        }
        _colorMap.emplace_back(key, entry);
    }
}

void ResourceManager::CreateColorMap() {
    BuildDefaultMap();
    if (RandomColors) FullRandomColorMap();
}

// Shuffles the keys and leaves the visuals in place, so the map stays one to one: keys 1, 2, 3
// shuffled to 3, 1, 2 against visuals A, B, C give 3->A, 1->B, 2->C.
void ResourceManager::FullRandomColorMap() {
    SeededDraw draw(EffectiveLevelIndex());
    std::vector<int> keys;
    std::vector<ItemDataRef> values;
    for (const auto& [k, v] : _colorMap) {
        keys.push_back(k);
        values.push_back(v);
    }
    Shuffle(keys);
    _colorMap.clear();
    for (std::size_t i = 0; i < keys.size(); ++i)
        _colorMap.emplace_back(keys[i], values[i]);
}

// With disableRandomColors false and RandomColors on, the rebuilt map is still the level's
// shuffled one; only the custom scheme is dropped.
void ResourceManager::ForceDefaultColorMap(bool disableRandomColors) {
    _customColorScheme = false;
    if (disableRandomColors) RandomColors = false;
    CreateColorMap();
}

// The default map is rebuilt before the checks, so an early return leaves the unshuffled defaults
// and does not touch the flags.
void ResourceManager::SetColorScheme(const ColorSchemeSO* scheme, const std::vector<int>* existing) {
    BuildDefaultMap();
    if (!existing || !scheme) {
        platform::Log::Error("!! Existing colors or color scheme is null when creating color map");
        return;
    }
    // Repeats count here: {1, 1, 2} asks for a scheme of three types, although SetColors assigns
    // only two colours.
    if (scheme->ItemTypes.size() < existing->size()) return;
    if (scheme->ItemTypes.empty()) return;
    _customColorScheme = true;
    SetColors(*scheme, *existing);
}

bool ResourceManager::HasMoreColorsThanScheme(const ColorSchemeSO* scheme, const std::vector<int>* existing) const {
    if (!existing || !scheme) {
        platform::Log::Error("!! Existing colors or color scheme is null when validating color map");
        return true;
    }
    if (scheme->ItemTypes.size() >= existing->size()) return false;
    for (int color : *existing)
        platform::Log::Info("Existing color: " + std::to_string(color));
    return true;
}

void ResourceManager::SetColorSchemeFromZone(const std::vector<int>& existing, const ZoningDataSO& zoning) {
    BuildDefaultMap();
    // This choice and SetColors seed separately with the same level index, so both the scheme and
    // its spread over the colours repeat for a level.
    auto scheme = zoning.GetRandomColorScheme(static_cast<int>(existing.size()), EffectiveLevelIndex());
    if (!scheme) return;
    _customColorScheme = true;
    SetColors(*scheme, existing);
}

// Works on the current map in three stages: the level's colours take shuffled scheme types, the
// remaining keys take entries not yet given out, and a count by item type rejects a map that shows
// one type twice. Callers here rebuild the default map first.
void ResourceManager::SetColors(const ColorSchemeSO& scheme, const std::vector<int>& existing) {
    SeededDraw draw(EffectiveLevelIndex());
    std::vector<int> levelColors;
    for (int c : existing)
        if (std::find(levelColors.begin(), levelColors.end(), c) == levelColors.end()) levelColors.push_back(c);
    std::vector<ItemTypesEnum> types = scheme.ItemTypes;
    Shuffle(types);
    if (types.empty()) return;

    std::vector<bool> used(types.size(), false);
    std::set<const ItemData*> given;
    auto assign = [&](int key, ItemDataRef value) {
        if (value) given.insert(value.get());
        for (auto& [k, v] : _colorMap)
            if (k == key) {
                v = std::move(value);
                return;
            }
        _colorMap.emplace_back(key, std::move(value));
    };
    // Takes the first unused type that differs from the colour itself, else any unused one. With
    // colours 1, 2 and shuffled types 1, 3, colour 1 skips type 1 and gets 3, then colour 2 gets
    // 1. With types 3, 2, colour 2 is left with its own type.
    for (std::size_t k = 0; k < levelColors.size(); ++k) {
        const auto own = static_cast<ItemTypesEnum>(levelColors[k]);
        std::size_t p = types.size();
        for (std::size_t i = 0; i < types.size() && p == types.size(); ++i)
            if (!used[i] && types[i] != own) p = i;
        for (std::size_t i = 0; i < types.size() && p == types.size(); ++i)
            if (!used[i]) p = i;
        // With more colours than types the index wraps: for two types, the third colour (k = 2)
        // reuses slot 0, which the count below can then catch.
        if (p == types.size()) {
            platform::Log::Warning("Ran out of scheme types at index " + std::to_string(k));
            p = k % types.size();
        }
        used[p] = true;
        assign(levelColors[k], FirstEntryOfType(types[p]));
    }
    for (auto& [key, value] : _colorMap) {
        if (std::find(levelColors.begin(), levelColors.end(), key) != levelColors.end()) continue;
        for (const auto& entry : ItemDataList)
            if (entry && !given.count(entry.get())) {
                value = entry;
                given.insert(entry.get());
                break;
            }
    }
    // Counting by item type catches a reused entry as well as two entries of the same type; null
    // visuals are not counted.
    std::vector<std::pair<ItemTypesEnum, int>> counts;
    for (const auto& [key, value] : _colorMap) {
        if (!value) continue;
        const auto type = value->ItemType;
        auto it = std::find_if(counts.begin(), counts.end(), [&](auto& c) { return c.first == type; });
        if (it == counts.end())
            counts.emplace_back(value->ItemType, 1);
        else
            ++it->second;
    }
    for (const auto& [type, count] : counts) {
        if (count <= 1) continue;
        std::string pairs;
        for (const auto& [key, value] : _colorMap) {
            if (!pairs.empty()) pairs += ", ";
            pairs += std::to_string(key) + "->" + (value ? ItemTypeName(value->ItemType) : std::string("null"));
        }
        platform::Log::Error("COLORSCHEME ERROR: DUPLICATE: " + ItemTypeName(type) + " is used " +
                             std::to_string(count) + " times! Map: [" + pairs + "]");
        // Falls back to the map without a scheme. A nested seeding restores this draw's state, and
        // draw then restores the caller's. The loop must stop here, because counts describes the
        // map just discarded.
        _colorMap.clear();
        CreateColorMap();
        break;
    }
}

// An empty container list changes nothing, flags included. Otherwise the shuffle is switched off
// so materials land on the types they name, and the custom flag makes lookups read the map.
void ResourceManager::ApplyExplicitMaterialOverrides(const MaterialMap& containers, const MaterialMap& insides,
                                                     const MaterialMap& balls) {
    if (containers.empty()) return;
    RandomColors = false;
    _customColorScheme = true;
    CreateColorMap();
    for (const auto& [type, material] : containers) {
        if (!material) continue;
        auto found = FirstEntryOfType(type);
        if (!found) continue;
        // List entries are shared and const, so a new one is built and ItemDataList stays as it
        // was. Missing inside or ball materials fall back to the container's.
        auto item = std::make_shared<ItemData>();
        item->ItemType = type;
        item->ContainerMat = material;
        auto inside = insides.find(type);
        item->ContainerInsideMat = inside != insides.end() && inside->second ? inside->second : material;
        auto ball = balls.find(type);
        item->BallMat = ball != balls.end() && ball->second ? ball->second : material;
        item->OutlineMat = found->OutlineMat;
        const int key = static_cast<int>(type);
        bool replaced = false;
        for (auto& [k, v] : _colorMap)
            if (k == key) {
                v = item;
                replaced = true;
            }
        if (!replaced) _colorMap.emplace_back(key, item);
    }
}

// A mapped entry replaces the list entry even when it is null. A key missing from the map is
// logged, but the list entry is still returned.
ItemDataRef ResourceManager::GetItemData(ItemTypesEnum type) const {
    ItemDataRef result = FirstEntryOfType(type);
    if (RandomColors || _customColorScheme) {
        if (const auto* mapped = MapFind(static_cast<int>(type)))
            result = *mapped;
        else
            platform::Log::Error("Item not found in color map: " + ItemTypeName(type));
    }
    if (!result) platform::Log::Error("Item not found: " + ItemTypeName(type));
    return result;
}

ItemDataRef ResourceManager::GetItemDataForSpecialItemsOnly(ItemTypesEnum type) const {
    if (static_cast<int>(type) >= static_cast<int>(ItemTypesEnum::BeforeThisAreColors)) return FirstEntryOfType(type);
    platform::Log::Warning("Item type is not a special visual item, did you meant to use GetItemData?: " +
                           ItemTypeName(type));
    return nullptr;
}

ItemDataRef ResourceManager::GetRandomItem(int max) const {
    const int last = static_cast<int>(ItemDataList.size()) - 1;
    if (max > last) {
        platform::Log::Error("GetRandomItem: max (" + std::to_string(max) + ") exceeds ItemDataList bounds (" +
                             std::to_string(last) + "). Clamping. Possible error with color counts!");
        max = last;
    }
    // Entry 0 is not a colour, so the draw starts at 1; a smaller maximum draws entry 1, and a list without
    // colours gives nothing.
    if (last < 1) return nullptr;
    if (max < 1) {
        platform::Log::Error("GetRandomItem: max (" + std::to_string(max) + ") is below 1. Clamping to 1.");
        max = 1;
    }
    // The bound is exclusive, so a maximum of 3 draws 1, 2 or 3. Nothing is seeded here; the
    // result follows the generator's current state.
    const int r = platform::Random::Range(1, max + 1);
    const auto& entry = ItemDataList[static_cast<std::size_t>(r)];
    // r is both a map key and a list index, so the two agree only while entry r holds type r.
    if ((RandomColors || _customColorScheme))
        if (const auto* mapped = MapFind(r)) return *mapped;
    return entry;
}

std::vector<ItemDataRef> ResourceManager::GetColorList(int max) const {
    const int last = static_cast<int>(ItemDataList.size()) - 1;
    if (max > last) {
        platform::Log::Error("GetColorList: max (" + std::to_string(max) + ") exceeds ItemDataList bounds (" +
                             std::to_string(last) + "). Clamping. Possible error with color counts!");
        max = last;
    }
    std::vector<ItemDataRef> out;
    for (int i = 1; i <= max; ++i)
        out.push_back(ItemDataList[static_cast<std::size_t>(i)]);
    return out;
}

// Searches the map backwards, from shown type to key: if key 3 shows type 1, then 1 resolves to 3.
// The first match in map order wins, and a type that no key shows comes back unchanged.
int ResourceManager::ResolveRemappedType(int designerType) const {
    if (!RandomColors && !_customColorScheme) return designerType;
    for (const auto& [key, value] : _colorMap)
        if (value && static_cast<int>(value->ItemType) == designerType) return key;
    return designerType;
}

} // namespace Dravelin::Common
