// Frame-stepped routines owned by a component, the one way a component runs something over several frames. The
// engine steps them once a frame, in the Update phase after every component's Update (the standard systems'
// Routines order). A component's routines stop when it is disabled (also by deactivating its object) or destroyed,
// and a stopped routine never resumes; a copy of a component (cloned from a template) starts with none running.
#pragma once

#include "platform/tasks/RoutineRunner.h"

#include <cstddef>

namespace platform {

class Component;

// Runs the routine up to its first yield now. Returns 0 (and reports an error) when the component is null or not
// active and enabled, and 0 as well when the routine ended before its first yield.
RoutineId StartRoutine(Component* owner, Routine routine);
bool StopRoutine(Component* owner, RoutineId id);
void StopAllRoutines(Component* owner);
bool IsRoutineRunning(const Component* owner, RoutineId id);
// How many of the component's routines are still running.
std::size_t RunningRoutineCount(const Component* owner);

} // namespace platform
