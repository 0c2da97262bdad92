/*
 * Looks up a booster's order, name and key in one fixed table, and derives the ordered name list
 * and its joined text from the same rows. Single lookups go through Find, while the joined text is
 * built from the name list. Both derived values are made on first use and returned by reference to
 * function statics, so later calls do no building.
 */
#include "foundation/kinds/BoostersMapping.h"

#include <algorithm>
#include <array>

namespace Dravelin::Common {

namespace {

struct Row {
    PowerUpTypeEnum type;
    int order;
    const char* name;
    const char* key;
};

// The order column is independent of the enumeration: Shuffle has value 0 but order 2, after
// Magnet.
constexpr std::array<Row, 3> kTable{{
    {PowerUpTypeEnum::Magnet, 1, "booster_magnet", "booster_1"},
    {PowerUpTypeEnum::Shuffle, 2, "booster_shuffle", "booster_2"},
    {PowerUpTypeEnum::Cannon, 3, "booster_cannon", "booster_3"},
}};

const Row* Find(PowerUpTypeEnum type) {
    for (const auto& row : kTable)
        if (row.type == type) return &row;
    // Null marks a type with no row; both callers test it before reading any field.
    return nullptr;
}

std::vector<std::string> BuildNames() {
    std::vector<Row> rows(kTable.begin(), kTable.end());
    // Sorting by the order column means rows may be listed in any sequence; rows with equal order
    // would keep their table sequence.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.order < b.order; });
    std::vector<std::string> names;
    for (const auto& row : rows)
        names.emplace_back(row.name);
    return names;
}

} // namespace

BoosterMapEntry BoostersMapping::GetBoosterMap(PowerUpTypeEnum type) {
    const Row* row = Find(type);
    if (!row) return {};
    return {row->order, row->name, row->key};
}

std::optional<std::string> BoostersMapping::GetBoosterKey(PowerUpTypeEnum type) {
    const Row* row = Find(type);
    if (!row) return std::nullopt;
    return std::string(row->key);
}

const std::vector<std::string>& BoostersMapping::GetBoosterNames() {
    static const std::vector<std::string> names = BuildNames();
    return names;
}

const std::string& BoostersMapping::GetBoosterNamesJoined() {
    static const std::string joined = [] {
        // Yields "[booster_magnet,booster_shuffle,booster_cannon]", with no spaces, quotes or
        // escaping.
        std::string text = "[";
        const auto& names = GetBoosterNames();
        for (size_t i = 0; i < names.size(); ++i)
            text += (i ? "," : "") + names[i];
        return text + "]";
    }();
    return joined;
}

} // namespace Dravelin::Common
