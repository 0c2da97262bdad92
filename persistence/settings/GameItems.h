// Legacy booster stocks of older versions, read only by the inventory migration.
#pragma once

#include "foundation/kinds/PowerUpTypeEnum.h"
#include "persistence/settings/SaveDataBase.h"

#include <cstdint>
#include <optional>
#include <string>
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
    // Negative legacy stocks are brought up to 0.
    void ClampToRange(std::vector<std::string>& clamped) {
        if (!PowerUps) return;
        for (std::size_t i = 0; i < PowerUps->size(); ++i) {
            std::int32_t& amount = (*PowerUps)[i].Amount;
            if (amount >= 0) continue;
            clamped.push_back("PowerUps[" + std::to_string(i) + "].Amount " + std::to_string(amount) + " clamped to 0");
            amount = 0;
        }
    }
};

} // namespace persistence
