// The resource data shipped under assets/resources: item visuals (an entry per colour 1 to 18 and per special kind),
// colour schemes, the normal and hard zonings and the wall placer's settings. Loaded once; bad entries are reported
// with the file and member and left out.
#pragma once

#include "levels/resources/ResourceTypes.h"
#include "platform/math/Vector2.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Dravelin::Common {

struct WallPieceSettings {
    platform::Vector2 Offset{};
    platform::Color WallColor = platform::Color::Gray();
    platform::Color BlockerColor = platform::Color::Clear();
};

class ResourceLibrary {
public:
    static constexpr const char* ItemsFile = "resources/items.json";
    static constexpr const char* SchemesFile = "resources/color_schemes.json";
    static constexpr const char* NormalZoningFile = "resources/zoning_normal.json";
    static constexpr const char* HardZoningFile = "resources/zoning_hard.json";
    static constexpr const char* WallsFile = "resources/walls.json";

    // Entry 0 is the non-colour "Empty" entry, then the files' entries in order.
    std::vector<ItemDataRef> Items;
    std::map<std::string, ColorSchemeRef> Schemes;
    ZoningRef NormalZoning;
    ZoningRef HardZoning;
    WallPieceSettings Walls;
    std::vector<std::string> Errors;

    ColorSchemeRef FindScheme(const std::string& name) const;

    // The shipped data, read on first use from the asset database.
    static const ResourceLibrary& Default();
    static std::shared_ptr<ResourceLibrary> LoadFromAssets();
    static void Reset();
};

} // namespace Dravelin::Common
