/*
 * Reads the current level from the saved progression and sends it on the message bus in a
 * Completed or Failed message, so the gameplay buttons also see the level end through
 * DebugGameplayBridge.
 */
#include "devtools/cheats/DebugLevelEnd.h"

#include "foundation/messaging/GameEvents.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "persistence/settings/Progression.h"

namespace devtools {

namespace ge = Kettlevane::Essentials::GameEvents;
using Kettlevane::Essentials::MessageBusStatic;

void DebugLevelEnd::Win() {
    ge::Completed message;
    message.Level = persistence::Progression::Load()->CurrentLevel;
    MessageBusStatic::Bus().Send(message);
}

void DebugLevelEnd::Lose() {
    ge::Failed message;
    message.Level = persistence::Progression::Load()->CurrentLevel;
    MessageBusStatic::Bus().Send(message);
}

} // namespace devtools
