/*
 * Collects handlers and target build indices through a chained builder, then registers the
 * subscriber with ScenesObserver. Each notification is checked against the targets before its
 * event is raised through InvokeSafe. Build belongs at the end of the chain because it registers
 * the same object the builder has been filling in.
 */
#include "foundation/scenes/SceneSubscriber.h"

#include "foundation/logging/DelegateExtentions.h"
#include "foundation/scenes/ScenesObserver.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"

#include <algorithm>

namespace Kettlevane::Essentials {

using Builder = SceneSubscriber::Builder;

Builder& Builder::OnSceneUnloaded(std::function<void(platform::Scene)> handler) {
    _source->_onSceneUnloaded.Subscribe(std::move(handler));
    return *this;
}
Builder& Builder::OnSceneChanged(std::function<void(platform::Scene)> handler) {
    _source->_onSceneChanged.Subscribe(std::move(handler));
    return *this;
}
Builder& Builder::OnSceneChangedPreservative(std::function<void(platform::Scene)> handler) {
    _source->_onSceneChangedPreservative.Subscribe(std::move(handler));
    return *this;
}
Builder& Builder::OnSceneToBeChanged(std::function<void(SceneChangeArgs)> handler) {
    _source->_onSceneToBeChanged.Subscribe(std::move(handler));
    return *this;
}
Builder& Builder::TargetScenes(const std::vector<std::shared_ptr<SceneSO>>& scenes) {
    for (const auto& scene : scenes)
        if (scene) _source->AddTarget(scene->buildIndex);
    return *this;
}
Builder& Builder::ActiveScene() {
    // The index is read now, so a later change of active scene does not move the filter.
    _source->AddTarget(platform::SceneManager::GetActiveScene().buildIndex());
    return *this;
}
Builder& Builder::GameObjectScene(const platform::SceneObject* object) {
    // If no other target is set, the filter stays empty and the subscriber hears every scene.
    if (!object) return *this;
    _source->AddTarget(object->scene().buildIndex());
    // The flag covers all targets: with 2 and 5 set, unloading 2 also ends the subscription for 5.
    _source->_removeOnSceneUnloaded = true;
    return *this;
}
Builder& Builder::Priority(int value) {
    _source->_priority = value;
    return *this;
}
std::shared_ptr<SceneSubscriber> Builder::Build() {
    _source->Subscribe();
    return _source;
}

void SceneSubscriber::AddTarget(int index) {
    if (std::find(_targetScenes.begin(), _targetScenes.end(), index) == _targetScenes.end())
        _targetScenes.push_back(index);
}

void SceneSubscriber::Subscribe() {
    // shared_from_this needs an owning shared_ptr, which the Builder's make_shared supplies;
    // without one it throws bad_weak_ptr.
    ScenesObserver::Add(shared_from_this());
}

void SceneSubscriber::Unsubscribe() {
    ScenesObserver::Remove(this);
}

bool SceneSubscriber::IsValid(int sceneIndex) const {
    return _targetScenes.empty() ||
           std::find(_targetScenes.begin(), _targetScenes.end(), sceneIndex) != _targetScenes.end();
}

void SceneSubscriber::OnSceneChanged(platform::Scene scene) {
    if (IsValid(scene.buildIndex())) DelegateExtentions::InvokeSafe(_onSceneChanged, scene);
}

void SceneSubscriber::OnSceneChangedPreservative(platform::Scene scene) {
    if (IsValid(scene.buildIndex())) DelegateExtentions::InvokeSafe(_onSceneChangedPreservative, scene);
}

void SceneSubscriber::OnSceneUnloaded(platform::Scene scene) {
    if (!IsValid(scene.buildIndex())) return;
    DelegateExtentions::InvokeSafe(_onSceneUnloaded, scene);
    // Comes after the handlers, so they still receive the unload that ends the subscription.
    if (_removeOnSceneUnloaded) Unsubscribe();
}

void SceneSubscriber::OnSceneToBeChanged(const SceneChangeArgs& args) {
    // Filters by the scene being left: with target 2, a change from 2 to 5 passes and one from 5
    // to 2 does not.
    if (IsValid(args.FromScene.buildIndex())) DelegateExtentions::InvokeSafe(_onSceneToBeChanged, args);
}

} // namespace Kettlevane::Essentials
