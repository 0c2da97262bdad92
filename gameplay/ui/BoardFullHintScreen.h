// The game screen as the board sees it: the board-full hint shown where a tapped box could not launch because the
// board already holds its maximum of balls. The rest of the game screen belongs to the shell.
#pragma once

#include "gameplay/core/DelayList.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SingleInstance.h"
#include "platform/math/Vector3.h"

namespace platform {
class SceneObject;
}

namespace gameplay {

class BoardFullHintScreen : public platform::Component, public platform::SingleInstance<BoardFullHintScreen> {
public:
    static constexpr float BoardFullHintSeconds = 1.5f;
    static constexpr float BoardFullHintDepth = 1.75f;

    // The hint object; none: the pop-up does nothing.
    platform::Handle<platform::SceneObject> BoardFullPopup;

    // Instance(): the scene's game screen, or none.
    // Moves the hint to the position (z lowered by 1.75), restarts it and hides it 1.5 s (scaled) later.
    void ShowBoardFullPopup(platform::Vector3 position);

protected:
    // The screen that derives from this one calls these first from its own.
    void Awake() override { BecomeInstance(this); }
    void OnDestroy() override { LeaveInstance(this); }

private:
    DelayList delays_;
    DelayList::Id hide_ = 0;
};

} // namespace gameplay
