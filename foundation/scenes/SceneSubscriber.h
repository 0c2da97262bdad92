// One subscriber of the scene observer: handlers for scene changes, preservative changes, unloads and change
// announcements, filtered by target build indices (none: every scene), called by descending priority.
#pragma once

#include "foundation/scenes/SceneSO.h"
#include "platform/core/Event.h"
#include "platform/core/Scene.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class SceneObject;
}

namespace Kettlevane::Essentials {

class SceneSubscriber : public std::enable_shared_from_this<SceneSubscriber> {
public:
    class Builder {
    public:
        Builder() : _source(std::make_shared<SceneSubscriber>()) {}
        Builder& OnSceneUnloaded(std::function<void(platform::Scene)> handler);
        Builder& OnSceneChanged(std::function<void(platform::Scene)> handler);
        Builder& OnSceneChangedPreservative(std::function<void(platform::Scene)> handler);
        Builder& OnSceneToBeChanged(std::function<void(SceneChangeArgs)> handler);
        // The build index of each given asset (absent entries add nothing).
        Builder& TargetScenes(const std::vector<std::shared_ptr<SceneSO>>& scenes);
        Builder& ActiveScene();
        // The scene holding `object`; the subscriber then leaves when that scene unloads. Null adds nothing.
        Builder& GameObjectScene(const platform::SceneObject* object);
        Builder& Priority(int value);
        // Subscribes the subscriber and returns it.
        std::shared_ptr<SceneSubscriber> Build();

    private:
        std::shared_ptr<SceneSubscriber> _source;
    };

    virtual ~SceneSubscriber() = default;

    void Subscribe();
    void Unsubscribe();
    int GetPriority() const { return _priority; }
    bool IsValid(int sceneIndex) const;

    virtual void OnSceneChanged(platform::Scene scene);
    virtual void OnSceneChangedPreservative(platform::Scene scene);
    virtual void OnSceneUnloaded(platform::Scene scene);
    void OnSceneToBeChanged(const SceneChangeArgs& args);

    const std::vector<int>& TargetSceneIndices() const { return _targetScenes; }

private:
    void AddTarget(int index);

    int _priority = 0;
    bool _removeOnSceneUnloaded = false;
    platform::Event<platform::Scene> _onSceneChanged, _onSceneChangedPreservative, _onSceneUnloaded;
    platform::Event<SceneChangeArgs> _onSceneToBeChanged;
    std::vector<int> _targetScenes;
};

} // namespace Kettlevane::Essentials
