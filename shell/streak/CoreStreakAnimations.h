// The animator controllers of the core streak's views, with the parameter and state names the views drive. The
// controllers show and hide named children and scale them; the scenes build those children.
//   step:        child "Fill" lit in "OnIdle", dark in "OffIdle"; bool "On" moves between them with a pop.
//   bar:         child "Fire" shown in "FireIdle" (bool "OnFire"); trigger "Win" bumps the bar.
//   play button: layer 1 shows child "Flame" in "OnFireIdle" while bool "OnFire" holds.
//   win coins:   child "Badge" hidden until trigger "CoreStreak" pops it in; the clip's "OnAnimationEvent" fires
//                as the coins land, and the badge stays.
#pragma once

#include "platform/render/AnimatorController.h"

#include <memory>

namespace shell {

struct CoreStreakAnimations {
    static constexpr const char* StepOn = "On";
    static constexpr const char* StepOnIdle = "OnIdle";
    static constexpr const char* StepOffIdle = "OffIdle";
    static constexpr const char* OnFire = "OnFire";
    static constexpr const char* FireIdle = "FireIdle";
    static constexpr const char* Win = "Win";
    static constexpr const char* OnFireIdle = "OnFireIdle";
    static constexpr const char* CoinsTrigger = "CoreStreak";

    static std::shared_ptr<const platform::render::AnimatorController> Step();
    static std::shared_ptr<const platform::render::AnimatorController> Bar();
    static std::shared_ptr<const platform::render::AnimatorController> PlayButton();
    static std::shared_ptr<const platform::render::AnimatorController> Coins();
};

} // namespace shell
