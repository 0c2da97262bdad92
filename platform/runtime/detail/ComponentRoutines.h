// Frame-stepped routines owned by a component: each component gets its own RoutineRunner, stepped once a frame by
// the standard systems after the updates. Its routines stop when the component is disabled (also by deactivating
// its object) or destroyed, and a stopped routine never resumes.
#pragma once

#include "platform/tasks/RoutineRunner.h"

namespace platform {

class Component;

// Runs the routine up to its first yield now. Returns 0 (and reports an error) when the component is null or not
// active and enabled, and 0 as well when the routine ended before its first yield.
RoutineId StartRoutine(Component* owner, Routine routine);
bool StopRoutine(Component* owner, RoutineId id);
void StopAllRoutines(Component* owner);
bool IsRoutineRunning(const Component* owner, RoutineId id);

namespace runtime {
// The frame step of every component's routines (the standard systems call it).
void TickComponentRoutines();
// Drops every runner without resuming anything.
void ResetComponentRoutines();
} // namespace runtime

} // namespace platform
