#include "content/gameplay/BoardFrame.h"

#include "content/gameplay/BoardViewParts.h"
#include "content/gameplay/BoardViews.h"

#include "gameplay/box/BoxComponent.h"
#include "gameplay/controls/BoardCamera.h"
#include "gameplay/dock/DockHandler.h"
#include "levels/board/BoardComponents.h"
#include "levels/loader/LevelLoader.h"
#include "levels/resources/ResourceTypes.h"
#include "mechanics/magnet/PowerUpMagnet.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace content::gameplay {

using platform::Color;
using platform::SceneObject;
using namespace platform::render;
using namespace parts;

namespace {
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}
const Color kNight{0.1f, 0.11f, 0.16f}, kPanelBody{0.2f, 0.22f, 0.31f};
constexpr int kBands = 12;
constexpr float kPanelCorner = 0.55f;
} // namespace

BoardFrameColours FrameColoursOfZone() {
    BoardFrameColours colours;
    const auto* zoning = platform::FindObjectOfType<levels::board::ZoningHandlerBase>();
    const auto* loader = platform::FindObjectOfType<levels::LevelLoader>();
    const Dravelin::Common::ZoningData* zone =
        zoning ? zoning->CurrentZoningSet(loader && loader->IsHardLevel) : nullptr;
    if (!zone || !zone->WallBoardMat) return colours;
    // The zone's wall colour, deep and quiet behind the board: lighter at the top, darker towards the lanes.
    const Color wall = zone->WallBoardMat->color;
    colours.top = Mix(wall, kNight, 0.55f);
    colours.bottom = Mix(wall, kNight, 0.85f);
    colours.frame = Mix(wall, Color::White(), 0.25f);
    return colours;
}

void BoardBackdrop::Awake() {
    // Bands of flat quads, far behind the board, stepping from the top colour to the bottom one (flat shapes the
    // renderer keeps from frame to frame).
    auto* root = Child(gameObject(), "Backdrop", {0, 0, 40});
    for (int i = 0; i < kBands; ++i) {
        const float y = 0.5f - (static_cast<float>(i) + 0.5f) / kBands;
        // Each band overlaps the next a little, so that no seam shows between them.
        AddMesh(Child(root, "Backdrop", {0, y, 0}, {1, 1.02f / kBands, 1}), MeshKind::Quad, Color::White(),
                layers::Backdrop);
    }
    root_ = root->GetHandle();
    SetColours(BoardFrameColours{}.top, BoardFrameColours{}.bottom);
}

void BoardBackdrop::SetColours(Color top, Color bottom) {
    SceneObject* root = root_.Get();
    if (!root) return;
    int i = 0;
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true))
        r->sharedMaterial()->SetColor(Mix(top, bottom, static_cast<float>(i++) / (kBands - 1)));
}

void BoardBackdrop::LateUpdate() {
    auto* camera = gameObject()->GetComponent<Camera>();
    SceneObject* root = root_.Get();
    if (!camera || !root) return;
    const float height = camera->orthographicSize * 2, aspect = camera->aspect();
    if (height == shownHeight_ && aspect == shownAspect_) return;
    shownHeight_ = height;
    shownAspect_ = aspect;
    // A little larger than the view, so that no edge ever shows.
    root->transform()->SetLocalScale({height * aspect * 1.05f + 1, height * 1.05f + 1, 1});
}

SceneObject* AddBoardPanel(platform::Vector3 centre, platform::Vector2 size, const BoardFrameColours& colours) {
    auto* panel = SceneObject::Create("Board Panel");
    panel->transform()->SetPosition({centre.x, centre.y, 1.75f});
    auto* growth = panel->AddComponent<BoardPanelGrowth>();
    const float w = size.x + 0.4f, h = size.y + 0.4f;
    growth->Top = centre.y + h * 0.5f;
    auto part = [&](const char* name, MeshKind kind, platform::Vector3 at, float width, float height, Color c,
                    int order) {
        auto* o = Child(panel, name, at, {width, height, 0.1f});
        AddMesh(o, kind, c, order);
        growth->Parts.push_back({o->GetHandle(), width, height, at.y});
    };
    // A soft shadow below and to the right, a rounded frame in the zone's colour, and the flat panel inside it.
    part("PanelShadow", MeshKind::RoundedBox, {0.15f, -0.3f, 0.02f}, w + 0.6f, h + 0.6f, {0, 0, 0, 0.4f},
         layers::PanelShadow);
    part("PanelFrame", MeshKind::RoundedBox, {0, 0, 0.01f}, w + 0.5f, h + 0.5f, colours.frame, layers::PanelShadow);
    part("Panel", MeshKind::Quad, {0, 0, 0}, w, h, kPanelBody, layers::Panel);
    growth->Grow(0);
    return panel;
}

void BoardPanelGrowth::Grow(float grown) {
    grown_ = grown;
    for (const Part& part : Parts)
        if (SceneObject* o = part.object.Get()) {
            platform::Transform* t = o->transform();
            const platform::Vector3 at = t->localPosition();
            t->SetLocalPosition({at.x, part.y + grown * 0.5f, at.z});
            t->SetLocalScale({part.width, part.height + grown, 0.1f});
            if (auto* r = o->GetComponent<MeshRenderer>(); r && r->mesh())
                r->mesh()->cornerRadius = kPanelCorner / std::min(part.width, part.height + grown);
        }
}

void BoardPanelGrowth::Start() {
    camera_ = platform::Handle<::gameplay::BoardCamera>(::gameplay::BoardCamera::Instance());
}

void BoardPanelGrowth::LateUpdate() {
    ::gameplay::BoardCamera* camera = camera_.Get();
    if (!camera) return;
    // The camera fits the screen first (it may not have seen a resize yet this frame).
    camera->Refit(Screen::width(), Screen::height());
    const float grown = std::clamp(camera->TopOfBand() - 0.55f - Top, 0.0f, std::max(0.0f, MaxGrowth));
    if (std::fabs(grown - grown_) >= 1e-3f) Grow(grown);
}

void MagnetDimming::Start() {
    magnet_ = platform::Handle<mechanics::PowerUpMagnet>(gameObject()->GetComponent<mechanics::PowerUpMagnet>());
}

void MagnetDimming::LateUpdate() {
    mechanics::PowerUpMagnet* magnet = magnet_.Get();
    const bool choosing = magnet && magnet->WaitingForInput();
    if (!choosing && !dimming_) return;
    dimming_ = choosing;
    for (BoxView* view : platform::FindObjectsOfType<BoxView>()) {
        auto* box = view->gameObject()->GetComponent<::gameplay::BoxComponent>();
        const bool offered = box && (box->CanClick || box->IsRevealing()) &&
                             !mechanics::PowerUpMagnet::IsToggleBoxLockedForMagnet(box) &&
                             mechanics::PowerUpMagnet::IsEligible(box);
        view->SetDimmed(choosing && !offered);
    }
}

void FullTag::LateUpdate() {
    ::gameplay::DockHandler* dock = Dock.Get();
    SceneObject* tag = Tag.Get();
    if (!dock || !tag) return;
    // A full dock refuses every ball; a ball passing the entry only holds the next one back a moment.
    const bool refusing = dock->GetBallsCount() >= dock->MaxBalls();
    if (tag->activeSelf() != refusing) tag->SetActive(refusing);
}

} // namespace content::gameplay
