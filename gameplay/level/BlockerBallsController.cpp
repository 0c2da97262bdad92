#include "gameplay/level/BlockerBallsController.h"

#include "gameplay/box/BoxComponent.h"
#include "gameplay/level/LevelHandler.h"
#include "platform/core/SceneObject.h"

#include <algorithm>

namespace gameplay {

BlockerBallsController::BlockerBallsController(LevelHandler* level) : level_(level) {}

void BlockerBallsController::RegisterBox(BoxComponent* box) {
    if (!box || HasBox(box)) return;
    boxes_.emplace_back(box);
}

bool BlockerBallsController::HasBox(const BoxComponent* box) const {
    return box && std::any_of(boxes_.begin(), boxes_.end(), [box](const auto& h) { return h.Get() == box; });
}

} // namespace gameplay
