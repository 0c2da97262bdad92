/*
 * Reads the stored seed index and save time tolerantly: bad values become a clamped index or
 * nothing.
 */
#include "levels/data/LevelDataSO.h"

#include <algorithm>

namespace Tessaloop::LevelEditor::Data {

std::int32_t LevelDataSO::ActiveSeedIndex() const {
    // An empty list counts as one seed, or the unsigned size minus 1 would wrap; with three seeds,
    // index 7 gives 2.
    const auto last = static_cast<std::int32_t>(std::max<std::size_t>(_seeds.size(), 1) - 1);
    return std::clamp(_activeSeedIndex, 0, last);
}

std::optional<std::int32_t> LevelDataSO::ActiveSeed() const {
    if (_seeds.empty()) return std::nullopt;
    return _seeds[static_cast<std::size_t>(ActiveSeedIndex())];
}

std::optional<platform::DateTime> LevelDataSO::LastSavedUtc() const {
    if (!_lastSavedUtc || _lastSavedUtc->empty()) return std::nullopt;
    platform::DateTime parsed;
    if (!platform::DateTime::TryParse(*_lastSavedUtc, parsed, platform::DateTimeStyles::RoundtripKind))
        return std::nullopt;
    return parsed.ToUniversalTime();
}

void LevelDataSO::SetLastSavedNow() {
    // The "o" text carries the UTC mark that RoundtripKind honours when LastSavedUtc parses it.
    _lastSavedUtc = platform::DateTime::UtcNow().ToString("o");
}

} // namespace Tessaloop::LevelEditor::Data
