#include "content/gameplay/BoardViewsSpawners.h"

#include "content/gameplay/BoardViewParts.h"
#include "content/gameplay/BoardViews.h"
#include "gameplay/board/BoardLayers.h"
#include "gameplay/tunnel/CenterTunnelComponent.h"
#include "mechanics/elevator/ElevatorComponent.h"
#include "mechanics/gate/GateComponent.h"
#include "mechanics/gift/GiftBoxComponent.h"
#include "mechanics/tunnel/TunnelComponent.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"
#include "platform/render/TextMesh.h"

namespace content::gameplay {

namespace gp = ::gameplay;
namespace mx = ::mechanics;
using platform::Color;
using platform::SceneObject;
using platform::Vector3;
using platform::render::MeshKind;

namespace {
constexpr int kRounded = static_cast<int>(MeshKind::RoundedBox);
constexpr int kSphere = static_cast<int>(MeshKind::Sphere);
constexpr int kBox = static_cast<int>(MeshKind::Box);

// Spawner looks sit just under the boxes' layers, their counts above them.
constexpr int kBase = layers::BoxShell, kFace = layers::Box, kMark = layers::BoxLid, kCount = layers::BoxLidMark;

SceneObject* Part(SceneObject* parent, const char* name, int mesh, Color c, Vector3 at, Vector3 scale, int order) {
    return AddLookPart(parent, name, mesh, c, at, scale, order);
}

// A bold text in front of the spawner's look.
platform::render::TextMesh* Label(SceneObject* parent, const char* shown, Vector3 at, float height, Color colour) {
    return parts::AddText(parts::Child(parent, "Label", at), shown, height, colour, kCount, true);
}

// A count badge: a dark disc with the number in white; it stays upright however its holder is turned.
platform::render::TextMesh* CountBadge(SceneObject* parent, Vector3 at, Color disc) {
    SceneObject* badge = SceneObject::Create("Count", parent->transform());
    badge->transform()->SetLocalPosition(at);
    Part(badge, "Disc", kSphere, disc, {0, 0, 0.02f}, {0.56f, 0.56f, 0.05f}, kMark);
    return Label(badge, "0", {0, 0, -0.02f}, 0.36f, Color::White());
}

void SideTunnel(SceneObject& root) {
    auto* tunnel = root.AddComponent<mx::TunnelComponent>();
    gp::BoardLayers::AddBoxCollider(root);
    SceneObject* visuals = SceneObject::Create("Visuals", root.transform());
    // The chute: a slate body, its dark mouth open toward the fed cell (local +x), a chevron pointing there and the
    // count in the corner away from the mouth.
    Part(visuals, "Body", kRounded, {0.34f, 0.38f, 0.5f}, {0, 0, 0.1f}, {1.36f, 1.3f, 0.3f}, kBase);
    Part(visuals, "Rim", kRounded, {0.5f, 0.56f, 0.72f}, {0.46f, 0, 0.05f}, {0.3f, 1.3f, 0.3f}, kFace);
    Part(visuals, "Mouth", kRounded, {0.05f, 0.06f, 0.09f}, {0.46f, 0, 0}, {0.16f, 1.02f, 0.3f}, kMark);
    for (float sign : {1.0f, -1.0f}) {
        SceneObject* arm = Part(visuals, "Chevron", kRounded, {0.95f, 0.78f, 0.3f}, {0.08f, -0.18f + 0.1f * sign, 0},
                                {0.34f, 0.1f, 0.1f}, kMark);
        arm->transform()->SetLocalEulerAngles({0, 0, -35.0f * sign});
    }
    tunnel->VisualsRoot = visuals->GetHandle();
    tunnel->BoxCountTxt =
        platform::Handle<platform::render::TextMesh>(CountBadge(visuals, {-0.3f, 0.3f, -0.05f}, {0.12f, 0.13f, 0.2f}));
}

void CentreTunnel(SceneObject& root) {
    auto* tunnel = root.AddComponent<gp::CenterTunnelComponent>();
    gp::BoardLayers::AddBoxCollider(root);
    SceneObject* visuals = SceneObject::Create("Visuals", root.transform());
    // A round hole in the cell: a violet ring around a deep well, with the count in the middle.
    Part(visuals, "Plate", kRounded, {0.23f, 0.2f, 0.33f}, {0, 0, 0.12f}, {1.32f, 1.32f, 0.3f}, kBase);
    Part(visuals, "Ring", kSphere, {0.56f, 0.42f, 0.86f}, {0, 0, 0.06f}, {1.16f, 1.16f, 0.1f}, kFace);
    Part(visuals, "Well", kSphere, {0.05f, 0.04f, 0.09f}, {0, 0, 0.02f}, {0.86f, 0.86f, 0.1f}, kMark);
    tunnel->VisualsRoots.push_back(visuals->GetHandle());
    tunnel->Txt = platform::Handle<platform::render::TextMesh>(
        Label(visuals, "0", {0, 0, -0.04f}, 0.44f, {0.85f, 0.8f, 1.0f, 1}));
    // Shown for a tunnel that disappears once empty: the cell stays shut.
    SceneObject* blocked =
        Part(visuals, "GridBlocked", kRounded, {0.1f, 0.1f, 0.12f, 0.6f}, {0, 0, 0.01f}, {1.2f, 0.14f, 0.1f}, kCount);
    blocked->SetActive(false);
    tunnel->GridBlocked = blocked->GetHandle();
}

void Gift(SceneObject& root) {
    auto* gift = root.AddComponent<mx::GiftBoxComponent>();
    gp::BoardLayers::AddBoxCollider(root);
    // A wrapped present: a pink box, a gold ribbon across it both ways and a bow on top.
    const Color ribbon{0.98f, 0.82f, 0.3f};
    Part(&root, "Box", kRounded, {0.88f, 0.27f, 0.5f}, {0, -0.05f, 0.1f}, {1.24f, 1.14f, 0.3f}, kBase);
    Part(&root, "Lid", kRounded, {0.96f, 0.38f, 0.6f}, {0, 0.34f, 0.06f}, {1.32f, 0.34f, 0.3f}, kFace);
    Part(&root, "RibbonV", kBox, ribbon, {0, -0.02f, 0.02f}, {0.2f, 1.2f, 0.1f}, kMark);
    Part(&root, "RibbonH", kBox, ribbon, {0, -0.12f, 0.02f}, {1.24f, 0.18f, 0.1f}, kMark);
    for (float sign : {1.0f, -1.0f}) {
        SceneObject* loop = Part(&root, "Bow", kSphere, ribbon, {0.2f * sign, 0.56f, 0}, {0.36f, 0.24f, 0.1f}, kMark);
        loop->transform()->SetLocalEulerAngles({0, 0, 25.0f * sign});
    }
    gift->Txt =
        platform::Handle<platform::render::TextMesh>(CountBadge(&root, {0.36f, -0.36f, -0.05f}, {0.45f, 0.08f, 0.22f}));
}

void Gate(SceneObject& root) {
    // The gate stands on the lower edge of its cell, turned a quarter (its local x runs up the board): its area is
    // the three columns around it, two rows up from the line.
    auto* gate = root.AddComponent<mx::GateComponent>();
    auto* area = root.AddComponent<platform::BoxCollider>();
    area->SetCenter({1.5f, 0, 0});
    area->SetSize({2.9f, 4.3f, 1.0f});
    SceneObject* look = SceneObject::Create("Visuals", root.transform());
    Part(look, "Glow", kRounded, {0.3f, 0.9f, 1.0f, 0.28f}, {0, 0, 0.1f}, {0.42f, 4.4f, 0.1f}, kFace);
    Part(look, "Bar", kRounded, {0.55f, 0.97f, 1.0f}, {0, 0, 0.05f}, {0.14f, 4.3f, 0.1f}, kMark);
    Part(look, "Pill", kRounded, {0.05f, 0.28f, 0.38f}, {0, 1.75f, 0.02f}, {0.52f, 0.8f, 0.1f}, kMark);
    platform::render::TextMesh* factor = Label(&root, "x2", {0, 1.75f, -0.04f}, 0.34f, Color::White());
    factor->gameObject()->SetName("Factor");
    factor->transform()->SetLocalEulerAngles({0, 0, -90});
    gate->Text = platform::Handle<platform::render::TextMesh>(factor);
}

void Elevator(SceneObject& root) {
    auto* elevator = root.AddComponent<mx::ElevatorComponent>();
    // A square shaft around its 2 x 2 cells: the door under them and a hazard-striped frame with corner rails.
    SceneObject* door =
        Part(&root, "Door", kRounded, {0.16f, 0.17f, 0.24f}, {0, 0, 0.3f}, {2.96f, 2.96f, 0.1f}, layers::Panel + 1);
    Part(door, "Seam", kBox, {0.06f, 0.06f, 0.1f}, {0, 0, -0.1f}, {0.02f, 1.0f, 0.1f}, layers::Panel + 2);
    elevator->TopDoor = door->GetHandle();
    const Color amber{0.98f, 0.72f, 0.16f}, dark{0.13f, 0.12f, 0.1f};
    const float edge = 1.5f;
    for (int side = 0; side < 4; ++side) {
        const bool horizontal = side < 2;
        const float offset = (side % 2 == 0 ? 1.0f : -1.0f) * edge;
        const Vector3 at = horizontal ? Vector3{0, offset, 0.2f} : Vector3{offset, 0, 0.2f};
        const Vector3 size = horizontal ? Vector3{3.12f, 0.14f, 0.1f} : Vector3{0.14f, 3.12f, 0.1f};
        Part(&root, "Frame", kBox, amber, at, size, kBase);
        for (int stripe = -3; stripe <= 3; ++stripe) {
            const float s = static_cast<float>(stripe) * 0.42f;
            SceneObject* mark =
                Part(&root, "Stripe", kBox, dark, horizontal ? Vector3{s, offset, 0.15f} : Vector3{offset, s, 0.15f},
                     {0.08f, 0.2f, 0.1f}, kBase);
            mark->transform()->SetLocalEulerAngles({0, 0, 45});
        }
    }
    for (float x : {-edge, edge})
        for (float y : {-edge, edge})
            Part(&root, "Rail", kSphere, {0.85f, 0.86f, 0.9f}, {x, y, 0.1f}, {0.26f, 0.26f, 0.1f}, kFace);
}
} // namespace

void RegisterSpawnerTemplates() {
    platform::Templates::RegisterIfMissing("Levels/Tunnel", SideTunnel);
    platform::Templates::RegisterIfMissing("Levels/CenterTunnel", CentreTunnel);
    platform::Templates::RegisterIfMissing("Levels/GiftBox", Gift);
    platform::Templates::RegisterIfMissing("Levels/Gate", Gate);
    platform::Templates::RegisterIfMissing("Levels/Elevator", Elevator);
}

} // namespace content::gameplay
