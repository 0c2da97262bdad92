/*
 * Builds the shared resource library from five JSON files. Each loader reads its file into a
 * strict record, appends the read report to Errors, stops if the record is unusable, and otherwise
 * converts the entries into runtime objects. Problems adds errors of meaning to the same list and
 * supplies fallbacks, so a bad entry does not stop the load. Schemes must be loaded before the
 * zonings, which look them up by name. Default keeps one library until Reset.
 */
#include "levels/resources/ResourceLibrary.h"

#include "levels/io/RecordMembers.h"
#include "levels/resources/ItemTypeNames.h"
#include "platform/assets/Assets.h"
#include "platform/log/Log.h"

#include <optional>

namespace Dravelin::Common {

using platform::json::Json;

namespace {

std::shared_ptr<ResourceLibrary>& Slot() {
    static std::shared_ptr<ResourceLibrary> library;
    return library;
}

platform::Color Shade(platform::Color c, float f) {
    // Scales the colour channels and leaves alpha alone, so a shaded material keeps its opacity.
    return {c.r * f, c.g * f, c.b * f, c.a};
}

MaterialRef MakeMaterial(std::string name, platform::Color c) {
    return std::make_shared<Material>(Material{std::move(name), c});
}

// The files' records, each refusing members it does not list; colours are "#RRGGBB" texts, item types names.
struct ItemEntry : levels::io::StrictRecord {
    std::string ItemType;
    // Optional, so that an absent colour, which quietly takes a fallback, can be told from a
    // malformed one, which is also reported.
    std::optional<std::string> color, insideColor, outlineColor;
    // Pairs each member name in the file with its field. A field added to the struct must be added
    // here too, or the reader does not know of it.
    template <class V> void Fields(V& v) {
        v("ItemType", ItemType), v("color", color), v("insideColor", insideColor), v("outlineColor", outlineColor);
    }
};
struct ItemsDocument : levels::io::StrictRecord {
    std::vector<ItemEntry> items;
    template <class V> void Fields(V& v) { v("items", items); }
};
struct SchemeEntry : levels::io::StrictRecord {
    std::string name;
    std::vector<std::string> ItemTypes;
    template <class V> void Fields(V& v) { v("name", name), v("ItemTypes", ItemTypes); }
};
struct SchemesDocument : levels::io::StrictRecord {
    std::vector<SchemeEntry> schemes;
    template <class V> void Fields(V& v) { v("schemes", schemes); }
};
struct ZoneEntry : levels::io::StrictRecord {
    std::optional<std::string> tileColor, wallColor;
    std::vector<std::string> ColorSchemes;
    template <class V> void Fields(V& v) {
        v("tileColor", tileColor), v("wallColor", wallColor), v("ColorSchemes", ColorSchemes);
    }
};
struct ZoningDocument : levels::io::StrictRecord {
    // Takes its starting value from a default ZoningDataSO, so the number is defined in one place.
    int ZoneChangeLevels = ZoningDataSO{}.ZoneChangeLevels;
    std::vector<ZoneEntry> Zonings;
    template <class V> void Fields(V& v) { v("ZoneChangeLevels", ZoneChangeLevels), v("Zonings", Zonings); }
};
struct WallsDocument : levels::io::StrictRecord {
    float offsetX = 0, offsetY = 0;
    std::optional<std::string> wallColor;
    template <class V> void Fields(V& v) { v("offsetX", offsetX), v("offsetY", offsetY), v("wallColor", wallColor); }
};

// Problems of meaning (an unknown name, a bad colour) with the file and the member's path.
struct Problems {
    std::string file;
    // Refers to the library's own list, so a Problems object must not outlive the library it
    // reports into.
    std::vector<std::string>& errors;
    void Add(const std::string& path, const std::string& what) { errors.push_back(file + ": " + path + ": " + what); }

