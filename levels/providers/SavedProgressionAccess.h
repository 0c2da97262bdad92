// Progression read and written through the saved `Progression` record, so the level layer and the rest of the game
// share one cached record (an unreadable stored text is kept aside by the record itself).
#pragma once

#include "levels/providers/IProgressionAccess.h"

namespace levels {

class SavedProgressionAccess final : public IProgressionAccess {
public:
    ProgressionView Load() override;
    void Save(const ProgressionView& progression) override;
};

} // namespace levels
