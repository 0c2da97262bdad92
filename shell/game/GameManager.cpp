/*
 * Turns the gameplay messages on the message bus into changes of state and scene. Awake binds the
 * handlers and OnDestroy unbinds them, with bound_ pairing the two. Start and Revive put the state
 * to Playing, Failed and Completed put it back to Menu, and Continue and Restart reload the active
 * scene. A reload brings a new manager whose state begins at Menu again, so what must outlast the
 * scene, such as the last activity time, goes through Progression.
 */
#include "shell/game/GameManager.h"

#include "foundation/messaging/MessageBusStatic.h"
#include "foundation/shared/GameUtils.h"
#include "persistence/inventory/InventoryServiceExtensions.h"
#include "persistence/settings/Progression.h"
#include "platform/core/Application.h"
#include "platform/core/Find.h"
#include "platform/core/SceneManager.h"
#include "platform/haptics/IHaptics.h"
#include "platform/runtime/StandardSystems.h"
#include "platform/time/Time.h"

namespace shell {

using Kettlevane::Essentials::GameUtils;
using Kettlevane::Essentials::MessageBusStatic;
namespace ge = Kettlevane::Essentials::GameEvents;

GameManager* GameManager::Find() {
    return platform::FindObjectOfType<GameManager>();
}

void GameManager::Awake() {
    platform::Application::SetTargetFrameRate(TargetFrameRate);
    platform::Time::SetTimeScale(1);
    auto& bus = MessageBusStatic::Bus();
    bus.Bind<ge::Continue>(this, &GameManager::OnContinue);
    bus.Bind<ge::Restart>(this, &GameManager::OnRestart);
    bus.Bind<ge::Start>(this, &GameManager::OnStart);
    bus.Bind<ge::Failed>(this, &GameManager::OnFailed);
    bus.Bind<ge::Completed>(this, &GameManager::OnCompleted);
    bus.Bind<ge::Revive>(this, &GameManager::OnRevive);
    bound_ = true;
    LevelStartTime = GameUtils::CurrentTimeInSeconds();
    persistence::InventoryServiceExtensions::TryRegenerateLife("regen", true);
}

void GameManager::OnDestroy() {
    // Without an Awake there is nothing to unbind, and the stored activity time is left as it was.
    // Clearing the flag first makes a second call do nothing.
    if (!bound_) return;
    bound_ = false;
    auto& bus = MessageBusStatic::Bus();
    bus.UnBind<ge::Continue>(this, &GameManager::OnContinue);
    bus.UnBind<ge::Restart>(this, &GameManager::OnRestart);
    bus.UnBind<ge::Start>(this, &GameManager::OnStart);
    bus.UnBind<ge::Failed>(this, &GameManager::OnFailed);
    bus.UnBind<ge::Completed>(this, &GameManager::OnCompleted);
    bus.UnBind<ge::Revive>(this, &GameManager::OnRevive);
    // Loads, changes one field and saves the same object, so the other progress fields go back as
    // they were loaded.
    auto progression = persistence::Progression::Load();
    progression->LastActivity = GameUtils::CurrentTimeInSeconds();
    persistence::Progression::Save(progression);
}

void GameManager::AndroidVibrate() {
    if (auto haptics = platform::runtime::GetHaptics()) haptics->Vibrate();
}

void GameManager::ReloadActiveScene() {
    platform::SceneManager::LoadScene(platform::SceneManager::GetActiveScene().name());
}

void GameManager::OnContinue(const ge::Continue&) {
    // The time scale is not touched here: the manager of the reloaded scene sets it to 1 in Awake.
    ReloadActiveScene();
}

void GameManager::OnRestart(const ge::Restart&) {
    platform::Time::SetTimeScale(1);
    ReloadActiveScene();
}

void GameManager::OnStart(const ge::Start&) {
    platform::Time::SetTimeScale(1);
    _state = GameStateEnum::Playing;
}

void GameManager::OnRevive(const ge::Revive&) {
    platform::Time::SetTimeScale(1);
    _state = GameStateEnum::Playing;
}

void GameManager::OnFailed(const ge::Failed&) {
    platform::Time::SetTimeScale(1);
    _state = GameStateEnum::Menu;
}

void GameManager::OnCompleted(const ge::Completed&) {
    platform::Time::SetTimeScale(1);
    if (WinConfettis) WinConfettis->SetActive(true);
    _state = GameStateEnum::Menu;
}

} // namespace shell
