// Scene loads that announce themselves first, and the preservative switch: through a loading scene, keeping the
// collection's dontUnload scenes loaded with their roots deactivated. Tasks run on the frame loop.
#pragma once

#include "foundation/scenes/SceneSO.h"
#include "platform/core/Event.h"
#include "platform/core/SceneManager.h"
#include "platform/tasks/Task.h"

#include <memory>
#include <string>

namespace Kettlevane::Essentials {

class ScenesLoader {
public:
    static platform::Event<SceneChangeArgs> OnSceneToBeChanged;
    static platform::Event<platform::Scene> OnSceneChangedPreservative;

    static void LoadScene(const std::string& toSceneName,
                          platform::LoadSceneMode mode = platform::LoadSceneMode::Single);
    static void LoadSceneAsync(const std::string& toSceneName);
    static platform::Task<void> LoadScenePreservative(std::string toSceneName,
                                                      std::shared_ptr<const ScenesCollection> collection);

    // Raises OnSceneToBeChanged with the active scene, handler by handler.
    static void InvokeSceneToBeChangedEvent(const std::string& toSceneName);
    // The scene of that name: at once when it is loaded, else after an asynchronous load. An unknown scene ends
    // the task with InvalidOperationException.
    static platform::Task<platform::Scene> LoadSceneAsyncInternal(std::string toSceneName,
                                                                  platform::LoadSceneMode mode);
    // Makes the scene active, activates its roots, then waits one frame.
    static platform::Task<void> SetActiveScene(platform::Scene scene);
    static platform::Task<void> UnloadAllScenes(std::shared_ptr<const ScenesCollection> collection);
    static platform::Task<void> UnloadScene(platform::Scene scene, std::shared_ptr<const ScenesCollection> collection);
    static void SceneActivation(platform::Scene scene, bool active);
};

} // namespace Kettlevane::Essentials
