#include "content/gameplay/FlowMechanicTemplates.h"

#include "content/gameplay/BoardViewParts.h"
#include "content/gameplay/BoardViews.h"
#include "levels/loader/LevelServices.h"
#include "levels/resources/ResourceLibrary.h"
#include "mechanics/blockerballs/BlockerBalls.h"
#include "mechanics/movingparts/MovingParts.h"
#include "mechanics/movingparts/SplineRouteSwitcher.h"
#include "mechanics/scenecomponents/DynamicRope.h"
#include "mechanics/zoning/Zoning.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TubeMesh.h"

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
    // A rope: its three control points and the tube drawn along them, above the boxes' lids and marks and under
    // the flying balls. It hangs once Init gives it its ends.
    platform::Templates::RegisterIfMissing(DynamicRopeTemplate, [](platform::SceneObject& root) {
        auto* rope = root.AddComponent<mechanics::scenecomponents::DynamicRope>();
        rope->StartControlPoint = platform::Handle<platform::Transform>(parts::Child(&root, "StartControl")->transform());
        rope->MiddleControlPoint = platform::Handle<platform::Transform>(parts::Child(&root, "MiddleControl")->transform());
        rope->EndControlPoint = platform::Handle<platform::Transform>(parts::Child(&root, "EndControl")->transform());
        platform::SceneObject* tube = parts::Child(&root, "Tube");
        auto* renderer = tube->AddComponent<platform::render::MeshRenderer>(
            parts::NewMaterial("Rope", ItemColor(Dravelin::Common::ItemTypesEnum::Color1_Red)));
        renderer->sortingOrder = layers::BoxLidMark + 1;
        rope->TubeGenerator = platform::Handle<platform::render::TubeGenerator>(
            tube->AddComponent<platform::render::TubeGenerator>());
    });
    // A rider that leaves its spline at the junctions it passes for the junction's other spline.
    platform::Templates::RegisterIfMissing(SplineRouteTemplate, [](platform::SceneObject& root) {
        root.AddComponent<platform::SplineFollower>();
        root.AddComponent<mechanics::movingparts::SplineRouteSwitcher>()->ExitRoute = true;
    });
}

mechanics::scenecomponents::DynamicRope* HangRope(platform::Transform* start, platform::Transform* end,
                                                  Dravelin::Common::ItemTypesEnum itemType, platform::Transform* parent) {
    if (!start || !end) return nullptr;
    RegisterFlowMechanicTemplates();
    platform::SceneObject* object = platform::Instantiate(DynamicRopeTemplate, parent);
    auto* rope = object ? object->GetComponent<mechanics::scenecomponents::DynamicRope>() : nullptr;
    if (rope) rope->Init(start, end, itemType);
    return rope;
}

void AddZoningHandler() {
    auto* zoning = platform::SceneObject::Create("ZoningHandler")->AddComponent<mechanics::zoning::ZoningHandler>();
    const auto& library = Dravelin::Common::ResourceLibrary::Default();
    zoning->ZoningData = library.NormalZoning;
    zoning->HardLevelZoning = library.HardZoning;
    zoning->_gameplayContext = levels::LevelServices::Instance().GameplayContext;
}

} // namespace content::gameplay
