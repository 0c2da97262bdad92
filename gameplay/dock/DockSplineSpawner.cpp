/*
 * Instantiates one loop template as a child of this transform and records the index really used,
 * so after a fallback SpawnedIndex holds 0 and not the requested number.
 */
#include "gameplay/dock/DockSplineSpawner.h"

#include "levels/board/LevelHandlerBase.h"
#include "levels/loader/LevelLoader.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/log/Log.h"

namespace gameplay {

namespace {
std::string CurrentLevelName() {
    auto* handler = levels::board::LevelHandlerBase::Instance();
    if (auto* loader = handler ? handler->LevelLoader.Get() : nullptr) return loader->CurrentLevelName;
    return handler ? handler->gameObject()->name() : std::string("?");
}
} // namespace

void DockSplineSpawner::SpawnDockSpline(int index) {
    if (DockSplines.empty()) {
        platform::Log::Error("[DockSplineSpawner] the dock has no loop templates");
        return;
    }
    // With three templates, 2 is kept while -1 and 3 both become 0. Slot 0 exists here because the
    // empty list has already returned.
    if (index < 0 || index >= static_cast<int>(DockSplines.size())) {
        platform::Log::Error("[DockSplineSpawner] level '" + CurrentLevelName() + "': DockId " + std::to_string(index) +
                             " names no dock loop (there are " + std::to_string(DockSplines.size()) +
                             "); using loop 0");
        index = 0;
    }
    const std::string& name = DockSplines[static_cast<std::size_t>(index)];
    platform::SceneObject* loop = platform::Instantiate(name, transform(), false);
    if (!loop) {
        platform::Log::Error("[DockSplineSpawner] dock loop template '" + name + "' is not registered");
        return;
    }
    loop->SetName(name);
    // Written only once a loop exists, so the two early returns leave the earlier SpawnedIndex in
    // place.
    SpawnedIndex = index;
}

} // namespace gameplay
