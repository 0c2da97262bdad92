// Scenes by name: a registry of builders (their registration order is the build index), loading single or additive,
// unloading, the active scene and the notifications. Loads and unloads take effect at the end of the frame, as in the
// engine loop; the async forms report completion through their operation's isDone flag.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LoadSceneMode { Single = 0, Additive = 1 };

// Progress of a deferred scene load or unload.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0.0f;
    Event<AsyncOperation&> completed;
};

class SceneManager {
public:
    // Builds the scene's objects; they go into `scene`, which is active while the builder runs.
    using Builder = std::function<void(Scene scene)>;

    // Registers a builder under a name (a path works as well: "Scenes/Game"); the build index is the order of
    // registration. Registering a name again replaces the builder and keeps the index.
    static int Register(std::string name, Builder builder);
    static bool IsRegistered(std::string_view nameOrPath);
    static int sceneCountInBuildSettings();

    // Unknown names are reported in the log and ignored.
    static void LoadScene(std::string_view nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Null for an unknown name.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view nameOrPath,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Null (refused) when the scene is not loaded or is the only loaded scene.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    // Loads the active scene again (single).
    static void ReloadActiveScene();

    // An empty scene made at run time, loaded at once.
    static Scene CreateScene(std::string name);
    static Scene GetActiveScene();
    // False for a scene that is not loaded.
    static bool SetActiveScene(Scene scene);
    static int sceneCount();
    static Scene GetSceneAt(int index);
    static std::vector<Scene> GetLoadedScenes();
    static Scene GetSceneByName(std::string_view name);
    // The scene that holds objects passed to DontDestroyOnLoad.
    static Scene DontDestroyOnLoadScene();

    static Event<Scene, LoadSceneMode> sceneLoaded;
    static Event<Scene> sceneUnloaded;
    static Event<Scene, Scene> activeSceneChanged;

    // Engine side: performs the loads and unloads requested during the frame.
    static void ProcessPending();
    static bool HasPending();
    // Unloads everything and forgets the registry and the subscribers (tests, engine shutdown).
    static void Reset();
    static void ClearRegistry();
};

} // namespace platform
