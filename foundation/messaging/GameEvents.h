// The level's events as they travel on the message bus: small value records, copied to each handler.
// Records without fields are pure signals.
#pragma once

#include "foundation/Essentials.h"
#include "foundation/kinds/ItemTypesEnum.h"
#include "foundation/kinds/PowerUpTypeEnum.h"
#include "foundation/messaging/GameEndReason.h"
#include "foundation/messaging/SceneRefs.h"

#include <cstdint>
#include <string>

namespace Kettlevane::Essentials::GameEvents {

using Dravelin::Common::ItemTypesEnum;
using Dravelin::Common::PowerUpTypeEnum;

struct Start {
    std::int32_t Level = 0;
};

struct StartAnalytics {
    std::int32_t Level = 0;
    std::int32_t NumberOfObjectives = 0;
    bool HardLevel = false;
    bool VeryHardLevel = false;
    std::int32_t NumOfColours = 0;
    std::int32_t SeedNum = 0;
};

struct Failed {
    std::int32_t Level = 0;
    std::int32_t MoveUsed = 0;
    std::int32_t RevivesUsed = 0;
};

struct FailedAnalytics {
    std::int32_t Level = 0;
    std::int32_t MoveUsed = 0;
    std::int32_t RevivesUsed = 0;
    Kettlevane::Essentials::GameEndReason GameEndReason = Kettlevane::Essentials::GameEndReason::unknown;
};

struct FailConfirmed {};

struct Completed {
    std::int32_t Level = 0;
    std::int32_t Score = 0;
    std::int32_t MoveLeft = 0;
    std::int32_t MoveUsed = 0;
    std::int32_t RevivesUsed = 0;
};

struct CompletedAnalytics {
    std::int32_t Level = 0;
    std::int32_t Score = 0;
    std::int32_t MoveLeft = 0;
    std::int32_t MoveUsed = 0;
    std::int32_t RevivesUsed = 0;
    std::int32_t LevelReward = 0;
};

struct Restart {
    std::int32_t Level = 0;
};

struct Continue {};

struct LevelLoaded {
    bool HardLevel = false;
    bool VeryHardLevel = false;
};

struct LevelInitialized {};

struct BoxActivated {
    gameplay::BoxComponent* Box = nullptr;
    bool FromTunnel = false;
    bool LastInTunnel = false;
};

struct BoxOpened {
    gameplay::BoxComponent* Box = nullptr;
    bool FromTunnel = false;
    bool LastInTunnel = false;
    platform::SceneObject* Empty = nullptr;
};

struct CustomerCompleted {
    gameplay::CustomerComponent* Customer = nullptr;
    ItemTypesEnum ItemType = ItemTypesEnum::Empty;
    bool WasInFirstPosition = false;
};

struct Revive {};

struct PowerUpActivated {
    PowerUpTypeEnum PowerUpType = PowerUpTypeEnum::Shuffle;
};

struct PowerUpUsed {
    PowerUpTypeEnum PowerUpType = PowerUpTypeEnum::Shuffle;
};

struct PowerUpPurchased {
    PowerUpTypeEnum PowerUpType = PowerUpTypeEnum::Shuffle;
    std::int32_t Cost = 0;
};

struct OutOfLives {};

struct OutOfCoins {};

struct ShopToggled {
    bool IsOpen = false;
    bool IsInGame = false;
};

// Where the shop was opened.
enum class OpenLocationEnum : std::int32_t {
    in_game = 0,
    menu = 1,
};

// Where a life was bought.
enum class EventPositionEnum : std::int32_t {
    level_end = 0,
    level_start = 1,
    menu = 2,
};

// The value's own name ("level_end"); "" for a value outside the enumeration.
std::string ToString(OpenLocationEnum value);
std::string ToString(EventPositionEnum value);
// The purchase placement of a life bought at `position`: "extra_life_" + its name.
std::string ExtraLifePlacement(EventPositionEnum position);

} // namespace Kettlevane::Essentials::GameEvents
