// The animator controllers of the profile windows, over children the content layer names:
//   avatar cell:        child "Frame" shown and child "Picture" raised while the bool "Selected" holds.
//   validation message: the trigger "Feedback" wobbles child "Label" for a moment (played again on every message).
#pragma once

#include "platform/render/AnimatorController.h"

#include <memory>

namespace shell {

struct UserProfileAnimations {
    static std::shared_ptr<const platform::render::AnimatorController> AvatarCell();
    static std::shared_ptr<const platform::render::AnimatorController> ValidationMessage();
};

} // namespace shell
