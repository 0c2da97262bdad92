// The part of the saved progression the level layer reads and writes: the current level, the seed base, the
// tutorial mark and the last activity time.
#pragma once

#include <cstdint>
#include <memory>

namespace levels {

struct ProgressionView {
    std::int32_t CurrentLevelInList = 0;
    std::int32_t CurrentLevel = 0;
    bool TutorialDone = false;
    std::uint32_t LastActivity = 0;
};

class IProgressionAccess {
public:
    virtual ~IProgressionAccess() = default;
    virtual ProgressionView Load() = 0;
    // Writes these fields and keeps every other field of the stored record as it was.
    virtual void Save(const ProgressionView& progression) = 0;
};

// The process-wide access; by default the "Progression" record of the settings store.
class Progressions {
public:
    static IProgressionAccess& Get();
    static void Set(std::shared_ptr<IProgressionAccess> access);
    static void Reset();
};

} // namespace levels
