/*
 * Settles a level that is left midway and then loads the menu. QuitToMainMenu restores the time
 * scale, books the loss only in the Playing state, and leaves the scene load to the end, because
 * the booking reads its counts from the running level's handler.
 */
#include "shell/menu/GameplayQuitHandler.h"

#include "foundation/messaging/GameEvents.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/level/LevelHandler.h"
#include "persistence/inventory/InventoryServiceExtensions.h"
#include "persistence/settings/Progression.h"
#include "platform/core/SceneManager.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/time/Time.h"
#include "shell/ads/TolmicAds.h"
#include "shell/game/GameManager.h"

namespace shell {

using Kettlevane::Essentials::MessageBusStatic;
using persistence::InventoryServiceExtensions;
namespace ge = Kettlevane::Essentials::GameEvents;

// Without a game manager the answer is false, so such a quit costs no life.
bool GameplayQuitHandler::IsQuitDuringActiveGameplay() {
    const GameManager* gm = GameManager::Find();
    return gm && gm->GetState() == GameStateEnum::Playing;
}

void GameplayQuitHandler::QuitToMainMenu() {
    platform::Time::SetTimeScale(1);
    if (IsQuitDuringActiveGameplay()) ApplyQuitDuringPlayAsLevelFail();
    LoadMainMenu();
}

void GameplayQuitHandler::TryDecreaseLifeForQuitDuringPlay() {
    // A count of 0 stays 0, and infinite lives are not spent.
    if (InventoryServiceExtensions::GetLifeAmount() > 0 && !InventoryServiceExtensions::HasInfiniteLives())
        InventoryServiceExtensions::DecreaseLife(LifePlacement, true);
}

void GameplayQuitHandler::ApplyQuitDuringPlayAsLevelFail() {
    MessageBusStatic::Bus().Send(ge::FailConfirmed{});
    auto progression = persistence::Progression::Load();
    ge::FailedAnalytics analytics;
    analytics.Level = progression->CurrentLevel;
    // Without a level handler the counts keep their defaults and the report is still sent.
    if (gameplay::LevelHandler* level = gameplay::LevelHandler::Instance()) {
        analytics.MoveUsed = level->MovesUsed;
        analytics.RevivesUsed = level->RevivesUsed;
    }
    analytics.GameEndReason = Kettlevane::Essentials::GameEndReason::quit;
    MessageBusStatic::Bus().Send(analytics);
    TryDecreaseLifeForQuitDuringPlay();
    progression->LevelStarted = 0;
    progression->PreviousLevelStatus = false;
    persistence::Progression::Save(progression);
}

void GameplayQuitHandler::LoadMainMenu() {
    const std::string scene = _mainMenuScene;
    TolmicAds* ads = TolmicAds::Instance();
    if (!ads || platform::sdk::TolmicBrask::IsPremium()) {
        platform::SceneManager::LoadScene(scene);
        return;
    }
    // The callback carries its own copy of the scene name, so it does not need this handler once
    // the ad is over.
    ads->ShowInterstitial(InterstitialPointEnum::Fail, [scene] { platform::SceneManager::LoadScene(scene); });
}

} // namespace shell
