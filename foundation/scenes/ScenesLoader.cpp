/*
 * Announces a scene change through OnSceneToBeChanged and then carries it out, either as a plain
 * engine load or as the longer switch in LoadScenePreservative. That switch chains the coroutines
 * above it: load the loading scene and make it active, begin unloading, load the target and make
 * it active, raise OnSceneChangedPreservative. Unloading looks each scene up by name in the
 * collection, whose dontUnload flag decides between a real unload and only deactivating the roots.
 */
#include "foundation/scenes/ScenesLoader.h"

#include "foundation/logging/DelegateExtentions.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SceneObject.h"
#include "platform/tasks/Combinators.h"
#include "platform/tasks/Waits.h"

#include <algorithm>
#include <cctype>

namespace Kettlevane::Essentials {

platform::Event<SceneChangeArgs> ScenesLoader::OnSceneToBeChanged;
platform::Event<platform::Scene> ScenesLoader::OnSceneChangedPreservative;

namespace {

// The size test must come first because std::equal reads as many characters from b as a holds:
// "Menu" against "Menu2" already fails on 4 != 5. The casts are needed since std::tolower is
// undefined for negative char values.
bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Null means no collection or no matching name, and UnloadScene then unloads the scene for real.
// Null entries are skipped and the first match wins.
std::shared_ptr<SceneSO> AssetOf(const platform::Scene& scene, const ScenesCollection* collection) {
    if (!collection) return nullptr;
    const std::string name = scene.name();
    for (const auto& asset : collection->scenes)
        if (asset && EqualsIgnoreCase(asset->sceneName, name)) return asset;
    return nullptr;
}

// A plain function, not a coroutine: the predicate's copy of the operation is made outside any coroutine frame.
platform::Task<void> AwaitOperation(const std::shared_ptr<platform::AsyncOperation>& operation) {
    return platform::WaitUntil([operation] { return operation->isDone; });
}

} // namespace

void ScenesLoader::LoadScene(const std::string& toSceneName, platform::LoadSceneMode mode) {
    InvokeSceneToBeChangedEvent(toSceneName);
    platform::SceneManager::LoadScene(toSceneName, mode);
}

void ScenesLoader::LoadSceneAsync(const std::string& toSceneName) {
    InvokeSceneToBeChangedEvent(toSceneName);
    platform::SceneManager::LoadSceneAsync(toSceneName, platform::LoadSceneMode::Single);
}

void ScenesLoader::InvokeSceneToBeChangedEvent(const std::string& toSceneName) {
    // The active scene is read at this moment, so callers raise the event before they start the
    // load; afterwards it could already be the new scene.
    DelegateExtentions::InvokeSafe(OnSceneToBeChanged,
                                   SceneChangeArgs{platform::SceneManager::GetActiveScene(), toSceneName});
}

platform::Task<platform::Scene> ScenesLoader::LoadSceneAsyncInternal(std::string toSceneName,
                                                                     platform::LoadSceneMode mode) {
    platform::Scene existing = platform::SceneManager::GetSceneByName(toSceneName);
    if (existing.IsValid() && existing.isLoaded()) co_return existing;
    auto operation = platform::SceneManager::LoadSceneAsync(toSceneName, mode);
    if (!operation) throw platform::InvalidOperationException("Scene '" + toSceneName + "' cannot be loaded");
    co_await AwaitOperation(operation);
    // Looked up again because the handle taken before the load did not refer to a loaded scene.
    co_return platform::SceneManager::GetSceneByName(toSceneName);
}

platform::Task<void> ScenesLoader::SetActiveScene(platform::Scene scene) {
    platform::SceneManager::SetActiveScene(scene);
    // A dontUnload scene stays loaded with its roots off, and LoadSceneAsyncInternal hands it back
    // as it is, so the roots have to be switched on here.
    SceneActivation(scene, true);
    co_await platform::NextFrame();
}

platform::Task<void> ScenesLoader::UnloadScene(platform::Scene scene,
                                               std::shared_ptr<const ScenesCollection> collection) {
    auto asset = AssetOf(scene, collection.get());
    if (scene.IsValid() && scene.isLoaded() && (!asset || !asset->dontUnload)) {
        auto operation = platform::SceneManager::UnloadSceneAsync(scene);
        if (!operation) co_return;
        // The roots go inactive without waiting for the unload to complete. When the engine gives
        // no operation, the return above leaves them as they were.
        SceneActivation(scene, false);
        co_await AwaitOperation(operation);
    } else {
        SceneActivation(scene, false);
    }
}

platform::Task<void> ScenesLoader::UnloadAllScenes(std::shared_ptr<const ScenesCollection> collection) {
    std::vector<platform::Task<void>> unloads;
    for (const platform::Scene& scene : platform::SceneManager::GetLoadedScenes()) // a snapshot
        unloads.push_back(UnloadScene(scene, collection));
    if (!unloads.empty()) co_await platform::WhenAll(std::move(unloads));
}

void ScenesLoader::SceneActivation(platform::Scene scene, bool active) {
    for (platform::SceneObject* root : scene.GetRootGameObjects())
        root->SetActive(active);
}

platform::Task<void> ScenesLoader::LoadScenePreservative(std::string toSceneName,
                                                         std::shared_ptr<const ScenesCollection> collection) {
    if (!collection || !collection->loadingScene)
        throw platform::ArgumentNullException("The preservative switch needs a collection with a loading scene");
    InvokeSceneToBeChangedEvent(toSceneName);
    co_await platform::NextFrame();
    auto loading =
        co_await LoadSceneAsyncInternal(collection->loadingScene->sceneName, platform::LoadSceneMode::Additive);
    co_await SetActiveScene(loading);
    // Not awaited, so the target's load does not wait for the unloads to end.
    UnloadAllScenes(collection).Forget();
    auto target = co_await LoadSceneAsyncInternal(toSceneName, platform::LoadSceneMode::Additive);
    co_await SetActiveScene(target);
    // Raised only after SetActiveScene has finished, so handlers find the target active, its roots
    // on and one frame passed.
    DelegateExtentions::InvokeSafe(OnSceneChangedPreservative, target);
    UnloadScene(loading, collection).Forget();
}

} // namespace Kettlevane::Essentials
