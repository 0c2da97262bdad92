/*
 * Keeps one process-wide list of subscribers and forwards four scene events to it. Install hooks a
 * handler to each event, and every handler passes its call to FanOut, which walks the list
 * backwards. Add keeps the list in ascending priority, so the backward walk is what puts the
 * highest priority first.
 */
#include "foundation/scenes/ScenesObserver.h"

#include "foundation/scenes/ScenesLoader.h"
#include "platform/core/RuntimeInitialize.h"
#include "platform/core/SceneManager.h"

#include <algorithm>

namespace Kettlevane::Essentials {

namespace {

using List = std::vector<std::shared_ptr<SceneSubscriber>>;

// Never destroyed: services torn down by other statics at exit (the session's orchestrator among them) still leave
// the list then.
List& subscribers() {
    static List* list = new List;
    return *list;
}

// The tokens of the current subscriptions, kept so that a repeated Install can detach the earlier
// handlers before attaching new ones.
struct Attached {
    platform::EventToken changed = 0, unloaded = 0, toBeChanged = 0, preservative = 0;
};
Attached attached;

// The walk runs on a snapshot, last entry first: a subscriber that leaves during it makes nobody else miss out.
template <typename Call> void FanOut(Call call) {
    // The copy shares ownership, so a subscriber removed during the walk stays alive and is still
    // called in this round, while one added during it waits for the next event.
    const List snapshot = subscribers();
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
        call(**it);
}

const platform::RuntimeInitializer setUp(platform::RuntimeInitializeLoadType::BeforeSceneLoad,
                                         &ScenesObserver::Install);

} // namespace

const List& ScenesObserver::Subscribers() {
    return subscribers();
}

void ScenesObserver::Add(std::shared_ptr<SceneSubscriber> subscriber) {
    if (!subscriber) return;
    auto& list = subscribers();
    if (std::find(list.begin(), list.end(), subscriber) != list.end()) return;
    List sorted = list;
    sorted.push_back(std::move(subscriber));
    // Stability with the new entry at the back settles ties: adding C with priority 0 to A(0),
    // B(5) gives A, C, B, which FanOut visits as B, C, A. The whole list is sorted again, so
    // priorities that changed since the last Add are taken up too.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->GetPriority() < b->GetPriority(); });
    list = std::move(sorted);
}

void ScenesObserver::Remove(const SceneSubscriber* subscriber) {
    auto& list = subscribers();
    // Matched by address; an unknown or null pointer finds nothing and leaves the list unchanged.
    auto it = std::find_if(list.begin(), list.end(), [subscriber](const auto& s) { return s.get() == subscriber; });
    if (it != list.end()) list.erase(it);
}

void ScenesObserver::Reset() {
    // Only the list is emptied; the event handlers stay attached and serve subscribers added
    // later.
    subscribers().clear();
}

void ScenesObserver::Install() {
    using platform::Scene;
    using platform::SceneManager;
    SceneManager::activeSceneChanged.Unsubscribe(attached.changed);
    SceneManager::sceneUnloaded.Unsubscribe(attached.unloaded);
    ScenesLoader::OnSceneToBeChanged.Unsubscribe(attached.toBeChanged);
    ScenesLoader::OnSceneChangedPreservative.Unsubscribe(attached.preservative);
    attached.changed = SceneManager::activeSceneChanged.Subscribe(
        [](Scene, Scene next) { FanOut([next](SceneSubscriber& s) { s.OnSceneChanged(next); }); });
    attached.unloaded = SceneManager::sceneUnloaded.Subscribe(
        [](Scene scene) { FanOut([scene](SceneSubscriber& s) { s.OnSceneUnloaded(scene); }); });
    attached.toBeChanged = ScenesLoader::OnSceneToBeChanged.Subscribe(
        [](SceneChangeArgs args) { FanOut([&args](SceneSubscriber& s) { s.OnSceneToBeChanged(args); }); });
    attached.preservative = ScenesLoader::OnSceneChangedPreservative.Subscribe(
        [](Scene scene) { FanOut([scene](SceneSubscriber& s) { s.OnSceneChangedPreservative(scene); }); });
}

} // namespace Kettlevane::Essentials
