/*
 * Answers every query by looking the handle up in the world again, so a Scene value holds no scene
 * data that could go stale. A handle that finds nothing gives false, an empty string, -1, 0 or
 * null.
 */
#include "platform/core/Scene.h"

#include "platform/core/detail/World.h"

namespace platform {

namespace {
SceneData* Data(int handle) {
    // Handle 0 is the default-constructed Scene and is never looked up.
    return handle ? detail::World::Get().FindScene(handle) : nullptr;
}
} // namespace

bool Scene::IsValid() const {
    return Data(handle_) != nullptr;
}
bool Scene::isLoaded() const {
    auto* d = Data(handle_);
    return d && d->loaded;
}
std::string Scene::name() const {
    auto* d = Data(handle_);
    return d ? d->name : std::string();
}
std::string Scene::path() const {
    auto* d = Data(handle_);
    return d ? d->path : std::string();
}
int Scene::buildIndex() const {
    auto* d = Data(handle_);
    return d ? d->buildIndex : -1;
}
int Scene::rootCount() const {
    auto* d = Data(handle_);
    // Data can exist while the scene is not loaded; name and path are still reported then, but
    // roots are not.
    return d && d->loaded ? static_cast<int>(d->roots.size()) : 0;
}
std::vector<SceneObject*> Scene::GetRootGameObjects() const {
    std::vector<SceneObject*> out;
    if (auto* d = Data(handle_); d && d->loaded)
        for (Transform* t : d->roots)
            out.push_back(t->gameObject());
    return out;
}

SceneObject* Scene::FindRootGameObject(std::string_view name) const {
    if (auto* d = Data(handle_); d && d->loaded)
        for (Transform* t : d->roots)
            if (t->name() == name) return t->gameObject();
    return nullptr;
}

} // namespace platform
