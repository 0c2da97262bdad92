// The designers' list of level redirects by level, with a pool of fallback levels, exported as the remote JSON list.
#pragma once

#include "levels/overrides/LevelOverrides.h"

#include <memory>
#include <string>
#include <vector>

namespace Kettlevane::Tessaloop::LevelOverrideSystem {

class LevelOverrideConfigSO {
public:
    struct AuthoringEntry {
        Data::LevelRef BrokenLevel;
        LevelOverrideTargetKind TargetKind = LevelOverrideTargetKind::Explicit;
        Data::LevelRef TargetLevel;
    };

    std::vector<std::shared_ptr<AuthoringEntry>> _entries;
    std::shared_ptr<const LevelPoolSO> _fallbackPool;

    const std::vector<std::shared_ptr<AuthoringEntry>>& Entries() const { return _entries; }
    const std::shared_ptr<const LevelPoolSO>& FallbackPool() const { return _fallbackPool; }

    int GetEntryCount() const { return static_cast<int>(_entries.size()); }
    int GetFallbackPoolUsageCount() const;
    int GetPoolSlotForEntry(int entryIndex) const;
    Data::LevelRef GetResolvedPoolTarget(int entryIndex) const;
    void AddEntry(const Data::LevelRef& brokenLevel);
    std::vector<LevelOverrideEntry> BuildResolvedEntries() const;
    std::string ToJson() const;
    static std::vector<LevelOverrideEntry> FromJson(const std::string& json);
};

} // namespace Kettlevane::Tessaloop::LevelOverrideSystem
