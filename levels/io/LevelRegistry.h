// Every level, track and fallback pool the game knows, loaded from the asset database and looked up by exact name.
// Layout under "levels/": level files "levels/<name>.json"; tracks "levels/tracks/<name>.json" listing buckets of
// level names; pools "levels/pools/<name>.json"; "levels/installer.json" names the tracks in order and the pool.
// A level with errors is left out and reported; a track naming a missing level reports it and skips it.
#pragma once

#include "levels/data/LevelFunnelSO.h"
#include "levels/overrides/LevelOverrides.h"
#include "platform/json/Json.h"
#include "platform/json/Record.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace levels::io {

namespace Data = Tessaloop::LevelEditor::Data;

class LevelRegistry {
public:
    static constexpr const char* Folder = "levels";

    std::map<std::string, Data::LevelRef> Levels;
    // Installer order.
    std::vector<Data::FunnelRef> LevelFunnels;
    std::shared_ptr<const Kettlevane::Tessaloop::LevelOverrideSystem::LevelPoolSO> FallbackPool;
    std::vector<std::string> Errors;

    Data::LevelRef FindLevel(const std::string& name) const;
    Data::FunnelRef FindFunnel(const std::string& name) const;

    static std::shared_ptr<LevelRegistry> LoadFromAssets();
    // A track from its JSON document, resolving level names in `levels`; nothing when the document is not a track.
    // Each line of the report names the file.
    static Data::FunnelRef ReadTrack(const platform::json::Json& document, const std::string& name,
                                     const std::string& file, const std::map<std::string, Data::LevelRef>& levels,
                                     platform::json::ReadReport& report);
};

} // namespace levels::io
