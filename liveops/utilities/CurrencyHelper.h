// Currency symbols of ISO currency codes (exact codes; others come back as they are).
#pragma once

#include <string>

namespace liveops {

class CurrencyHelper {
public:
    static std::string GetCurrencyCharacter(const std::string& isoCurrencyCode);
};

} // namespace liveops
