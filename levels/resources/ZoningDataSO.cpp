/*
 * Finds a level's zone and draws one of its colour schemes, preferring exact matches to larger
 * ones. The draw is seeded with the level, so it repeats, and the generator's state is put back
 * afterwards.
 */
#include "levels/resources/ResourceTypes.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"

namespace Dravelin::Common {

const ZoningData* ZoningDataSO::GetZoningData(int level) const {
    if (Zonings.empty()) return nullptr;
    if (ZoneChangeLevels == 0) {
        platform::Log::Error("ZoneChangeLevels set to 0, division error!");
        return &Zonings[0];
    }
    // Negative levels (a redirect outside the track reports -1) and negative zone lengths stay in range.
    const long long count = static_cast<long long>(Zonings.size());
    // Division and remainder keep the sign, hence the correction below: with 3 zones of 10 levels,
    // level 25 gives zone 2, and level -15 gives -1, then 2.
    long long zone = static_cast<long long>(level) / ZoneChangeLevels;
    zone %= count;
    if (zone < 0) zone += count;
    return &Zonings[static_cast<std::size_t>(zone)];
}

ColorSchemeRef ZoningDataSO::GetRandomColorScheme(int colorCount, int level) const {
    const ZoningData* zone = GetZoningData(level);
    if (!zone) return nullptr;
    std::vector<ColorSchemeRef> exact, larger;
    for (const auto& s : zone->ColorSchemes) {
        if (!s) continue;
        const auto n = static_cast<long long>(s->ItemTypes.size());
        if (n == colorCount)
            exact.push_back(s);
        else if (n > colorCount)
            larger.push_back(s);
    }
    const auto& candidates = exact.empty() ? larger : exact;
    // Schemes with too few types are never candidates, so the result is null when nothing is large
    // enough.
    if (candidates.empty()) return nullptr;
    const auto saved = platform::Random::state();
    platform::Random::InitState(level);
    const int index = platform::Random::Range(0, static_cast<int>(candidates.size()));
    platform::Random::SetState(saved);
    return candidates[static_cast<std::size_t>(index)];
}

} // namespace Dravelin::Common
