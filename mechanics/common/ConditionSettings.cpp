/*
 * Settings for the box mechanics start from built-in values, and valid members of the JSON asset
 * are laid over them. LoadFromAssets fills one object per kind, then runs a Reader over the
 * document, which writes into those objects and adds its problems to the result's Errors. A
 * refused member leaves its target alone, so the built-in values must be in place before the
 * reading starts. Default does this once, logs the problems as warnings and hands out the same
 * object from then on.
 */
#include "mechanics/common/ConditionSettings.h"

#include "levels/io/RecordMembers.h"
#include "levels/resources/ItemTypeNames.h"
#include "platform/log/Log.h"

#include <optional>

namespace mechanics {

using Kettlevane::Essentials::WorldDirections;
using platform::json::Json;

// The key must match exactly, with no blending between neighbours, and of duplicate keys the first
// wins. In the built-in collider table 2 gives 1.5 * 2 + 1.2 = 4.2, while 7 has no entry.
float LookUp(const std::vector<FloatPerValue>& table, int value) {
    for (const FloatPerValue& entry : table)
        if (entry.Value == value) return entry.FloatValue;
    return 0;
}

// The first entry of a colour wins, and null means the colour has none. The pointer leads into
// ColorEntries, so it must not be kept across a change of that list.
const ToggleBoxSettingsEntry* ToggleBoxSettings::TryGetEntry(ItemTypesEnum itemType) const {
    for (const ToggleBoxSettingsEntry& entry : ColorEntries)
        if (entry.ItemType == itemType) return &entry;
    return nullptr;
}

namespace {

// Reads the members it is asked for, each problem noted with its path; a faulty member keeps its value.
class Reader {
public:
    // The list is held by reference and must outlive the reader.
    Reader(std::vector<std::string>& errors) : errors_(errors) {}

