// Scene assets: one engine scene by name and build index, grouped in a collection with the loading scene shown
// while switching. A scene marked dontUnload stays loaded (its roots deactivated) through a preservative switch.
#pragma once

#include "foundation/Essentials.h"
#include "platform/core/Scene.h"

#include <memory>
#include <string>
#include <vector>

namespace Kettlevane::Essentials {

struct ScenesCollection;

struct SceneSO {
    std::weak_ptr<ScenesCollection> collection;
    std::string sceneName;
    int buildIndex = -1;
    bool dontUnload = false;

    const std::string& SceneName() const { return sceneName; }
    int BuildIndex() const { return buildIndex; }
    bool DontUnload() const { return dontUnload; }

    // Designer actions: a single load, an asynchronous single load, a preservative switch started and forgotten.
    void LoadScene() const;
    void LoadSceneAsync() const;
    void LoadScenePreservative() const;
};

struct ScenesCollection {
    std::vector<std::shared_ptr<SceneSO>> scenes;
    std::shared_ptr<SceneSO> loadingScene;

    const std::vector<std::shared_ptr<SceneSO>>& Scenes() const { return scenes; }
    const std::shared_ptr<SceneSO>& LoadingScene() const { return loadingScene; }
};

// The announcement of a scene change: the scene active when it was made and the scene asked for.
struct SceneChangeArgs {
    platform::Scene FromScene;
    std::string ToSceneName;
};

} // namespace Kettlevane::Essentials
