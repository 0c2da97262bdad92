// Fans the engine's scene notifications and the loader's own events out to subscribers: highest priority first,
// and among equal priorities the latest added first. Attached to the engine by a static set-up before the first scene.
#pragma once

#include "foundation/scenes/SceneSubscriber.h"

#include <memory>
#include <vector>

namespace Kettlevane::Essentials {

class ScenesObserver {
public:
    // Kept sorted by ascending priority (stable).
    static const std::vector<std::shared_ptr<SceneSubscriber>>& Subscribers();
    // Adding a subscriber that is already listed does nothing.
    static void Add(std::shared_ptr<SceneSubscriber> subscriber);
    static void Remove(const SceneSubscriber* subscriber);
    static void Reset();
    // Detaches and attaches the four handlers, so each is attached exactly once.
    static void Install();
};

} // namespace Kettlevane::Essentials
