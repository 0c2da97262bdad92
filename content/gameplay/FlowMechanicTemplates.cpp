#include "content/gameplay/FlowMechanicTemplates.h"

#include "content/gameplay/BoardViews.h"
#include "mechanics/blockerballs/BlockerBalls.h"
#include "mechanics/movingparts/MovingParts.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"

namespace content::gameplay {

void RegisterFlowMechanicTemplates() {
    namespace bb = mechanics::blockerballs;
    bb::Install();
    // A blocker ball looks like any ball of its kind (the dark grey of the blocker's visuals).
    platform::Templates::RegisterIfMissing(bb::BlockerBallsLocalSettings::DefaultBlockerBallPrefab,
                                           [](platform::SceneObject& root) {
                                               root.AddComponent<bb::BlockerBall>();
                                               root.AddComponent<BallView>();
                                           });
    // The builder's moving parts carry the board's own (a moving group is the folder of its box group).
    platform::Templates::RegisterIfMissing("Levels/MovingGroup", [](platform::SceneObject& root) {
        root.AddComponent<mechanics::movingparts::MovingGroup>();
    });
    platform::Templates::RegisterIfMissing("Levels/MovingLine", [](platform::SceneObject& root) {
        root.AddComponent<mechanics::movingparts::MovingLine>();
    });
}

} // namespace content::gameplay
