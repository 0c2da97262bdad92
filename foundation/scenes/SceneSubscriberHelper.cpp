#include "foundation/scenes/SceneSubscriberHelper.h"

#include "platform/core/SceneObject.h"

namespace Kettlevane::Essentials {

namespace {

// The scene-unloaded event comes after the scene's objects are gone, this component included: the handlers keep
// their own share of the list entries instead of pointing at the component.
template <typename... A> auto Raise(const EventWithDelayList<>& list) {
    return [entries = list.list](A...) {
        for (const auto& entry : entries)
            if (entry) entry->Invoke();
    };
}

} // namespace

void SceneSubscriberHelper::Start() {
    _subscriber = SceneSubscriber::Builder()
                      .OnSceneChanged(Raise<platform::Scene>(onSceneChanged))
                      .OnSceneChangedPreservative(Raise<platform::Scene>(onSceneChangedPreservative))
                      .OnSceneUnloaded(Raise<platform::Scene>(onSceneUnloaded))
                      .OnSceneToBeChanged(Raise<SceneChangeArgs>(onSceneToBeChanged))
                      .GameObjectScene(gameObject())
                      .Priority(0)
                      .Build();
}

void SceneSubscriberHelper::Unsubscribe() {
    if (_subscriber) _subscriber->Unsubscribe();
    _subscriber.reset();
}

} // namespace Kettlevane::Essentials
