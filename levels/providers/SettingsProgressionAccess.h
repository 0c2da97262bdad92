// Progression kept as the JSON text "Progression" of the settings store, the way the save records store it.
// An unreadable text reads as a fresh record and is never overwritten by a save from here.
#pragma once

#include "levels/providers/IProgressionAccess.h"

namespace levels {

class SettingsProgressionAccess final : public IProgressionAccess {
public:
    static constexpr const char* Key = "Progression";
    ProgressionView Load() override;
    void Save(const ProgressionView& progression) override;
};

} // namespace levels
