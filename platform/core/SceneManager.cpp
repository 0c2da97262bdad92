/*
 * Queues scene loads and unloads as requests and carries them out in request order when
 * ProcessPending runs. A load request holds an index into the registry, and running it calls the
 * builder stored there while the new scene is active. Scene state lives in the World: unloading
 * turns off a scene's loaded flag without removing its entry here, so the queries filter entries
 * through IsUserScene. CreateScene and SetActiveScene bypass the queue and act at once.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/detail/World.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace platform {

// During a single load the order is sceneUnloaded for each old scene, then activeSceneChanged,
// then sceneLoaded. An exception from a handler goes to the log.
Event<Scene, LoadSceneMode> SceneManager::sceneLoaded;
Event<Scene> SceneManager::sceneUnloaded;
Event<Scene, Scene> SceneManager::activeSceneChanged;

namespace {
// An entry's position in the registry is its build index, so entries must not be reordered or
// removed one at a time.
struct Entry {
    std::string name;
    SceneManager::Builder builder;
};
// An unload uses scene and leaves buildIndex at -1; a load uses buildIndex and mode. The op is
// null when the caller gets nothing to wait on.
struct Request {
    bool unload = false;
    int buildIndex = -1;
    LoadSceneMode mode = LoadSceneMode::Single;
    Scene scene;
    std::shared_ptr<AsyncOperation> op;
};
// The list is built on first use, so a registration made during static initialisation of another
// source file finds it ready.
std::vector<Entry>& registry() {
    static std::vector<Entry> r;
    return r;
}
std::vector<Request>& pending() {
    static std::vector<Request> p;
    return p;
}

// Matches the whole name or the last path segment ("Game" finds "Scenes/Game").
int IndexOf(std::string_view nameOrPath) {
    auto& r = registry();
    for (std::size_t i = 0; i < r.size(); ++i)
        if (r[i].name == nameOrPath) return static_cast<int>(i);
    // Runs only after the whole registry has failed an exact match, so a full name beats an
    // earlier path with the same ending: with "Menu/Game" at 0 and "Game" at 1, "Game" gives 1.
    for (std::size_t i = 0; i < r.size(); ++i) {
        auto slash = r[i].name.rfind('/');
        if (slash != std::string::npos && std::string_view(r[i].name).substr(slash + 1) == nameOrPath)
            return static_cast<int>(i);
    }
    return -1;
}

std::string ShortName(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsUserScene(const SceneData& s) {
    auto& w = detail::World::Get();
    return s.loaded && !s.hidden && s.handle != w.dontDestroyScene;
}

// The new handle is stored before the event is raised, so handlers already see the new active
// scene. Setting the same scene again raises nothing.
void SetActive(int handle) {
    auto& w = detail::World::Get();
    if (w.activeScene == handle) return;
    Scene old(w.activeScene);
    w.activeScene = handle;
    SceneManager::activeSceneChanged.RaiseSafe([](std::exception_ptr e) { Log::Exception(e, "activeSceneChanged"); },
                                               old, Scene(handle));
}

// A single load replaces the active scene itself, so it asks for no interim active scene.
void UnloadNow(int handle, bool pickNextActive = true) {
    auto& w = detail::World::Get();
    SceneData* s = w.FindScene(handle);
    if (!s || !s->loaded) return;
    // Works on a copy of the roots and on handles, because tearing down one root can change the
    // scene's list or destroy another root; Peek then gives null and that one is skipped.
    auto roots = s->roots;
    std::vector<Handle<SceneObject>> handles;
    for (Transform* t : roots)
        handles.emplace_back(t->gameObject());
    for (auto& h : handles)
        if (SceneObject* o = h.Peek()) ObjectInternals::Teardown(o);
    // Looked up again because teardown can reach code that adds a scene, and the earlier pointer
    // might not survive that.
    s = w.FindScene(handle);
    s->loaded = false;
    ObjectInternals::NoteStructureChange();
    s->roots.clear();
    SceneManager::sceneUnloaded.RaiseSafe([](std::exception_ptr e) { Log::Exception(e, "sceneUnloaded"); },
                                          Scene(handle));
    // The scene's loaded flag is already off, so it cannot be picked again. The last remaining
    // user scene in the list wins: with 1, 2 and 4 loaded, unloading the active 2 activates 4.
    // With none left the active handle becomes 0.
    if (pickNextActive && w.activeScene == handle) {
        int next = 0;
        for (auto& other : w.scenes)
            if (IsUserScene(other)) next = other.handle;
        SetActive(next);
    }
}

void LoadNow(int index, LoadSceneMode mode) {
    auto& w = detail::World::Get();
    if (mode == LoadSceneMode::Single) {
        // Handles are gathered first because UnloadNow raises events whose handlers may change the
        // scene list. Hidden scenes and the DontDestroyOnLoad scene are not gathered, so they
        // outlive a single load.
        std::vector<int> loaded;
        for (auto& s : w.scenes)
            if (IsUserScene(s)) loaded.push_back(s.handle);
        for (int h : loaded)
            UnloadNow(h, false);
        w.ProcessDestruction();
    }
    // The local data stays usable throughout the load, while the stored copy may move if the
    // builder adds scenes.
    SceneData data;
    data.handle = w.nextSceneHandle++;
    data.path = registry()[static_cast<std::size_t>(index)].name;
    data.name = ShortName(data.path);
    data.buildIndex = index;
    w.scenes.push_back(data);
    int previous = w.activeScene;
    // Objects made by the builder go into the new scene.
    w.activeScene = data.handle;
    // Copied because the builder may register scenes, which can reallocate the registry or replace
    // this very entry while it runs.
    auto builder = registry()[static_cast<std::size_t>(index)].builder;
    try {
        if (builder) builder(Scene(data.handle));
    } catch (const std::exception& e) {
        Log::Exception(e, "Loading scene " + data.path);
    }
    if (mode == LoadSceneMode::Single) {
        // The old handle goes back first so that SetActive sees a change and raises the event with
        // the right pair. Going from scene 3 to scene 5, the handle reads 5 during the builder, 3
        // here, and then the event carries 3 and 5.
        w.activeScene = previous;
        SetActive(data.handle);
        Time::MarkLevelLoaded();
    } else {
        SceneData* prev = w.FindScene(previous);
        // An additive load keeps the earlier active scene if it is still loaded; otherwise the new
        // scene stays active. Neither case raises activeSceneChanged.
        w.activeScene = prev && prev->loaded ? previous : data.handle;
    }
    SceneManager::sceneLoaded.RaiseSafe([](std::exception_ptr e) { Log::Exception(e, "sceneLoaded"); },
                                        Scene(data.handle), mode);
}

// Both fields are set before the event so that handlers see a finished operation. It also runs
// when the unload found nothing to do or the builder's exception was logged, so isDone does not
// mean success.
void Complete(const std::shared_ptr<AsyncOperation>& op) {
    if (!op) return;
    op->isDone = true;
    op->progress = 1.0f;
    op->completed.RaiseSafe([](std::exception_ptr e) { Log::Exception(e, "AsyncOperation.completed"); }, *op);
}
} // namespace

int SceneManager::Register(std::string name, Builder builder) {
    int index = IndexOf(name);
    // IndexOf also matches a last path segment, so the full name is compared again: registering
    // "Game" beside "Scenes/Game" must add an entry, not replace that builder.
    if (index >= 0 && registry()[static_cast<std::size_t>(index)].name == name) {
        registry()[static_cast<std::size_t>(index)].builder = std::move(builder);
        return index;
    }
    registry().push_back({std::move(name), std::move(builder)});
    return static_cast<int>(registry().size()) - 1;
}

bool SceneManager::IsRegistered(std::string_view nameOrPath) {
    return IndexOf(nameOrPath) >= 0;
}
int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(registry().size());
}

void SceneManager::LoadScene(std::string_view nameOrPath, LoadSceneMode mode) {
    LoadSceneAsync(nameOrPath, mode);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return;
    }
    pending().push_back({false, buildIndex, mode, Scene(), nullptr});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view nameOrPath, LoadSceneMode mode) {
    int index = IndexOf(nameOrPath);
    if (index < 0) {
        Log::Error("Scene '" + std::string(nameOrPath) + "' is not registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    pending().push_back({false, index, mode, Scene(), op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    SceneData* s = detail::World::Get().FindScene(scene.handle());
    if (!s || !IsUserScene(*s)) return nullptr;
    int others = 0;
    for (auto& o : detail::World::Get().scenes)
        if (IsUserScene(o) && o.handle != s->handle) ++others;
    // Asking twice for the same unload hands back the first operation, so one request serves both
    // callers.
    for (auto& r : pending())
        if (r.unload && r.scene == scene) return r.op;
    // At least one other user scene must be loaded; hidden scenes and the DontDestroyOnLoad scene
    // do not count.
    if (others == 0) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    pending().push_back({true, -1, LoadSceneMode::Single, scene, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    return UnloadSceneAsync(GetSceneByName(name));
}

void SceneManager::ReloadActiveScene() {
    Scene active = GetActiveScene();
    // A scene with a negative build index has no registered builder to run again, so nothing is
    // queued.
    if (active.buildIndex() >= 0) LoadScene(active.buildIndex(), LoadSceneMode::Single);
}

Scene SceneManager::CreateScene(std::string name) {
    auto& w = detail::World::Get();
    SceneData data;
    data.handle = w.nextSceneHandle++;
    data.name = data.path = std::move(name);
    w.scenes.push_back(data);
    // The new scene becomes active only when no loaded scene holds that place; otherwise the
    // active scene stays as it was.
    if (!w.FindScene(w.activeScene) || !w.FindScene(w.activeScene)->loaded) SetActive(data.handle);
    return Scene(data.handle);
}

Scene SceneManager::GetActiveScene() {
    return Scene(detail::World::Get().EnsureActiveScene());
}

bool SceneManager::SetActiveScene(Scene scene) {
    SceneData* s = detail::World::Get().FindScene(scene.handle());
    if (!s || !IsUserScene(*s)) return false;
    SetActive(s->handle);
    return true;
}

std::vector<Scene> SceneManager::GetLoadedScenes() {
    std::vector<Scene> out;
    for (auto& s : detail::World::Get().scenes)
        if (IsUserScene(s)) out.emplace_back(s.handle);
    return out;
}

int SceneManager::sceneCount() {
    return static_cast<int>(GetLoadedScenes().size());
}

// The index counts loaded user scenes in list order, not build indices, so it can shift after an
// unload. Out of range gives a default Scene.
Scene SceneManager::GetSceneAt(int index) {
    auto scenes = GetLoadedScenes();
    if (index < 0 || index >= static_cast<int>(scenes.size())) return Scene();
    return scenes[static_cast<std::size_t>(index)];
}

// Names need not be unique, since the same scene can be loaded additively twice; the first match
// in the list is returned.
Scene SceneManager::GetSceneByName(std::string_view name) {
    for (auto& s : detail::World::Get().scenes)
        if (IsUserScene(s) && (s.name == name || s.path == name)) return Scene(s.handle);
    return Scene();
}

Scene SceneManager::DontDestroyOnLoadScene() {
    auto& w = detail::World::Get();
    return Scene(w.EnsureHiddenScene(w.dontDestroyScene, "DontDestroyOnLoad", false));
}

bool SceneManager::HasPending() {
    return !pending().empty();
}

void SceneManager::ProcessPending() {
    // Loads requested while these run (from Awake, or from sceneLoaded) wait for the next frame.
    auto requests = std::move(pending());
    pending().clear();
    // Request order matters: a single load followed by an additive one leaves both scenes, while
    // the reverse leaves only the single one.
    for (auto& r : requests) {
        if (r.unload)
            UnloadNow(r.scene.handle());
        else
            LoadNow(r.buildIndex, r.mode);
        Complete(r.op);
    }
}

void SceneManager::Reset() {
    pending().clear();
    sceneLoaded.Clear();
    sceneUnloaded.Clear();
    activeSceneChanged.Clear();
}

// Queued loads hold positions in this list, so it must be cleared only when no load is pending.
// Build indices start from 0 again afterwards.
void SceneManager::ClearRegistry() {
    registry().clear();
}

} // namespace platform
