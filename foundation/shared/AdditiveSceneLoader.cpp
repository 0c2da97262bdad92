/*
 * Loads scenes in one of two exclusive ways, chosen by UseSceneSwitch: Awake adds the listed
 * scenes that are not loaded yet, or Start schedules the switch to SingleScene.
 */
#include "foundation/shared/AdditiveSceneLoader.h"

#include "platform/core/SceneManager.h"
#include "platform/tween/Tweens.h"

namespace Kettlevane::Essentials {

namespace {
bool IsLoaded(const std::string& path) {
    for (const auto& scene : platform::SceneManager::GetLoadedScenes())
        if (scene.path() == path || scene.name() == path) return true;
    return false;
}
} // namespace

void AdditiveSceneLoader::Awake() {
    if (DisableAutomaticSwitch || UseSceneSwitch) return;
    for (const auto& path : ScenesToLoad)
        if (!IsLoaded(path)) platform::SceneManager::LoadScene(path, platform::LoadSceneMode::Additive);
}

void AdditiveSceneLoader::Start() {
    if (!UseSceneSwitch) return;
    // The callback holds its own copy of the scene name, so it needs nothing from this component
    // later.
    platform::Tweens::DelayedCall(
        Delay, [scene = SingleScene] { platform::SceneManager::LoadScene(scene, platform::LoadSceneMode::Single); });
}

} // namespace Kettlevane::Essentials