    platform::Color Colour(const std::optional<std::string>& text, const std::string& path, platform::Color fallback) {
        platform::Color c;
        // An absent text is no error; only a text that fails to parse is recorded below. Both give
        // the fallback, so a bad colour does not drop its entry.
        if (!text) return fallback;
        if (platform::Color::TryParseHtmlString(text->c_str(), c)) return c;
        Add(path, "expected a colour \"#RRGGBB\"");
        return fallback;
    }
    std::optional<ItemTypesEnum> Type(const std::string& name, const std::string& path) {
        if (auto t = ParseItemTypeName(name)) return t;
        // Records the error here, so callers only need to skip the name when they get no value.
        Add(path, "expected an item type name");
        return std::nullopt;
    }
};

std::string At(const char* list, std::size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
}

void LoadItems(ResourceLibrary& lib) {
    // Added before the file is read, so entry 0 exists even when the file is unusable.
    lib.Items.push_back(std::make_shared<ItemData>());
    ItemsDocument doc;
    const platform::json::ReadReport read = levels::io::ReadAssetRecord(ResourceLibrary::ItemsFile, doc);
    // Appended before the Usable test, so the reader's findings reach Errors whether or not
    // loading goes on.
    levels::io::AppendReport(read, lib.Errors);
    if (!read.Usable()) return;
    Problems p{ResourceLibrary::ItemsFile, lib.Errors};
    for (std::size_t i = 0; i < doc.items.size(); ++i) {
        const ItemEntry& e = doc.items[i];
        const std::string path = At("items", i);
        auto type = p.Type(e.ItemType, path + ".ItemType");
        // A skipped entry leaves no gap, so later items move up: position in Items does not always
        // follow position in the file. Look at ItemType to identify an item.
        if (!type) continue;
        const platform::Color main = p.Colour(e.color, path + ".color", platform::Color::White());
        // The main colour must be settled first, since both fallbacks derive from it. A main
        // colour of (1, 0.5, 0) gives an inside of (0.8, 0.4, 0) and an outline of (0.5, 0.25, 0).
        const platform::Color inside = p.Colour(e.insideColor, path + ".insideColor", Shade(main, 0.8f));
        const platform::Color outline = p.Colour(e.outlineColor, path + ".outlineColor", Shade(main, 0.5f));
        const std::string n = ItemTypeName(*type);
        auto item = std::make_shared<ItemData>();
        item->ItemType = *type;
        item->ContainerMat = MakeMaterial("Box_" + n, main);
        item->ContainerInsideMat = MakeMaterial("BoxInside_" + n, inside);
        item->BallMat = MakeMaterial("Ball_" + n, main);
        item->OutlineMat = MakeMaterial("Outline_" + n, outline);
        lib.Items.push_back(std::move(item));
    }
}

void LoadSchemes(ResourceLibrary& lib) {
    SchemesDocument doc;
    const platform::json::ReadReport read = levels::io::ReadAssetRecord(ResourceLibrary::SchemesFile, doc);
    levels::io::AppendReport(read, lib.Errors);
    if (!read.Usable()) return;
    Problems p{ResourceLibrary::SchemesFile, lib.Errors};
    for (std::size_t i = 0; i < doc.schemes.size(); ++i) {
        const SchemeEntry& e = doc.schemes[i];
        const std::string path = At("schemes", i);
        if (e.name.empty() || e.ItemTypes.empty()) {
            p.Add(path, "a scheme needs a name and a list of ItemTypes");
            continue;
        }
        auto scheme = std::make_shared<ColorSchemeSO>();
        scheme->name = e.name;
        // Unknown names are reported and left out one by one, and the scheme is kept with the rest
        // in file order.
        for (std::size_t k = 0; k < e.ItemTypes.size(); ++k)
            if (auto t = p.Type(e.ItemTypes[k], path + ".ItemTypes[" + std::to_string(k) + "]"))
                scheme->ItemTypes.push_back(*t);
        // A repeated scheme name replaces the earlier scheme, so the last one in the file wins.
        lib.Schemes[scheme->name] = scheme;
    }
}

ZoningRef LoadZoning(ResourceLibrary& lib, const char* file) {
    ZoningDocument doc;
    const platform::json::ReadReport read = levels::io::ReadAssetRecord(file, doc);
    levels::io::AppendReport(read, lib.Errors);
    // NormalZoning or HardZoning is then null, so users of either must check it.
    if (!read.Usable()) return nullptr;
    Problems p{file, lib.Errors};
    auto zoning = std::make_shared<ZoningDataSO>();
    zoning->name = file;
    zoning->ZoneChangeLevels = doc.ZoneChangeLevels;
    for (std::size_t i = 0; i < doc.Zonings.size(); ++i) {
        const ZoneEntry& e = doc.Zonings[i];
        const std::string path = At("Zonings", i);
        ZoningData zone;
        // The other colours of the zone hang on this one. A tile of (0.5, 0.5, 0.5) gives Tile2
        // 0.45 per channel and, without a wallColor, walls of 0.3.
        const auto tile = p.Colour(e.tileColor, path + ".tileColor", platform::Color::Gray());
        zone.Tile1 = MakeMaterial(path + ".Tile1", tile);
        zone.Tile2 = MakeMaterial(path + ".Tile2", Shade(tile, 0.9f));
        zone.WallBoardMat =
            MakeMaterial(path + ".WallBoard", p.Colour(e.wallColor, path + ".wallColor", Shade(tile, 0.6f)));
        // The wall pieces of one material take the zone's wall colour.
        zone.Tile3 = MakeMaterial(path + ".Tile3", zone.WallBoardMat->color);
        for (std::size_t k = 0; k < e.ColorSchemes.size(); ++k) {
            // Zones hold the same scheme object as the library's map, not a copy. A name that is
            // not found is reported and the zone goes on without it.
            if (auto found = lib.FindScheme(e.ColorSchemes[k]))
                zone.ColorSchemes.push_back(found);
            else
                p.Add(path + ".ColorSchemes[" + std::to_string(k) + "]", "unknown colour scheme");
        }
        zoning->Zonings.push_back(std::move(zone));
    }
    return zoning;
}

void LoadWalls(ResourceLibrary& lib) {
    WallsDocument doc;
    // Fills in the library's present offsets first, so an offset the reader does not set keeps its
    // default instead of becoming 0.
    doc.offsetX = lib.Walls.Offset.x;
    doc.offsetY = lib.Walls.Offset.y;
    const platform::json::ReadReport read = levels::io::ReadAssetRecord(ResourceLibrary::WallsFile, doc);
    levels::io::AppendReport(read, lib.Errors);
    if (!read.Usable()) return;
    Problems p{ResourceLibrary::WallsFile, lib.Errors};
    lib.Walls.Offset = {doc.offsetX, doc.offsetY};
    lib.Walls.WallColor = p.Colour(doc.wallColor, "wallColor", lib.Walls.WallColor);
}

} // namespace

ColorSchemeRef ResourceLibrary::FindScheme(const std::string& name) const {
    // Uses find because operator[] would insert an empty entry for an unknown name and is not
    // available on a const map.
    auto it = Schemes.find(name);
    return it == Schemes.end() ? nullptr : it->second;
}

std::shared_ptr<ResourceLibrary> ResourceLibrary::LoadFromAssets() {
    auto lib = std::make_shared<ResourceLibrary>();
    LoadItems(*lib);
    LoadSchemes(*lib);
    lib->NormalZoning = LoadZoning(*lib, NormalZoningFile);
    lib->HardZoning = LoadZoning(*lib, HardZoningFile);
    LoadWalls(*lib);
    // Logs once everything is loaded. The messages also stay in Errors, where a caller of
    // LoadFromAssets can inspect them.
    for (const auto& e : lib->Errors)
        platform::Log::Error("[ResourceLibrary] " + e);
    return lib;
}

const ResourceLibrary& ResourceLibrary::Default() {
    // A load with errors still fills the slot, so the files are not read again until Reset.
    if (!Slot()) Slot() = LoadFromAssets();
    return *Slot();
}

void ResourceLibrary::Reset() {
    // References from Default must not be kept across this call, as the slot may be the library's
    // last owner.
    Slot().reset();
}

} // namespace Dravelin::Common
