/*
 * Forwards a scene asset's load requests to ScenesLoader by scene name; buildIndex plays no part.
 */
#include "foundation/scenes/SceneSO.h"

#include "foundation/scenes/ScenesLoader.h"

namespace Kettlevane::Essentials {

void SceneSO::LoadScene() const {
    ScenesLoader::LoadScene(sceneName, platform::LoadSceneMode::Single);
}

void SceneSO::LoadSceneAsync() const {
    ScenesLoader::LoadSceneAsync(sceneName);
}

void SceneSO::LoadScenePreservative() const {
    // lock() yields null once the collection has expired.
    ScenesLoader::LoadScenePreservative(sceneName, collection.lock()).Forget();
}

} // namespace Kettlevane::Essentials
