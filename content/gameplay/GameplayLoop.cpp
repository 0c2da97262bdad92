/*
 * Plays the saved level in a loop: the registered scene callback builds the board and adds the
 * component, whose win and loss handlers start a countdown that Update runs down to a scene
 * reload. The progression record carries the level choice across reloads, so a win stores the next
 * index before the scene loads again.
 */
#include "content/gameplay/GameplayLoop.h"

#include "content/gameplay/GameplayScene.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "persistence/settings/Progression.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace content::gameplay {

using Kettlevane::Essentials::MessageBusStatic;
namespace ge = Kettlevane::Essentials::GameEvents;

int GameplayLoop::CurrentLevel() {
    return std::max(0, persistence::Progression::Load()->CurrentLevel);
}

void GameplayLoop::SetCurrentLevel(int index) {
    auto progression = persistence::Progression::Load();
    progression->CurrentLevel = index < 0 ? 0 : index;
    persistence::Progression::Save(progression);
}

void GameplayLoop::Register(std::vector<BoardLevel> track) {
    track_ = std::move(track);
    GameplayScene::RegisterTemplates();
    platform::SceneManager::Register(SceneName, [](platform::Scene) {
        platform::Time::SetTimeScale(1);
        if (track_.empty()) {
            GameplayScene::BuildFromProgression();
        } else {
            // The track repeats: saved index 7 on a track of 6 plays 7 % 6 = 1. CurrentLevel is at
            // least 0, so the remainder is a valid index.
            const int index = CurrentLevel() % static_cast<int>(track_.size());
            GameplayScene::Build(track_[static_cast<std::size_t>(index)]);
        }
        platform::SceneObject::Create("Gameplay Loop")->AddComponent<GameplayLoop>();
    });
}

void GameplayLoop::Awake() {
    auto& bus = MessageBusStatic::Bus();
    bus.Bind<ge::Completed>(this, &GameplayLoop::OnCompleted);
    bus.Bind<ge::Failed>(this, &GameplayLoop::OnFailed);
}

void GameplayLoop::OnDestroy() {
    auto& bus = MessageBusStatic::Bus();
    bus.UnBind<ge::Completed>(this, &GameplayLoop::OnCompleted);
    bus.UnBind<ge::Failed>(this, &GameplayLoop::OnFailed);
}

void GameplayLoop::OnCompleted(const ge::Completed&) {
    // A negative reloadIn_ means no reload is pending. Without this check, a second win message
    // during the countdown would skip a level.
    if (reloadIn_ >= 0) return;
    SetCurrentLevel(CurrentLevel() + 1);
    reloadIn_ = ReloadDelaySeconds;
}

void GameplayLoop::OnFailed(const ge::Failed&) {
    if (reloadIn_ < 0) reloadIn_ = ReloadDelaySeconds;
}

void GameplayLoop::Update() {
    if (reloadIn_ < 0) return;
    // Unscaled time keeps the countdown running even at time scale 0.
    reloadIn_ -= platform::Time::unscaledDeltaTime();
    if (reloadIn_ > 0) return;
    reloadIn_ = -1;
    platform::SceneManager::LoadScene(SceneName);
}

} // namespace content::gameplay
