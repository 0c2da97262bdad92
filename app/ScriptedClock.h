// The UTC clock of a developer run (--utc, --utc-rate): it starts at the given time and advances with unscaled frame
// time at the given rate, each frame, headless or in the window. Everything that reads the UTC clock sees it.
#pragma once

#include "app/Options.h"
#include "platform/core/Engine.h"

namespace app {

// Sets the clock's start; nothing when neither option is given.
void StartScriptedClock(const Options& options);
// Advances the clock every frame (first thing in the frame, so the whole frame reads one time).
void InstallScriptedClock(platform::Engine& engine, const Options& options);
// "2026-03-02T09:50:00.0000000Z" after a run on the scripted clock; empty without one.
std::string ScriptedClockReading(const Options& options);

} // namespace app
