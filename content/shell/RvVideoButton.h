// A rewarded-video button as the screens place it: a rounded plate with the play mark and its caption while a video
// is loaded, three dots while one is still loading. The RvPlacementButton on it asks the placement service whether
// the placement is offered; the screen registers its callbacks.
#pragma once

#include "platform/core/SceneObject.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "shell/rewarded/RvPlacementButton.h"

#include <string>

namespace content {

struct RvVideoButtonLook {
    std::string name = "Watch";
    std::string placementId;
    std::string captionKey = "Generic.Watch";
    platform::Vector2 anchor{0.5f, 0.5f};
    float x = 0, y = 0, width = 400, height = 180;
    float captionSize = 46;
    platform::Color plate{0.25f, 0.55f, 0.95f, 1};
};

// The button object is `look.name` under `parent`; its children "Active" (play mark and "Label") and "Loading".
::shell::RvPlacementButton* BuildRvVideoButton(platform::SceneObject* parent, const RvVideoButtonLook& look);

} // namespace content
