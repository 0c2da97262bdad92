#include "levels/resources/ResourceLibrary.h"

#include "levels/io/JsonFields.h"
#include "levels/resources/ItemTypeNames.h"
#include "platform/assets/Assets.h"
#include "platform/log/Log.h"

namespace Dravelin::Common {

using platform::json::Json;

namespace {

std::shared_ptr<ResourceLibrary>& Slot() {
    static std::shared_ptr<ResourceLibrary> library;
    return library;
}

platform::Color ReadColor(const Json& j, const char* name, const std::string& path, levels::io::JsonFields& f,
                          platform::Color fallback) {
    auto it = j.find(name);
    if (it == j.end()) return fallback;
    platform::Color c;
    if (it->is_string() && platform::Color::TryParseHtmlString(it->get_ref<const std::string&>().c_str(), c)) return c;
    f.Error(path + "." + name, "expected a colour \"#RRGGBB\"");
    return fallback;
}

platform::Color Shade(platform::Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

MaterialRef MakeMaterial(std::string name, platform::Color c) {
    return std::make_shared<Material>(Material{std::move(name), c});
}

std::optional<ItemTypesEnum> ReadType(const Json& v, const std::string& path, levels::io::JsonFields& f) {
    if (v.is_string())
        if (auto t = ParseItemTypeName(v.get_ref<const std::string&>())) return t;
    f.Error(path, "expected an item type name");
    return std::nullopt;
}

std::optional<Json> Read(const char* file, std::vector<std::string>& errors) {
    std::string error;
    auto json = platform::Assets::ReadJson(file, &error);
    if (!json)
        errors.push_back(error);
    else if (!json->is_object()) {
        errors.push_back(std::string(file) + ": expected a JSON object");
        return std::nullopt;
    }
    return json;
}

void LoadItems(ResourceLibrary& lib) {
    auto empty = std::make_shared<ItemData>();
    lib.Items.push_back(empty);
    auto json = Read(ResourceLibrary::ItemsFile, lib.Errors);
    if (!json) return;
    levels::io::JsonFields f(ResourceLibrary::ItemsFile, &lib.Errors);
    auto it = json->find("items");
    if (it == json->end() || !it->is_array()) return f.Error("items", "expected a list");
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& e = (*it)[i];
        const std::string path = "items[" + std::to_string(i) + "]";
        if (!e.is_object() || !e.contains("ItemType")) {
            f.Error(path, "expected an item record with an ItemType");
            continue;
        }
        auto type = ReadType(e["ItemType"], path + ".ItemType", f);
        if (!type) continue;
        const platform::Color main = ReadColor(e, "color", path, f, platform::Color::White());
        const platform::Color inside = ReadColor(e, "insideColor", path, f, Shade(main, 0.8f));
        const platform::Color outline = ReadColor(e, "outlineColor", path, f, Shade(main, 0.5f));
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
    auto json = Read(ResourceLibrary::SchemesFile, lib.Errors);
    if (!json) return;
    levels::io::JsonFields f(ResourceLibrary::SchemesFile, &lib.Errors);
    auto it = json->find("schemes");
    if (it == json->end() || !it->is_array()) return f.Error("schemes", "expected a list");
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& e = (*it)[i];
        const std::string path = "schemes[" + std::to_string(i) + "]";
        auto scheme = std::make_shared<ColorSchemeSO>();
        if (!e.is_object()) {
            f.Error(path, "expected a scheme record");
            continue;
        }
        f.String(e, path, "name", scheme->name);
        auto types = e.find("ItemTypes");
        if (scheme->name.empty() || types == e.end() || !types->is_array()) {
            f.Error(path, "a scheme needs a name and a list of ItemTypes");
            continue;
        }
        for (std::size_t k = 0; k < types->size(); ++k)
            if (auto t = ReadType((*types)[k], path + ".ItemTypes[" + std::to_string(k) + "]", f))
                scheme->ItemTypes.push_back(*t);
        lib.Schemes[scheme->name] = scheme;
    }
}

ZoningRef LoadZoning(ResourceLibrary& lib, const char* file) {
    auto json = Read(file, lib.Errors);
    if (!json) return nullptr;
    levels::io::JsonFields f(file, &lib.Errors);
    auto zoning = std::make_shared<ZoningDataSO>();
    zoning->name = file;
    f.Int(*json, "zoning", "ZoneChangeLevels", zoning->ZoneChangeLevels);
    auto it = json->find("Zonings");
    if (it == json->end() || !it->is_array()) {
        f.Error("Zonings", "expected a list");
        return zoning;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& e = (*it)[i];
        const std::string path = "Zonings[" + std::to_string(i) + "]";
        ZoningData zone;
        if (!e.is_object()) {
            f.Error(path, "expected a zone record");
            continue;
        }
        const auto tile = ReadColor(e, "tileColor", path, f, platform::Color::Gray());
        zone.Tile1 = MakeMaterial(path + ".Tile1", tile);
        zone.Tile2 = MakeMaterial(path + ".Tile2", Shade(tile, 0.9f));
        zone.WallBoardMat = MakeMaterial(path + ".WallBoard", ReadColor(e, "wallColor", path, f, Shade(tile, 0.6f)));
        if (auto schemes = e.find("ColorSchemes"); schemes != e.end() && schemes->is_array())
            for (std::size_t k = 0; k < schemes->size(); ++k) {
                const Json& s = (*schemes)[k];
                auto found = s.is_string() ? lib.FindScheme(s.get<std::string>()) : nullptr;
                if (found)
                    zone.ColorSchemes.push_back(found);
                else
                    f.Error(path + ".ColorSchemes[" + std::to_string(k) + "]", "unknown colour scheme");
            }
        zoning->Zonings.push_back(std::move(zone));
    }
    return zoning;
}

void LoadWalls(ResourceLibrary& lib) {
    auto json = Read(ResourceLibrary::WallsFile, lib.Errors);
    if (!json) return;
    levels::io::JsonFields f(ResourceLibrary::WallsFile, &lib.Errors);
    f.Float(*json, "walls", "offsetX", lib.Walls.Offset.x);
    f.Float(*json, "walls", "offsetY", lib.Walls.Offset.y);
    lib.Walls.WallColor = ReadColor(*json, "wallColor", "walls", f, lib.Walls.WallColor);
}

} // namespace

ColorSchemeRef ResourceLibrary::FindScheme(const std::string& name) const {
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
    for (const auto& e : lib->Errors)
        platform::Log::Error("[ResourceLibrary] " + e);
    return lib;
}

const ResourceLibrary& ResourceLibrary::Default() {
    if (!Slot()) Slot() = LoadFromAssets();
    return *Slot();
}

void ResourceLibrary::Reset() {
    Slot().reset();
}

} // namespace Dravelin::Common
