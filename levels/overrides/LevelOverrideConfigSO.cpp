#include "levels/overrides/LevelOverrideConfigSO.h"

#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace Kettlevane::Tessaloop::LevelOverrideSystem {

int LevelOverrideConfigSO::GetFallbackPoolUsageCount() const {
    int n = 0;
    for (const auto& e : _entries)
        if (e && e->TargetKind == LevelOverrideTargetKind::FallbackPool) ++n;
    return n;
}

int LevelOverrideConfigSO::GetPoolSlotForEntry(int index) const {
    if (index < 0 || index >= GetEntryCount()) return -1;
    const auto& entry = _entries[static_cast<std::size_t>(index)];
    if (!entry || entry->TargetKind != LevelOverrideTargetKind::FallbackPool) return -1;
    int slot = 0;
    for (int i = 0; i < index; ++i) {
        const auto& e = _entries[static_cast<std::size_t>(i)];
        if (e && e->TargetKind == LevelOverrideTargetKind::FallbackPool) ++slot;
    }
    return slot;
}

Data::LevelRef LevelOverrideConfigSO::GetResolvedPoolTarget(int index) const {
    const int slot = GetPoolSlotForEntry(index);
    if (slot < 0 || !_fallbackPool || slot >= static_cast<int>(_fallbackPool->Levels().size())) return nullptr;
    return _fallbackPool->Levels()[static_cast<std::size_t>(slot)];
}

void LevelOverrideConfigSO::AddEntry(const Data::LevelRef& broken) {
    if (!broken) return;
    for (const auto& e : _entries)
        if (e && e->BrokenLevel == broken) return;
    _entries.push_back(
        std::make_shared<AuthoringEntry>(AuthoringEntry{broken, LevelOverrideTargetKind::Explicit, nullptr}));
}

std::vector<LevelOverrideEntry> LevelOverrideConfigSO::BuildResolvedEntries() const {
    std::vector<LevelOverrideEntry> out;
    std::size_t k = 0;
    for (const auto& e : _entries) {
        if (!e || !e->BrokenLevel) continue;
        Data::LevelRef target;
        if (e->TargetKind == LevelOverrideTargetKind::FallbackPool) {
            if (_fallbackPool && k < _fallbackPool->Levels().size()) target = _fallbackPool->Levels()[k];
            ++k;
        } else {
            target = e->TargetLevel;
        }
        if (target) out.push_back({e->BrokenLevel->name, e->TargetKind, target->name});
    }
    return out;
}

std::string LevelOverrideConfigSO::ToJson() const {
    platform::json::Json list = platform::json::Json::array();
    for (const auto& e : BuildResolvedEntries())
        list.push_back({{"BrokenLevelPath", e.BrokenLevelPath},
                        {"TargetKind", static_cast<int>(e.TargetKind)},
                        {"TargetPath", e.TargetPath}});
    return platform::json::WriteCompact(list);
}

std::vector<LevelOverrideEntry> LevelOverrideConfigSO::FromJson(const std::string& json) {
    if (json.empty()) return {};
    platform::json::ReadReport report;
    auto list = LevelOverrideResolver::ParseList(json, report);
    if (!list) {
        platform::Log::Warning("[LevelOverrideConfigSO] Failed to parse JSON: " + report.Summary());
        return {};
    }
    std::vector<LevelOverrideEntry> out;
    for (auto& e : *list)
        if (!e.BrokenLevelPath.empty()) out.push_back(std::move(e));
    return out;
}

} // namespace Kettlevane::Tessaloop::LevelOverrideSystem
