// The boosters as analytics and the inventory name them: display order, analytics name and inventory key.
#pragma once

#include "foundation/kinds/PowerUpTypeEnum.h"

#include <optional>
#include <string>
#include <vector>

namespace Dravelin::Common {

struct BoosterMapEntry {
    int Order = 0;
    std::string Name;
    std::string Key;
};

class BoostersMapping {
public:
    // The booster's entry; an empty entry for a booster the table lacks.
    static BoosterMapEntry GetBoosterMap(PowerUpTypeEnum type);
    // The booster's inventory key ("booster_1" ...), or none for a booster the table lacks.
    static std::optional<std::string> GetBoosterKey(PowerUpTypeEnum type);
    // Analytics names ordered by Order (not by enumeration value); computed once.
    static const std::vector<std::string>& GetBoosterNames();
    // "[" + names joined with "," + "]"; computed once.
    static const std::string& GetBoosterNamesJoined();
};

} // namespace Dravelin::Common
