// One-line texts of reward receipts, for debugging; nothing connects it to the grant events.
#pragma once

#include "persistence/rewards/RewardTypes.h"

#include <string>

namespace persistence {

class RewardLogger {
public:
    // The inventory change's description and the reason, or the id, the granted value and the domain receipt.
    static std::string Describe(const RewardReceipt& receipt);
};

} // namespace persistence
