/*
 * Maps the event enumerations to fixed strings and builds the extra life placement from them.
 */
#include "foundation/messaging/GameEvents.h"

namespace Kettlevane::Essentials::GameEvents {

std::string ToString(OpenLocationEnum value) {
    switch (value) {
    case OpenLocationEnum::in_game:
        return "in_game";
    case OpenLocationEnum::menu:
        return "menu";
    }
    return "";
}

std::string ToString(EventPositionEnum value) {
    switch (value) {
    case EventPositionEnum::level_end:
        return "level_end";
    case EventPositionEnum::level_start:
        return "level_start";
    case EventPositionEnum::menu:
        return "menu";
    }
    return "";
}

std::string ExtraLifePlacement(EventPositionEnum position) {
    // A position of level_end gives "extra_life_level_end"; a value outside the enumeration leaves
    // just the prefix "extra_life_".
    return "extra_life_" + ToString(position);
}

} // namespace Kettlevane::Essentials::GameEvents