    // Null stands for both an absent section, which is silent, and one of the wrong type, which is
    // noted; the caller skips the section either way. The pointer leads into the parent document
    // and is good only as long as that lives.
    const Json* Object(const Json& parent, const char* name, const std::string& path) {
        auto it = parent.find(name);
        if (it == parent.end()) return nullptr;
        if (!it->is_object()) {
            Problem(path + name, "expected an object");
            return nullptr;
        }
        return &*it;
    }
    void Number(const Json& o, const char* name, float& out, const std::string& path, float min = 0) {
        auto it = o.find(name);
        if (it == o.end()) return;
        if (!it->is_number() || it->get<double>() < min) return Problem(path + name, "expected a number >= 0");
        out = it->get<float>();
    }
    // The type is tested first, so 2.5 is refused rather than cut to 2, and the range is tested as
    // long long, so 5000000000 is refused before it could be narrowed to int. With min 1, both 0
    // and 101 leave the value as it was.
    void Integer(const Json& o, const char* name, int& out, const std::string& path, int min) {
        auto it = o.find(name);
        if (it == o.end()) return;
        if (!it->is_number_integer() || it->get<long long>() < min || it->get<long long>() > 100)
            return Problem(path + name, "expected a whole number from " + std::to_string(min) + " to 100");
        out = it->get<int>();
    }
    void Boolean(const Json& o, const char* name, bool& out, const std::string& path) {
        auto it = o.find(name);
        if (it == o.end()) return;
        if (!it->is_boolean()) return Problem(path + name, "expected true or false");
        out = it->get<bool>();
    }
    void Text(const Json& o, const char* name, std::string& out, const std::string& path) {
        auto it = o.find(name);
        if (it == o.end()) return;
        if (!it->is_string()) return Problem(path + name, "expected a text");
        out = it->get<std::string>();
    }
    // One bad component refuses the whole colour. Alpha is 1 unless given: [1, 0.5, 0] becomes (1,
    // 0.5, 0, 1).
    std::optional<platform::Color> Colour(const Json& j, const std::string& path) {
        if (!j.is_array() || (j.size() != 3 && j.size() != 4)) {
            Problem(path, "expected [r, g, b] or [r, g, b, a] from 0 to 1");
            return std::nullopt;
        }
        float c[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number() || j[i].get<double>() < 0 || j[i].get<double>() > 1) {
                Problem(path, "expected [r, g, b] or [r, g, b, a] from 0 to 1");
                return std::nullopt;
            }
            c[i] = j[i].get<float>();
        }
        return platform::Color{c[0], c[1], c[2], c[3]};
    }
    // The file's table replaces the old one as a whole and is not merged with it: giving only "2"
    // drops the other built-in entries. Rows are gathered in a local list first, so one faulty row
    // keeps the old table complete.
    void Table(const Json& o, const char* name, std::vector<FloatPerValue>& out, const std::string& path) {
        auto it = o.find(name);
        if (it == o.end()) return;
        if (!it->is_object()) return Problem(path + name, "expected an object of health -> value");
        std::vector<FloatPerValue> table;
        for (auto& [key, value] : it->items()) {
            int health = -1;
            try {
                std::size_t used = 0;
                health = std::stoi(key, &used);
                // stoi stops at the first character that is no digit, so "3x" would pass as 3;
                // comparing the used length, 1 of 2, refuses it. Keys without a number or too
                // large for an int throw and end up as -1 too.
                if (used != key.size()) health = -1;
            } catch (...) {
                health = -1;
            }
            if (health < 0 || !value.is_number()) return Problem(path + name + "." + key, "expected health -> number");
            table.push_back({health, value.get<float>()});
        }
        out = std::move(table);
    }
    // A line reads like "resources/conditions.json: IceBox.IceHealth: expected a whole number from
    // 1 to 100".
    void Problem(const std::string& path, const std::string& text) {
        errors_.push_back(std::string(BoxMechanicsSettings::File) + ": " + path + ": " + text);
    }

private:
    std::vector<std::string>& errors_;
};

// The bits are cast straight to WorldDirections, so 1, 2, 4 and 8 must agree with that enum.
// ["Up", "Left"] gives 1 | 4 = 5, and a repeated name changes nothing. One unknown name discards
// the whole list for the fallback, while an empty list is accepted and gives 0.
WorldDirections ParseDirections(const Json& list, Reader& r, const std::string& path, WorldDirections fallback) {
    if (!list.is_array()) {
        r.Problem(path, "expected a list of \"Up\", \"Down\", \"Left\", \"Right\"");
        return fallback;
    }
    int bits = 0;
    for (const Json& d : list) {
        const std::string name = d.is_string() ? d.get<std::string>() : "";
        const int bit = name == "Up" ? 1 : name == "Down" ? 2 : name == "Left" ? 4 : name == "Right" ? 8 : 0;
        if (!bit) {
            r.Problem(path, "unknown direction " + d.dump());
            return fallback;
        }
        bits |= bit;
    }
    return static_cast<WorldDirections>(bits);
}

} // namespace

