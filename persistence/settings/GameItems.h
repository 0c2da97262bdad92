// Legacy booster stocks of older versions, read only by the inventory migration.
#pragma once

#include "foundation/kinds/PowerUpTypeEnum.h"
#include "persistence/settings/SaveDataBase.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace persistence {

struct PowerUps {
    Dravelin::Common::PowerUpTypeEnum PowerUpType = Dravelin::Common::PowerUpTypeEnum::Shuffle;
    std::int32_t Amount = 0;

    template <class V> void Fields(V& v) {
        v("PowerUpType", PowerUpType);
        v("Amount", Amount);
    }
};

class GameItems : public SaveDataBase<GameItems> {
public:
    // Absent in a fresh record (written as null).
    std::optional<std::vector<persistence::PowerUps>> PowerUps;

    template <class V> void Fields(V& v) { v("PowerUps", PowerUps); }
};

} // namespace persistence
