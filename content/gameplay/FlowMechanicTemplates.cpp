#include "content/gameplay/FlowMechanicTemplates.h"

#include "content/gameplay/BoardViews.h"
#include "levels/loader/LevelServices.h"
#include "levels/resources/ResourceLibrary.h"
#include "mechanics/blockerballs/BlockerBalls.h"
#include "mechanics/movingparts/MovingParts.h"
#include "mechanics/zoning/Zoning.h"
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

void AddZoningHandler() {
    auto* zoning = platform::SceneObject::Create("ZoningHandler")->AddComponent<mechanics::zoning::ZoningHandler>();
    const auto& library = Dravelin::Common::ResourceLibrary::Default();
    zoning->ZoningData = library.NormalZoning;
    zoning->HardLevelZoning = library.HardZoning;
    zoning->_gameplayContext = levels::LevelServices::Instance().GameplayContext;
}

} // namespace content::gameplay
