#include "content/gameplay/FlowMechanicTemplates.h"

#include "content/gameplay/BoardViews.h"
#include "mechanics/blockerballs/BlockerBalls.h"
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
}

} // namespace content::gameplay