std::shared_ptr<const BoxMechanicsSettings> BoxMechanicsSettings::LoadFromAssets() {
    auto out = std::make_shared<BoxMechanicsSettings>();
    auto ice = std::make_shared<IceBoxSettings>();
    ice->VisualPrefab = "Mechanics/IceVisual";
    auto toggle = std::make_shared<ToggleBoxSettings>();
    toggle->VisualPrefab = "Mechanics/ToggleVisual";
    auto pillar = std::make_shared<RemovablePillarSettings>();
    pillar->AllowedGrowthDirections =
        WorldDirections::Up | WorldDirections::Down | WorldDirections::Left | WorldDirections::Right;
    // Health 0 to 6 gives sizes 1.2 to 10.2 in steps of 1.5. Higher health finds no entry unless
    // the file brings its own table.
    for (int h = 0; h <= 6; ++h)
        pillar->ColliderSizePerHealth.push_back({h, 1.5f * static_cast<float>(h) + 1.2f});
    auto multi = std::make_shared<MultiColorBoxLocalSettings>();

    platform::json::ReadReport read;
    const std::optional<Json> doc = levels::io::ReadAssetJson(File, read);
    levels::io::AppendReport(read, out->Errors);
    // Without a document the sections are skipped and the built-in values go out as they are.
    if (doc) {
        Reader r(out->Errors);
        if (const Json* o = r.Object(*doc, "IceBox", "")) {
            r.Integer(*o, "IceHealth", ice->IceHealth, "IceBox.", 1);
            r.Number(*o, "CompletionDuration", ice->CompletionDuration, "IceBox.");
            r.Text(*o, "VisualPrefab", ice->VisualPrefab, "IceBox.");
        }
        if (const Json* o = r.Object(*doc, "ToggleBox", "")) {
            r.Number(*o, "DelayBeforeRevealingVisual", toggle->DelayBeforeRevealingVisual, "ToggleBox.");
            r.Text(*o, "VisualPrefab", toggle->VisualPrefab, "ToggleBox.");
            if (auto it = o->find("ColorEntries"); it != o->end()) {
                if (!it->is_array()) r.Problem("ToggleBox.ColorEntries", "expected a list");
                // The repeated is_array test keeps a value already reported as no list from being
                // indexed.
                for (std::size_t i = 0; it->is_array() && i < it->size(); ++i) {
                    const Json& e = (*it)[i];
                    const std::string path = "ToggleBox.ColorEntries[" + std::to_string(i) + "]";
                    // The tests run from left to right: the member is looked up only once the
                    // entry is known to be an object that contains it.
                    auto type = e.is_object() && e.contains("ItemType") && e["ItemType"].is_string()
                                    ? Dravelin::Common::ParseItemTypeName(e["ItemType"].get<std::string>())
                                    : std::nullopt;
                    auto light =
                        e.is_object() && e.contains("Light") ? r.Colour(e["Light"], path + ".Light") : std::nullopt;
                    auto dark =
                        e.is_object() && e.contains("Dark") ? r.Colour(e["Dark"], path + ".Dark") : std::nullopt;
                    // Only the faulty entry is dropped; the rest of the list is still read. A bad
                    // colour is noted twice, once with its own path and once here for the entry.
                    if (!type || !light || !dark) {
                        r.Problem(path, "an entry needs an ItemType name, a Light and a Dark colour");
                        continue;
                    }
                    toggle->ColorEntries.push_back({*type, *light, *dark});
                }
            }
        }
        if (const Json* o = r.Object(*doc, "RemovablePillar", "")) {
            // The current value goes in as the fallback, so a faulty list leaves all four
            // directions allowed.
            if (auto it = o->find("AllowedGrowthDirections"); it != o->end())
                pillar->AllowedGrowthDirections =
                    ParseDirections(*it, r, "RemovablePillar.AllowedGrowthDirections", pillar->AllowedGrowthDirections);
            r.Number(*o, "SizeAdjustDuration", pillar->SizeAdjustDuration, "RemovablePillar.");
            r.Number(*o, "CompletionDuration", pillar->CompletionDuration, "RemovablePillar.");
            r.Text(*o, "VisualPrefab", pillar->VisualPrefab, "RemovablePillar.");
            r.Table(*o, "ColliderSizePerHealth", pillar->ColliderSizePerHealth, "RemovablePillar.");
            r.Table(*o, "BlendShapePerHealth", pillar->BlendShapePerHealth, "RemovablePillar.");
            r.Table(*o, "MaterialTilingPerHealth", pillar->MaterialTilingPerHealth, "RemovablePillar.");
            r.Table(*o, "MaterialOffsetPerHealth", pillar->MaterialOffsetPerHealth, "RemovablePillar.");
        }
        if (const Json* o = r.Object(*doc, "MultiColorBox", ""))
            r.Boolean(*o, "AlignBallsHorizontally", multi->AlignBallsHorizontally, "MultiColorBox.");
    }
    out->Conditions = std::make_shared<Kettlevane::Essentials::ConditionsSettingsContainer>();
    // These three can be fetched by type through LevelConditionSettings as its last resort; the
    // multi-colour layout is reached through its own pointer.
    out->Conditions->ConditionSettings = {ice, toggle, pillar};
    out->MultiColor = multi;
    return out;
}

const BoxMechanicsSettings& BoxMechanicsSettings::Default() {
    // A static local is initialised once even when threads race for it, so the file is read and
    // its warnings logged a single time. It also holds the shared pointer, which keeps the
    // returned reference valid.
    static const std::shared_ptr<const BoxMechanicsSettings> settings = [] {
        auto loaded = LoadFromAssets();
        for (const std::string& error : loaded->Errors)
            platform::Log::Warning(error);
        return loaded;
    }();
    return *settings;
}

} // namespace mechanics
