/*
 * Gives the board's base components their default behaviour: marker children are looked up by name
 * on each call, and the set-up calls do little more than store their arguments.
 */
#include "levels/board/BoardComponents.h"

#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"

namespace levels::board {

namespace {
// Null when the object has no child of that name, so callers must test the result.
platform::SceneObject* Child(const platform::Component& c, const char* name) {
    platform::Transform* t = c.transform()->Find(name);
    return t ? t->gameObject() : nullptr;
}
} // namespace

platform::SceneObject* BoxComponentBase::DirectionMarker() const {
    return Child(*this, DirectionMarkerName);
}

platform::SceneObject* BoxComponentBase::ConnectionVisual() const {
    return Child(*this, ConnectionVisualName);
}

// The autoreveal, ball count and opening-animation arguments are ignored here.
void BoxComponentBase::Init(ItemTypesEnum itemType, platform::Vector3 position, bool, int, bool) {
    ItemType = itemType;
    transform()->SetPosition(position);
}

void RemovablePillarControllerBase::Initialize(WorldDirections direction, int size) {
    const bool single = Kettlevane::Essentials::WorldDirectionsExtensions::IsSinglePlanarWorldCardinal(direction);
    if (!single) {
        platform::Log::Error("RemovablePillarController: growth direction " +
                             std::to_string(static_cast<int>(direction)) + " is not one of Up, Down, Left, Right");
        // Leaves before any field is written, so a fresh pillar keeps Initialized false.
        return;
    }
    GrowthDirection = direction;
    Size = size;
    Initialized = true;
}

bool ZoningHandlerBase::SetZoningMats(bool hardLevel, bool veryHardLevel) {
    LastHard = hardLevel;
    LastVeryHard = veryHardLevel;
    return false;
}

} // namespace levels::board
