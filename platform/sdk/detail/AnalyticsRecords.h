// The records the game fills for the SDK's level and item analytics. Members the game does not set keep these
// defaults.
#pragma once

#include "platform/sdk/EventContext.h"

#include <optional>
#include <string>

namespace platform::sdk {

enum class AnalyticsProvider { TolmicAnalytics = 0 };

// The recorder files this under levelDefinitionID, not level, so a lookup by entry name has to use
// that id.
struct GameStartedParameters {
    std::string level;
    std::string levelDefinitionID;
    // Empty means the count was not given, which stays distinct from a level with 0 objectives.
    std::optional<int> numberOfObjectives;
    std::string seed;
    ContextMap eventContextProperties;
};

struct GameFinishedParameters {
    std::string level;
    std::string levelDefinitionID;
    int score = 0;
    bool status = false;
    int egpsUsed = 0;
    int egpsRvUsed = 0;
    int movesLeft = 0;
    int movesUsed = 0;
    int objectivesLeft = 0;
    int softCurrencyUsed = 0;
    int nbInGameBoostersUsed = 0;
    std::string gameEndReason;
    ContextMap eventContextProperties;
};

enum class ItemType { SoftCurrency = 0, HardCurrency = 1, Consumable = 2, NonConsumable = 3 };
enum class TransactionDirection { In = 0, Out = 1 };
// The default in ItemTransactionParameters is untracked (5), not the zero value, so a zeroed value
// would read as free.
enum class CurrencyUsed { free = 0, coins = 1, iap = 2, rv = 3, booster = 4, untracked = 5 };

struct ItemTransactionParameters {
    std::string itemName;
    ItemType itemType = ItemType::Consumable;
    int units = 0;
    // An outgoing transaction must set Out explicitly; a record left alone counts as In.
    TransactionDirection direction = TransactionDirection::In;
    std::string placement;
    CurrencyUsed currencyUsed = CurrencyUsed::untracked;
    int balance = 0;
    double unitCost = 0.0;
    std::string level;
    std::string placementId;
    std::string iapLocalCurrency;
    ContextMap eventContextProperties;
};

// The overload is picked by record type, and ordered_json keeps keys in insertion order, so the
// order they are added in shows in the written line.
nlohmann::ordered_json ToJson(const GameStartedParameters& p);
nlohmann::ordered_json ToJson(const GameFinishedParameters& p);
nlohmann::ordered_json ToJson(const ItemTransactionParameters& p);

} // namespace platform::sdk
