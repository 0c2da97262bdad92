// The engine's side of component routines (see platform/runtime/ComponentRoutines.h): each component that starts
// one gets its own RoutineRunner, stepped once a frame by the standard systems after the updates.
#pragma once

#include "platform/runtime/ComponentRoutines.h"

namespace platform::runtime {
// The frame step of every component's routines (the standard systems call it).
void TickComponentRoutines();
// Drops every runner without resuming anything.
void ResetComponentRoutines();
} // namespace platform::runtime
