#include "content/gameplay/BoosterTemplates.h"

#include "content/gameplay/BoardFrame.h"

#include "content/gameplay/BoardViews.h"
#include "gameplay/boosters/PowerUpCannon.h"
#include "gameplay/boosters/PowerUpShuffle.h"
#include "mechanics/magnet/PowerUpMagnet.h"
#include "gameplay/boosters/TutorialBoosters.h"
#include "gameplay/dock/DockLockKeyComponent.h"
#include "gameplay/hints/BoosterHintTarget.h"
#include "gameplay/hints/FailureDetector.h"
#include "gameplay/revive/ReviveHandler.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/render/Mesh.h"
#include "platform/render/TextMesh.h"

namespace content::gameplay {

namespace gp = ::gameplay;
using Dravelin::Common::PowerUpTypeEnum;
using platform::Color;
using platform::SceneObject;
using platform::Vector3;
using platform::render::MeshKind;

namespace {
constexpr int kRoundedBox = static_cast<int>(MeshKind::RoundedBox), kSphere = static_cast<int>(MeshKind::Sphere),
              kCylinder = static_cast<int>(MeshKind::Cylinder), kCapsule = static_cast<int>(MeshKind::Capsule);
const Color kHand{0.98f, 0.9f, 0.8f}, kGold{0.95f, 0.76f, 0.22f}, kSteel{0.42f, 0.46f, 0.56f},
    kAnchor{0.3f, 0.34f, 0.48f};
// The anchors sit in a row under the lanes: shuffle, magnet, cannon from left to right.
constexpr float kAnchorSpacing = 3.2f, kAnchorAboveBottom = 1.3f, kBarHeight = 2.6f, kBackdropDepth = 40.0f;
// The bar is drawn over every part of the lanes (their marks included); its plates, labels and the pointing hand
// over the bar.
constexpr int kBarOrder = 13, kPlateOrder = 14, kHandOrder = 16;
const Color kBarColour{0.1f, 0.11f, 0.16f};
// The hand hovers over what it points at.
const Vector3 kHandOffset{0, 1.25f, -0.6f};
const char* const kNames[] = {"Shuffle", "Magnet", "Cannon"};

void AddHandLook(SceneObject& hand) {
    // A pointing hand: the palm above, the finger pointing down at its target.
    AddLookPart(&hand, "Palm", kRoundedBox, kHand, {0, 0.35f, 0}, {0.55f, 0.5f, 0.2f}, kHandOrder);
    AddLookPart(&hand, "Finger", kCapsule, kHand, {0, -0.12f, 0}, {0.2f, 0.6f, 0.2f}, kHandOrder);
    AddLookPart(&hand, "Cuff", kRoundedBox, Color{0.35f, 0.6f, 0.95f}, {0, 0.7f, 0}, {0.6f, 0.2f, 0.2f}, kHandOrder);
}

void AddKeyLook(SceneObject& key, float scale) {
    AddLookPart(&key, "Bow", kSphere, kGold, {-0.22f * scale, 0, 0}, Vector3{0.32f, 0.32f, 0.2f} * scale, 9);
    AddLookPart(&key, "Blade", kRoundedBox, kGold, {0.12f * scale, 0, 0}, Vector3{0.45f, 0.1f, 0.1f} * scale, 9);
    AddLookPart(&key, "Bit", kRoundedBox, kGold, {0.3f * scale, -0.08f * scale, 0}, Vector3{0.08f, 0.16f, 0.1f} * scale,
                9);
}

SceneObject* NewHand(SceneObject* parent, Vector3 local) {
    SceneObject* hand = platform::Instantiate(BoosterTemplates::PointingHand, parent->transform(), false);
    hand->transform()->SetLocalPosition(local);
    return hand;
}

void TutorialTemplate(const char* name, PowerUpTypeEnum type) {
    platform::Templates::RegisterIfMissing(name, [type](SceneObject& root) {
        auto* tutorial = root.AddComponent<gp::TutorialBoosters>();
        tutorial->PowerUpType = type;
        // The tutorial is created under the level root (at the board's bottom); its hand points at the anchor.
        const BoosterLayout layout;
        const Vector3 anchor = BoosterAnchorPosition(layout, static_cast<int>(type));
        const Vector3 local = anchor - Vector3{0, layout.BoardBottom, 0} + kHandOffset;
        auto* first = SceneObject::Create("FirstPhase", root.transform());
        NewHand(first, local);
        auto* label = SceneObject::Create("Hint", first->transform());
        label->transform()->SetLocalPosition(local + Vector3{0, 1.2f, 0});
        auto* text = label->AddComponent<platform::render::TextMesh>();
        text->text = std::string("Try the ") + kNames[static_cast<int>(type)] + "!";
        text->fontSize = 24;
        text->characterSize = 0.25f;
        text->sortingOrder = kHandOrder;
        tutorial->FirstPhaseObjects.emplace_back(first);
        if (type == PowerUpTypeEnum::Magnet) {
            // The magnet waits for a box: the second phase points at the board.
            auto* second = SceneObject::Create("SecondPhase", root.transform());
            NewHand(second, Vector3{0, 1.5f, 0} + kHandOffset);
            tutorial->SecondPhaseObjects.emplace_back(second);
        }
    });
}
} // namespace

std::vector<std::string> BoosterTemplates::TutorialCanvases() {
    return {"", "", TutorialMagnet, TutorialShuffle, TutorialCannon};
}

Vector3 BoosterAnchorPosition(const BoosterLayout& layout, int powerUpType) {
    static const float column[] = {-1, 0, 1};
    const float x = powerUpType >= 0 && powerUpType <= 2 ? column[powerUpType] * kAnchorSpacing : 0;
    return {x, layout.ViewBottom + kAnchorAboveBottom, 0};
}

void RegisterBoosterTemplates() {
    platform::Templates::RegisterIfMissing(BoosterTemplates::PointingHand,
                                           [](SceneObject& root) { AddHandLook(root); });
    platform::Templates::RegisterIfMissing(BoosterTemplates::Cannon, [](SceneObject& root) {
        // The root's first child carries the hopper first and the barrel with its shoot point.
        auto* body = SceneObject::Create("Cannon", root.transform());
        auto* hopper = SceneObject::Create("Hopper", body->transform());
        hopper->transform()->SetLocalPosition({0, 1.4f, 0});
        AddLookPart(body, "Hood", kSphere, kSteel, {0, 0.2f, 0.3f}, {2.0f, 2.0f, 0.4f}, 6);
        AddLookPart(body, "Band", kRoundedBox, kGold, {0, 0.2f, 0.2f}, {2.1f, 0.25f, 0.3f}, 7);
        AddLookPart(body, "WheelLeft", kSphere, Color{0.3f, 0.2f, 0.14f}, {-1.0f, -0.6f, 0.1f}, {0.8f, 0.8f, 0.3f}, 8);
        AddLookPart(body, "WheelRight", kSphere, Color{0.3f, 0.2f, 0.14f}, {1.0f, -0.6f, 0.1f}, {0.8f, 0.8f, 0.3f}, 8);
        auto* barrel = SceneObject::Create("Cylinder", body->transform());
        AddLookPart(barrel, "Tube", kCylinder, Color{0.22f, 0.24f, 0.3f}, {0, -0.8f, 0}, {0.9f, 1.6f, 0.9f}, 9);
        AddLookPart(barrel, "Muzzle", kRoundedBox, kGold, {0, -1.6f, -0.1f}, {1.05f, 0.25f, 0.3f}, 10);
        auto* shoot = SceneObject::Create(gp::PowerUpCannon::ShootPointName, barrel->transform());
        shoot->transform()->SetLocalPosition({0, -1.7f, 0});
    });
    platform::Templates::RegisterIfMissing(BoosterTemplates::DockKeyVisual,
                                           [](SceneObject& root) { AddKeyLook(root, 1.4f); });
    platform::Templates::RegisterIfMissing(BoosterTemplates::DockLockKey, [](SceneObject& root) {
        auto* key = root.AddComponent<gp::DockLockKeyComponent>();
        key->VisualKeyPrefab = BoosterTemplates::DockKeyVisual;
        AddKeyLook(root, 1.3f);
    });
    TutorialTemplate(BoosterTemplates::TutorialMagnet, PowerUpTypeEnum::Magnet);
    TutorialTemplate(BoosterTemplates::TutorialShuffle, PowerUpTypeEnum::Shuffle);
    TutorialTemplate(BoosterTemplates::TutorialCannon, PowerUpTypeEnum::Cannon);
}

void AddBoosterObjects(const BoosterLayout& layout) {
    RegisterBoosterTemplates();
    auto* boosters = SceneObject::Create("Boosters");

    auto* cannonStand = SceneObject::Create("CannonPosition", boosters->transform());
    cannonStand->transform()->SetPosition({0, layout.BoardBottom + 3.0f, -1});
    auto* ballsCentre = SceneObject::Create("BallsCenterPosition", boosters->transform());
    ballsCentre->transform()->SetPosition({0, layout.BoardBottom + 5.0f, -1});
    auto* cannon = boosters->AddComponent<gp::PowerUpCannon>();
    cannon->CannonPrefab = BoosterTemplates::Cannon;
    cannon->CannonPosition = platform::Handle<platform::Transform>(cannonStand->transform());
    cannon->BallsCenterPosition = platform::Handle<platform::Transform>(ballsCentre->transform());

    auto* shufflePos = SceneObject::Create("ShufflePos", boosters->transform());
    shufflePos->transform()->SetPosition({0, (layout.FrontY + layout.LoopTop) * 0.5f - 0.6f, -1});
    boosters->AddComponent<gp::PowerUpShuffle>()->ShufflePos =
        platform::Handle<platform::Transform>(shufflePos->transform());

    boosters->AddComponent<::mechanics::PowerUpMagnet>();
    boosters->AddComponent<MagnetDimming>();

    // The revive's spots: when a revive places its boxes, each free spot moves onto a free cell of the board
    // (nearest the outlet), where its box is played like any other and its balls roll home through the board.
    auto* revive = boosters->AddComponent<gp::ReviveHandler>();
    for (int i = 0; i < 6; ++i) {
        auto* spot = SceneObject::Create("ReviveSpot_" + std::to_string(i), boosters->transform());
        spot->transform()->SetPosition({-3.75f + 1.5f * static_cast<float>(i), layout.BoardBottom, 0});
        revive->BoxReviveSpots.emplace_back(spot);
    }

    boosters->AddComponent<gp::FailureDetector>();
    // The strip where the booster buttons go: a band of its own under the lanes' shown customers, drawn over
    // everything of the lanes. Its backdrop runs on below the screen's edge, so that the queue behind the shown
    // trays never peeks out under it, and a lighter edge along its top marks the queue going on.
    const float barTop = layout.ViewBottom + kBarHeight;
    AddLookPart(boosters, "BoosterBar", kRoundedBox, kBarColour, {0, layout.ViewBottom + kBarHeight * 0.5f, -0.2f},
                {14, kBarHeight, 0.1f}, kBarOrder);
    AddLookPart(boosters, "BoosterBackdrop", static_cast<int>(MeshKind::Quad), kBarColour,
                {0, barTop - kBackdropDepth * 0.5f, -0.1f}, {60, kBackdropDepth, 1}, kBarOrder);
    AddLookPart(boosters, "BoosterBarEdge", static_cast<int>(MeshKind::Quad), Color{0.32f, 0.35f, 0.46f},
                {0, barTop, -0.26f}, {60, 0.08f, 1}, kBarOrder);
    for (int type = 0; type <= 2; ++type) {
        auto* anchor = SceneObject::Create(std::string("BoosterAnchor_") + kNames[type], boosters->transform());
        anchor->transform()->SetPosition(BoosterAnchorPosition(layout, type));
        AddLookPart(anchor, "Plate", kRoundedBox, kAnchor, {0, 0, -0.3f}, {1.3f, 1.3f, 0.2f}, kPlateOrder);
        auto* target = anchor->AddComponent<gp::BoosterHintTarget>();
        target->PowerUpType = static_cast<PowerUpTypeEnum>(type);
        SceneObject* hand = NewHand(anchor, kHandOffset);
        hand->SetActive(false);
        target->PointingHand = hand->GetHandle();
        auto* label = SceneObject::Create("Label", anchor->transform());
        label->transform()->SetLocalPosition({0, 0, -0.5f});
        auto* text = label->AddComponent<platform::render::TextMesh>();
        text->text = kNames[type];
        text->fontSize = 20;
        text->characterSize = 0.14f;
        text->sortingOrder = kPlateOrder + 1;
    }
}

} // namespace content::gameplay
