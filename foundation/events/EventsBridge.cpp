/*
 * Works on three static maps keyed by type: the sources of each source type in registration order,
 * the listeners waiting for a type that has no source, and a cache from listener class to followed
 * type. Registering and unregistering a listener both look up its followed type first, then go to
 * the current source or, without one, to the waiting list. Adding a source empties the waiting
 * list of its type into it.
 */
#include "foundation/events/EventsBridge.h"

#include <algorithm>

namespace Kettlevane::Essentials {

void EventsBridge::SetSourceByType(std::type_index type, IActionSource* source) {
    if (!source) return;
    // Added before the hand-over below, so a listener registered during that hand-over finds this
    // source instead of joining the waiting list.
    Sources[type].push_back(source);
    auto pending = PendingListeners.find(type);
    if (pending == PendingListeners.end() || pending->second.empty()) return;
    // Move the list out first: a source may register further listeners while it takes these.
    std::vector<IListener*> waiting;
    waiting.swap(pending->second);
    for (IListener* listener : waiting)
        if (listener) source->RegisterListener(listener);
}

// Takes out one registration of the source, wherever it is listed. With A and then B registered
// for a type, clearing B makes A current again.
void EventsBridge::ClearSource(IActionSource* source) {
    if (!source) return;
    for (auto& [type, list] : Sources) {
        auto it = std::find(list.begin(), list.end(), source);
        if (it == list.end()) continue;
        list.erase(it);
        break;
    }
    // Drops lists left empty, so HasSourceList turns false once the last source of a type is gone.
    // Erasing yields the next iterator, which keeps the walk valid.
    for (auto it = Sources.begin(); it != Sources.end();) {
        auto& list = it->second;
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        it = list.empty() ? Sources.erase(it) : std::next(it);
    }
}

IActionSource* EventsBridge::GetSourceByType(std::type_index type) {
    auto it = Sources.find(type);
    if (it == Sources.end()) return nullptr;
    // Walks from the back, since the newest registration is the one that serves.
    for (auto source = it->second.rbegin(); source != it->second.rend(); ++source)
        if (*source) return *source;
    return nullptr;
}

// The answer is cached per concrete class, not per object, so SourceType must give the same result
// for every instance of a class. An empty result is cached too.
std::optional<std::type_index> EventsBridge::GetSourceTypeFromListener(const IListener* listener) {
    std::type_index listenerClass(typeid(*listener));
    auto cached = ListenerTypeToSourceType.find(listenerClass);
    if (cached != ListenerTypeToSourceType.end()) return cached->second;
    auto sourceType = listener->SourceType();
    ListenerTypeToSourceType.emplace(listenerClass, sourceType);
    return sourceType;
}

void EventsBridge::RegisterListener(IListener* listener) {
    if (!listener) return;
    auto type = GetSourceTypeFromListener(listener);
    if (!type) return;
    if (IActionSource* source = GetSourceByType(*type)) {
        source->RegisterListener(listener);
        return;
    }
    auto& waiting = PendingListeners[*type];
    // The search keeps a listener that registers twice while waiting from being handed over twice.
    if (std::find(waiting.begin(), waiting.end(), listener) == waiting.end()) waiting.push_back(listener);
}

void EventsBridge::UnregisterListener(IListener* listener) {
    if (!listener) return;
    auto type = GetSourceTypeFromListener(listener);
    if (!type) return;
    if (IActionSource* source = GetSourceByType(*type)) {
        source->UnregisterListener(listener);
        return;
    }
    auto pending = PendingListeners.find(*type);
    if (pending == PendingListeners.end()) return;
    auto& waiting = pending->second;
    waiting.erase(std::remove(waiting.begin(), waiting.end(), listener), waiting.end());
}

void EventsBridge::ResetStatics() {
    Sources.clear();
    PendingListeners.clear();
    ListenerTypeToSourceType.clear();
}

size_t EventsBridge::SourceCount(std::type_index sourceType) {
    auto it = Sources.find(sourceType);
    return it == Sources.end() ? 0 : it->second.size();
}

size_t EventsBridge::PendingCount(std::type_index sourceType) {
    auto it = PendingListeners.find(sourceType);
    return it == PendingListeners.end() ? 0 : it->second.size();
}

bool EventsBridge::HasSourceList(std::type_index sourceType) {
    return Sources.count(sourceType) != 0;
}

} // namespace Kettlevane::Essentials
