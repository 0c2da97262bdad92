#include "content/gameplay/FlowMechanicTemplates.h"

#include "content/gameplay/BoardViewParts.h"
#include "content/gameplay/BoardViews.h"
#include "levels/loader/LevelServices.h"
#include "levels/resources/ResourceLibrary.h"
#include "levels/board/BoardComponents.h"
#include "mechanics/blockerballs/BlockerBalls.h"
#include "mechanics/movingparts/BendyBar.h"
#include "mechanics/movingparts/MovingParts.h"
#include "mechanics/movingparts/SplineRouteSwitcher.h"
#include "mechanics/scenecomponents/DynamicRope.h"
#include "mechanics/zoning/Zoning.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/math/SplineFollower.h"
#include "platform/render/TextMesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TubeMesh.h"

namespace content::gameplay {

namespace {

using platform::SceneObject;
using platform::Vector3;

const levels::board::ScenePlacementBase* PlacementOf(const platform::Component& piece) {
    return piece.gameObject()->GetComponent<levels::board::ScenePlacementBase>();
}

// A tube drawn along world points, in a flat colour.
platform::render::TubeGenerator* AddTube(SceneObject* parent, const char* name, const std::vector<Vector3>& path,
                                         float radius, platform::Color colour, int order) {
    SceneObject* tube = SceneObject::Create(name, parent->transform());
    tube->transform()->SetPosition({0, 0, 0});
    auto* renderer = tube->AddComponent<platform::render::MeshRenderer>(parts::NewMaterial(name, colour));
    renderer->sortingOrder = order;
    auto* generator = tube->AddComponent<platform::render::TubeGenerator>();
    generator->size = radius;
    generator->SetSpline(platform::Spline(path, false, platform::TangentMode::AutoSmooth));
    return generator;
}

platform::Color PieceColour(Dravelin::Common::ItemTypesEnum type, platform::Color own) {
    return Dravelin::Common::IsColor(type) ? ItemColor(type) : own;
}

// A level's rope: hung between its two anchors on the first frame; when either end goes (its box has been played)
// the rope goes too.
class PlacedRope : public platform::Component {
protected:
    void Start() override {
        const auto* p = PlacementOf(*this);
        if (!p) return;
        const auto type = Dravelin::Common::IsColor(p->Color) ? p->Color : Dravelin::Common::ItemTypesEnum::Color1_Red;
        rope_ = platform::Handle<mechanics::scenecomponents::DynamicRope>(
            HangRope(p->FromAnchor.Get(), p->ToAnchor.Get(), type, transform()));
        from_ = p->FromAnchor;
        to_ = p->ToAnchor;
    }
    void Update() override {
        if (rope_.Alive() && (!from_.Alive() || !to_.Alive())) platform::Object::Destroy(rope_->gameObject());
    }

private:
    platform::Handle<mechanics::scenecomponents::DynamicRope> rope_;
    platform::Handle<platform::Transform> from_, to_;
};

// A level's bendy bar: a bar from From to To bent through its control point (Bend below the middle), its label
// above the middle; the bar eases its bend and keeps its tube on the control point.
class PlacedBendyBar : public platform::Component {
protected:
    void Start() override {
        const auto* p = PlacementOf(*this);
        if (!p) return;
        from_ = p->From;
        to_ = p->To;
        SceneObject* control = SceneObject::Create("BendControl", transform());
        control->transform()->SetPosition((from_ + to_) * 0.5f + Vector3{0, -p->Bend, 0});
        control_ = platform::Handle<platform::Transform>(control->transform());
        const platform::Color colour = PieceColour(p->Color, platform::Color{0.93f, 0.62f, 0.2f});
        tube_ = platform::Handle<platform::render::TubeGenerator>(
            AddTube(gameObject(), "Bar", Path(), 0.16f, colour, layers::BoxLidMark + 1));
        SceneObject* label = SceneObject::Create("Label", transform());
        label->transform()->SetPosition((from_ + to_) * 0.5f + Vector3{0, -p->Bend * 0.5f + 0.45f, -0.2f});
        // The count sits on a badge of its own, never on the bare board.
        AddLookPart(label, "Badge", static_cast<int>(platform::render::MeshKind::RoundedBox),
                    platform::Color{0.1f, 0.11f, 0.16f, 0.85f}, {0, 0, 0.05f}, {1.6f, 0.66f, 0.1f},
                    layers::BoxLidMark + 1)
            ->GetComponent<platform::render::MeshRenderer>()
            ->mesh()
            ->cornerRadius = 0.5f;
        auto* bar = gameObject()->AddComponent<mechanics::movingparts::BendyBar>();
        bar->BendControl = control_;
        bar->TxtValue = p->Text.empty() ? bar->TxtValue : p->Text;
        bar->Text = platform::Handle<platform::render::TextMesh>(
            parts::AddText(label, "", 0.42f, platform::Color::White(), layers::BoxLidMark + 2, true));
        bar->BarMesh = platform::Handle<platform::render::MeshRenderer>(
            tube_->gameObject()->GetComponent<platform::render::MeshRenderer>());
        bar->Spline = platform::Spline(Path(), false, platform::TangentMode::AutoSmooth);
        bar->Color = colour;
    }
    void LateUpdate() override {
        if (!tube_.Alive() || !control_.Alive()) return;
        const Vector3 at = control_->position();
        if (Vector3::NearlyEqual(at, drawnAt_)) return;
        drawnAt_ = at;
        tube_->SetSpline(platform::Spline(Path(), false, platform::TangentMode::AutoSmooth));
    }

private:
    std::vector<Vector3> Path() const {
        const Vector3 bend = control_.Alive() ? control_->position() : (from_ + to_) * 0.5f;
        return {from_, bend, to_};
    }
    Vector3 from_, to_, drawnAt_;
    platform::Handle<platform::Transform> control_;
    platform::Handle<platform::render::TubeGenerator> tube_;
};

// A level's route: the road and the branch drawn as rails, a junction node on the road's knot where the branch
// starts, and a rider from the route template running along the road that the switcher sends onto the branch.
class PlacedRoute : public platform::Component {
protected:
    void Start() override {
        const auto* p = PlacementOf(*this);
        if (!p || p->Route.size() < 2 || p->Branch.size() < 2) return;
        const platform::Color colour = PieceColour(p->Color, platform::Color{0.62f, 0.68f, 0.8f});
        auto* road = Road("Road", p->Route, colour);
        auto* branch = Road("Branch", p->Branch, colour);
        SceneObject* junction = SceneObject::Create("Junction", transform());
        auto* node = junction->AddComponent<platform::SplineNode>();
        node->AddConnection(road, p->Junction);
        node->AddConnection(branch, 0);
        SceneObject* rider = platform::Instantiate(SplineRouteTemplate, transform());
        if (!rider) return;
        rider->SetName("Rider");
        AddLookPart(rider, "Cart", static_cast<int>(platform::render::MeshKind::RoundedBox),
                    platform::Color{0.96f, 0.66f, 0.22f}, {0, 0, -0.1f}, {0.62f, 0.5f, 0.2f}, layers::BoxLid);
        AddLookPart(rider, "Window", static_cast<int>(platform::render::MeshKind::RoundedBox),
                    platform::Color{1, 0.93f, 0.75f}, {0, 0.05f, -0.15f}, {0.38f, 0.2f, 0.1f}, layers::BoxLidMark);
        auto* follower = rider->GetComponent<platform::SplineFollower>();
        follower->followSpeed = p->Speed;
        follower->SetSpline(road);
        follower->SetPercent(0);
    }

private:
    platform::SplineComputer* Road(const char* name, const std::vector<Vector3>& points, platform::Color colour) {
        SceneObject* o = SceneObject::Create(name, transform());
        o->transform()->SetPosition({0, 0, 0});
        auto* spline = o->AddComponent<platform::SplineComputer>();
        spline->spline = platform::Spline(points, false, platform::TangentMode::Linear);
        AddTube(o, "Rail", points, 0.1f, colour, layers::Belt + 1);
        return spline;
    }
};

} // namespace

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
        rope->StartControlPoint =
            platform::Handle<platform::Transform>(parts::Child(&root, "StartControl")->transform());
        rope->MiddleControlPoint =
            platform::Handle<platform::Transform>(parts::Child(&root, "MiddleControl")->transform());
        rope->EndControlPoint = platform::Handle<platform::Transform>(parts::Child(&root, "EndControl")->transform());
        platform::SceneObject* tube = parts::Child(&root, "Tube");
        auto* renderer = tube->AddComponent<platform::render::MeshRenderer>(
            parts::NewMaterial("Rope", ItemColor(Dravelin::Common::ItemTypesEnum::Color1_Red)));
        renderer->sortingOrder = layers::BoxLidMark + 1;
        rope->TubeGenerator =
            platform::Handle<platform::render::TubeGenerator>(tube->AddComponent<platform::render::TubeGenerator>());
    });
    // A rider that leaves its spline at the junctions it passes for the junction's other spline.
    platform::Templates::RegisterIfMissing(SplineRouteTemplate, [](platform::SceneObject& root) {
        root.AddComponent<platform::SplineFollower>();
        root.AddComponent<mechanics::movingparts::SplineRouteSwitcher>()->ExitRoute = true;
    });
    // A level's scenery, placed by the builder from the level file.
    platform::Templates::RegisterIfMissing("Levels/SceneRope", [](platform::SceneObject& root) {
        root.AddComponent<levels::board::ScenePlacementBase>();
        root.AddComponent<PlacedRope>();
    });
    platform::Templates::RegisterIfMissing("Levels/BendyBar", [](platform::SceneObject& root) {
        root.AddComponent<levels::board::ScenePlacementBase>();
        root.AddComponent<PlacedBendyBar>();
    });
    platform::Templates::RegisterIfMissing("Levels/RouteSwitch", [](platform::SceneObject& root) {
        root.AddComponent<levels::board::ScenePlacementBase>();
        root.AddComponent<PlacedRoute>();
    });
}

mechanics::scenecomponents::DynamicRope* HangRope(platform::Transform* start, platform::Transform* end,
                                                  Dravelin::Common::ItemTypesEnum itemType,
                                                  platform::Transform* parent) {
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
