// A loaded scene, as a small value naming it (copyable, comparable). A scene that was unloaded stays a valid value
// but reports isLoaded() == false and no roots.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SceneObject;

class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : handle_(handle) {}

    int handle() const { return handle_; }
    bool IsValid() const;
    bool isLoaded() const;
    std::string name() const;
    std::string path() const;
    // Position in the scene registry, -1 for scenes made at run time.
    int buildIndex() const;
    int rootCount() const;
    std::vector<SceneObject*> GetRootGameObjects() const;
    // The first root with that name, inactive ones included; null if none.
    SceneObject* FindRootGameObject(std::string_view name) const;
    bool operator==(const Scene&) const = default;

private:
    int handle_ = 0;
};

} // namespace platform
