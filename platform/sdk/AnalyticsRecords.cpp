#include "platform/sdk/detail/AnalyticsRecords.h"

#include <cmath>

namespace platform::sdk {

namespace {
const char* CurrencyText(CurrencyUsed c) {
    static const char* names[] = {"free", "coins", "iap", "rv", "booster", "untracked"};
    auto index = static_cast<size_t>(c);
    return index < 6 ? names[index] : "untracked";
}
} // namespace

nlohmann::ordered_json ToJson(const GameStartedParameters& p) {
    nlohmann::ordered_json j;
    j["level"] = p.level;
    j["levelDefinitionID"] = p.levelDefinitionID;
    j["numberOfObjectives"] = p.numberOfObjectives ? nlohmann::ordered_json(*p.numberOfObjectives) : nullptr;
    j["seed"] = p.seed;
    j["eventContextProperties"] = ToJson(p.eventContextProperties);
    return j;
}

nlohmann::ordered_json ToJson(const GameFinishedParameters& p) {
    nlohmann::ordered_json j;
    j["level"] = p.level;
    j["levelDefinitionID"] = p.levelDefinitionID;
    j["score"] = p.score;
    j["status"] = p.status;
    j["egpsUsed"] = p.egpsUsed;
    j["egpsRvUsed"] = p.egpsRvUsed;
    j["movesLeft"] = p.movesLeft;
    j["movesUsed"] = p.movesUsed;
    j["objectivesLeft"] = p.objectivesLeft;
    j["softCurrencyUsed"] = p.softCurrencyUsed;
    j["nbInGameBoostersUsed"] = p.nbInGameBoostersUsed;
    j["gameEndReason"] = p.gameEndReason;
    j["eventContextProperties"] = ToJson(p.eventContextProperties);
    return j;
}

nlohmann::ordered_json ToJson(const ItemTransactionParameters& p) {
    nlohmann::ordered_json j;
    j["itemName"] = p.itemName;
    j["itemType"] = static_cast<int>(p.itemType);
    j["units"] = p.units;
    j["direction"] = p.direction == TransactionDirection::Out ? "Out" : "In";
    j["placement"] = p.placement;
    j["currencyUsed"] = CurrencyText(p.currencyUsed);
    j["balance"] = p.balance;
    j["unitCost"] = std::isfinite(p.unitCost) ? nlohmann::ordered_json(p.unitCost) : nullptr;
    j["level"] = p.level;
    j["placementId"] = p.placementId;
    j["iapLocalCurrency"] = p.iapLocalCurrency;
    j["eventContextProperties"] = ToJson(p.eventContextProperties);
    return j;
}

} // namespace platform::sdk
