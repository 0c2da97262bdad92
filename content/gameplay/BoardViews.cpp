/*
 * Builds the looks of balls, boxes, trays, the belt, the dock's parts and the board-full popup
 * from primitive meshes, together with the animator controllers that move them. The views' Awake
 * methods create the child objects, and the box's also hands handles to the game component beside
 * it; their Start methods apply the colours. CustomerView then follows its customer through the
 * change event. Animation tracks find parts by path, so a child name such as "Model/Lid" has to be
 * the same in the view and in the controller. A smaller z lies nearer the viewer, and the layers
 * values give the sorting order.
 */
#include "content/gameplay/BoardViews.h"

#include "content/gameplay/BoardViewParts.h"

#include "gameplay/ball/BallComponent.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/customers/CustomerComponent.h"
#include "gameplay/dock/DockLoop.h"
#include "gameplay/render/ItemMaterials.h"
#include "gameplay/render/OutlineRenderer.h"
#include "levels/board/BoardComponents.h"
#include "levels/resources/ResourceManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"

#include <memory>
#include <string>

namespace content::gameplay {

namespace gp = ::gameplay;
using platform::Color;
using platform::SceneObject;
using platform::Vector3;
using platform::Vector4;
using namespace platform::render;
using namespace parts;

namespace {
const Color kClosed{0.55f, 0.57f, 0.64f}, kPanel{0.2f, 0.22f, 0.31f}, kBelt{0.33f, 0.36f, 0.46f};
const Color kBeltRim{0.12f, 0.13f, 0.19f}, kBeltLine{0.42f, 0.46f, 0.57f}, kSeat{0.1f, 0.1f, 0.14f, 0.55f};
const Color kHiddenTray{0.45f, 0.47f, 0.55f};
// Depth: a soft shadow down and to the right of every box and tray, and a light rim that keeps the darkest colours
// (black, navy) apart from the dark board.
const Color kDropShadow{0, 0, 0, 0.38f}, kRim{0.86f, 0.9f, 1, 0.55f};
// The z of 0.5 puts the shadow behind the other parts of a box or tray model, whose own offsets go
// no further back than 0.45.
const Vector3 kShadowOffset{0.1f, -0.16f, 0.5f};
// Box and tray sizes in world units: a box fills most of its 1.5-unit cell; a tray holds its seats in a row.
constexpr float kBoxSize = 1.32f, kSlotBall = 0.36f, kTrayWidth = 1.72f, kTrayHeight = 0.78f, kSeatBall = 0.46f;

// A sideways shake of the model: the refusal.
AnimationTrack Shake(float amplitude) {
    // With an amplitude of 0.12 the model goes to 0.12, -0.12, 0.072 and -0.042. The first and
    // last keys are zero, so the model ends where it began.
    return Track("Model", AnimatedProperty::LocalPosition,
                 {Key(0, 0), Key(0.15f, amplitude), Key(0.35f, -amplitude), Key(0.55f, amplitude * 0.6f),
                  Key(0.75f, -amplitude * 0.35f), Key(1, 0)});
}
} // namespace

Color ItemColor(Dravelin::Common::ItemTypesEnum type) {
    static const Color palette[18] = {{0.93f, 0.29f, 0.31f}, {0.45f, 0.78f, 0.98f}, {0.98f, 0.85f, 0.25f},
                                      {0.62f, 0.40f, 0.88f}, {0.35f, 0.80f, 0.40f}, {0.98f, 0.55f, 0.78f},
                                      {0.98f, 0.58f, 0.20f}, {0.16f, 0.50f, 0.26f}, {0.18f, 0.28f, 0.75f},
                                      {0.55f, 0.36f, 0.22f}, {0.15f, 0.15f, 0.17f}, {0.96f, 0.96f, 0.96f},
                                      {0.70f, 0.92f, 0.25f}, {0.80f, 0.66f, 0.95f}, {0.15f, 0.62f, 0.70f},
                                      {0.62f, 0.12f, 0.16f}, {0.25f, 0.85f, 0.80f}, {0.55f, 0.55f, 0.58f}};
    int v = static_cast<int>(type);
    // The palette covers values 1 to 18, so value 3 takes palette[2], a yellow. Any other value, 0
    // included, gets the closed grey instead of reading outside the array.
    return v >= 1 && v <= 18 ? palette[v - 1] : kClosed;
}

// The ball material's own colour wins when a resource manager exists and has visuals with such a
// material for this type. In every other case the palette colour is used, so callers always get
// something to paint with.
platform::Color ShownColor(Dravelin::Common::ItemTypesEnum type) {
    if (Dravelin::Common::ResourceManager::Instance())
        if (auto visuals = gp::ItemMaterials::VisualsOf(type); visuals && visuals->BallMat)
            return visuals->BallMat->color;
    return ItemColor(type);
}

// The controller is built on the first call and then shared by every box as const data, so nothing
// that belongs to a single box may be put into it.
std::shared_ptr<const AnimatorController> BoxAnimations() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        const std::string lid = "Model/Lid", warn = "Model/Warn", slots = "Model/Slots";
        // The lid grows to 1.3 and moves up 0.45 during the state and is switched off only at its
        // very end, while the slots are on from the first key. The balls are therefore already
        // there when the lid uncovers them.
        auto lidAway = [&] {
            return std::vector<AnimationTrack>{
                Scale(lid, {{0, 1}, {1, 1.3f}}),
                Track(lid, AnimatedProperty::LocalPosition, {Key(0, 0), Key(1, 0, 0.45f)}),
                Shown(lid, 1, 0),
                Shown(slots, 1, 1),
                Scale("Model", {{0, 1}, {0.5f, 1.08f}, {1, 1}}),
            };
        };
        // A trigger may cut into a state that has not finished, for example Launch during the 0.22
        // of Activate. Launch, EmptyOut and CantClickMaxBalls therefore set the lid off and the
        // slots on themselves instead of relying on Activate having reached its last key. EmptyOut
        // shrinks the model to 0 and names no next state, so the box does not return to Rest and
        // its former size. Rest has no tracks.
        return Controller(
            "Box", {"Activate", "DeActivate", "CantClick", "CantClickMaxBalls", "EmptyOut", "Launch"},
            {
                State("Rest", 1, {}, ""),
                State("Activate", 0.22f, lidAway(), "Rest"),
                State("DeActivate", 0.2f,
                      {Scale(lid, {{0, 1.3f}, {1, 1}}),
                       Track(lid, AnimatedProperty::LocalPosition, {Key(0, 0, 0.45f), Key(1, 0)}), Shown(lid, 1, 1),
                       Shown(slots, 1, 0)},
                      "Rest"),
                // A closed box shakes its lid; a full board makes an open box shake and flash red.
                State("CantClick", 0.32f, {Shake(0.12f), Shown(lid, 1, 1), Scale(lid, {{0, 1}})}, "Rest"),
                State("CantClickMaxBalls", 0.4f,
                      {Shake(0.1f), Shown(lid, 0, 0), Shown(slots, 1, 1), Shown(warn, 1, 0),
                       Track(warn, AnimatedProperty::ColorAlpha, {Key(0, 0.7f), Key(1, 0)})},
                      "Rest"),
                State("Launch", 0.12f,
                      {Scale("Model", {{0, 1}, {0.4f, 0.9f}, {1, 1}}), Shown(lid, 0, 0), Shown(slots, 1, 1)}, "Rest"),
                State("EmptyOut", 0.25f,
                      {Scale("Model", {{0, 1}, {0.3f, 1.12f}, {1, 0}}), Shown(lid, 0, 0), Shown(slots, 1, 1)}, ""),
            });
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> TrayAnimations() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        const std::string lid = "Model/TrayLid";
        // Open and Close mirror each other: the lid travels between 0 and 0.8 and scales between 1
        // and 1.12, and Close keeps it on throughout while Open hides it at the end. Complete has
        // no next state, so the tray stays at its last size of 1.12.
        return Controller(
            "Tray", {"Open", "Close", "Complete"},
            {
                State("Rest", 1, {}, ""),
                State("Open", 0.25f,
                      {Track(lid, AnimatedProperty::LocalPosition, {Key(0, 0), Key(1, 0, 0.8f)}),
                       Scale(lid, {{0, 1}, {1, 1.12f}}), Shown(lid, 1, 0)},
                      "Rest"),
                State("Close", 0.2f,
                      {Track(lid, AnimatedProperty::LocalPosition, {Key(0, 0, 0.8f), Key(1, 0)}),
                       Scale(lid, {{0, 1.12f}, {1, 1}}), Shown(lid, 1, 1)},
                      "Rest"),
                State("Complete", 0.45f, {Scale("Model", {{0, 1}, {0.35f, 1.18f}, {0.7f, 1.08f}, {1, 1.12f}})}, ""),
            });
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> PopupAnimations() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        // There are no triggers: Show is the default state and plays by itself, then hands over to
        // Shown, which has no tracks and no exit. The panel's last y of 1.45 equals the position
        // AddBoardFullPopup gives it, so both values should be changed together.
        return Controller("Popup", {},
                          {State("Show", 0.22f,
                                 {Scale("Panel", {{0, 0.4f}, {0.6f, 1.08f}, {1, 1}}),
                                  Track("Panel", AnimatedProperty::LocalPosition, {Key(0, 0, 1.1f), Key(1, 0, 1.45f)})},
                                 "Shown"),
                           State("Shown", 1, {}, "")});
    }();
    return controller;
}

void BallView::Awake() {
    auto* model = Child(gameObject(), "Model", {}, {0.56f, 0.56f, 0.56f});
    MeshRenderer* r = AddMesh(model, MeshKind::Sphere, kClosed, layers::Ball);
    renderer_ = platform::Handle<MeshRenderer>(r);
    // The view remembers the material it made itself, so that Start can tell whether another one
    // has been put on the renderer since.
    own_ = r->sharedMaterial();
}

void BallView::Start() {
    auto* ball = gameObject()->GetComponent<gp::BallComponent>();
    MeshRenderer* r = renderer_.Get();
    // Only the view's own material is painted. If the renderer carries a different one by now, its
    // colour belongs to whoever set it and is left alone.
    if (ball && r && r->sharedMaterial() == own_) own_->SetColor(ItemColor(ball->ItemType));
}

// The parts are created even without a BoxComponent; the component only receives handles to them
// when it exists. Start and LateUpdate work on what is made here, so a renamed or dropped part has
// to be followed up there and in BoxAnimations.
void BoxView::Awake() {
    auto* box = gameObject()->GetComponent<gp::BoxComponent>();
    auto* model = Child(gameObject(), "Model");
    if (box) box->VisualsRoot = model->GetHandle();
    auto* shadow = Child(model, "Shadow", kShadowOffset, {kBoxSize + 0.04f, kBoxSize + 0.04f, 0.1f});
    AddMesh(shadow, MeshKind::RoundedBox, kDropShadow, layers::Shadow);
    // The magnet's mark on a box it offers: a warm glow round the box (its colours untouched), shown while the magnet
    // waits for a pick; the boxes it cannot take are dimmed meanwhile.
    auto* magnet = Child(model, "MagnetIndicator", {0, 0, 0.45f}, {kBoxSize + 0.36f, kBoxSize + 0.36f, 0.05f});
    // At 1.68 units the glow is wider than the 1.5-unit cell and shows 0.18 beyond the box on each
    // side. It is drawn on the shadow layer, below the box itself.
    AddMesh(magnet, MeshKind::RoundedBox, {1, 0.86f, 0.35f, 0.95f}, layers::Shadow);
    magnet->SetActive(false);
    if (box) box->MagnetIndicator = magnet->GetHandle();
    auto* rim = Child(model, "Rim", {0, 0, 0.3f}, {kBoxSize + 0.08f, kBoxSize + 0.08f, 0.1f});
    AddMesh(rim, MeshKind::RoundedBox, kRim, layers::BoxShell);
    // The outline: a shell just larger than the container, shown while the box is open.
    auto* shell = Child(model, "Outline", {0, 0, 0.25f}, {kBoxSize + 0.14f, kBoxSize + 0.14f, 0.3f});
    MeshRenderer* shellMesh = AddMesh(shell, MeshKind::RoundedBox, Color::White(), layers::BoxShell);
    // The shell starts switched off and is handed to the OutlineRenderer. Its size of 1.46 still
    // fits into the 1.5-unit cell, so the outlines of neighbouring boxes do not touch.
    shellMesh->SetEnabled(false);
    auto* outline = shell->AddComponent<gp::OutlineRenderer>();
    outline->renderers.emplace_back(shellMesh);
    outline->SetMaterial(NewMaterial("BoxOutline", {1, 1, 1, 0.9f}));

    auto* container = Child(model, "Container", {0, 0, 0.2f}, {kBoxSize, kBoxSize, 0.3f});
    MeshRenderer* edge = AddMesh(container, MeshKind::RoundedBox, kClosed, layers::Box);
    if (box) box->EdgeMesh = platform::Handle<MeshRenderer>(edge);
    // The balls in the slots, under the lid while it is on: they leave no pixel then, so they are switched off with
    // it (the animations show them as the lid leaves and hide them once it is back) and the frame passes them by.
    auto* slots = Child(model, "Slots");
    // This has to agree with the lid, which starts on: the default Rest state has no tracks that
    // would set either of them.
    slots->SetActive(false);
    slots_ = slots->GetHandle();
    for (int i = 0; i < gp::BoxComponent::MaxSlots; ++i) {
        auto* slot = Child(slots, "Slot", gp::BoxComponent::SlotLocalPosition(i), {kSlotBall, kSlotBall, kSlotBall});
        // Every slot gets a material of its own here, which is why Start has to paint them one by
        // one.
        MeshRenderer* r = AddMesh(slot, MeshKind::Sphere, Darker(kClosed, 0.8f), layers::BoxBall);
        if (box) box->SlotMeshes.emplace_back(r);
    }
    // The red flash of a refusal on a full board.
    auto* warn = Child(model, "Warn", {0, 0, 0.1f}, {kBoxSize, kBoxSize, 0.3f});
    AddMesh(warn, MeshKind::RoundedBox, {0.95f, 0.2f, 0.2f, 0.7f}, layers::BoxLidMark);
    warn->SetActive(false);
    // The lid: the box's colour with a darker handle across it, taken away when the box opens.
    auto* lid = Child(model, "Lid", {0, 0, 0});
    auto* top = Child(lid, "Top", {0, 0, 0.05f}, {kBoxSize - 0.04f, kBoxSize - 0.04f, 0.3f});
    MeshRenderer* topMesh = AddMesh(top, MeshKind::RoundedBox, kClosed, layers::BoxLid);
    if (box) box->TopMesh = platform::Handle<MeshRenderer>(topMesh);
    // The view keeps its own handle as well, because LateUpdate watches this renderer even when
    // there is no BoxComponent.
    top_ = platform::Handle<MeshRenderer>(topMesh);
    auto* handle = Child(lid, "Handle", {0, -0.02f, 0}, {0.78f, 0.2f, 0.1f});
    AddMesh(handle, MeshKind::RoundedBox, {0.05f, 0.05f, 0.08f, 0.35f}, layers::BoxLidMark)->mesh()->cornerRadius =
        0.5f;
    auto* shine = Child(lid, "Shine", {-0.22f, 0.38f, 0}, {0.6f, 0.1f, 0.1f});
    AddMesh(shine, MeshKind::RoundedBox, {1, 1, 1, 0.3f}, layers::BoxLidMark)->mesh()->cornerRadius = 0.5f;
    // The lid's lower part in shade, as if lit from above.
    auto* shade = Child(lid, "Shade", {0, -0.36f, 0}, {kBoxSize - 0.04f, 0.56f, 0.1f});
    // The shade is 0.56 high and centred at -0.36, so its lower edge is at -0.64, exactly the
    // lower edge of the 1.28-unit top. A change to the lid's size has to be carried over to this
    // offset.
    AddMesh(shade, MeshKind::RoundedBox, {0, 0, 0.05f, 0.16f}, layers::BoxLidMark);
    auto* dim = Child(model, "Dim", {0, 0, -0.6f}, {kBoxSize + 0.1f, kBoxSize + 0.1f, 0.1f});
    // The veil must cover everything on the box. Its order is above the markers of AddBoxMarkers,
    // which use BoxLidMark + 1 and + 2, and its z of -0.6 is in front of theirs.
    AddMesh(dim, MeshKind::RoundedBox, {0.04f, 0.05f, 0.08f, 0.62f}, layers::BoxLidMark + 3);
    dim->SetActive(false);
    dim_ = dim->GetHandle();
    gameObject()->AddComponent<Animator>(BoxAnimations());
}

void BoxView::SetDimmed(bool dimmed) {
    // The object is touched only when its state really changes, so callers may repeat the same
    // value every frame. A veil that no longer exists is ignored.
    if (SceneObject* dim = dim_.Get(); dim && dim->activeSelf() != dimmed) dim->SetActive(dimmed);
}

// Waits until the lid's top renderer has been switched off, then does its work once and disables
// the view. The slot balls move from Slots up to the model, so switching Slots off can no longer
// hide them.
void BoxView::LateUpdate() {
    MeshRenderer* top = top_.Get();
    if (!top || top->enabled()) return;
    if (SceneObject* slots = slots_.Get()) {
        // This is a copy of the child list, because SetParent takes balls out of the original
        // while the loop runs.
        const std::vector<platform::Transform*> balls = slots->transform()->children();
        for (platform::Transform* ball : balls)
            ball->SetParent(slots->transform()->parent(), false);
    }
    SetEnabled(false);
}

void BoxView::Start() {
    // Without a resource manager the box keeps the view's materials: paint them from its colour once.
    auto* box = gameObject()->GetComponent<gp::BoxComponent>();
    // When visuals exist for the item type, the box's materials are not the view's to paint, and
    // recolouring them here could change a material shared with other boxes.
    if (!box || gp::ItemMaterials::VisualsOf(box->ItemType)) return;
    const Color colour = ItemColor(box->ItemType);
    // The container is painted at 75 percent of the colour, so an edge stays visible round the
    // brighter lid.
    if (MeshRenderer* edge = box->EdgeMesh.Get()) edge->sharedMaterial()->SetColor(Darker(colour, 0.75f));
    if (MeshRenderer* top = box->TopMesh.Get()) top->sharedMaterial()->SetColor(colour);
    for (const auto& h : box->SlotMeshes)
        if (MeshRenderer* r = h.Get()) r->sharedMaterial()->SetColor(colour);
}

// Creates the tray, one seat per place, the lid and the question mark, and keeps the three
// materials that Refresh recolours. The number of seats is read here once, with 3 as the fallback
// when there is no customer, so a Capacity changed later adds no seats.
void CustomerView::Awake() {
    auto* customer = gameObject()->GetComponent<gp::CustomerComponent>();
    const int seats = customer ? customer->Capacity : 3;
    auto* model = Child(gameObject(), "Model");
    auto* shadow = Child(model, "TrayShadow", kShadowOffset, {kTrayWidth + 0.04f, kTrayHeight + 0.04f, 0.1f});
    AddMesh(shadow, MeshKind::RoundedBox, kDropShadow, layers::Shadow)->mesh()->cornerRadius = 0.4f;
    auto* rim = Child(model, "TrayRim", {0, 0, 0.3f}, {kTrayWidth + 0.08f, kTrayHeight + 0.08f, 0.1f});
    AddMesh(rim, MeshKind::RoundedBox, kRim, layers::Tray)->mesh()->cornerRadius = 0.4f;
    auto* tray = Child(model, "Tray", {0, 0, 0.2f}, {kTrayWidth, kTrayHeight, 0.3f});
    MeshRenderer* body = AddMesh(tray, MeshKind::RoundedBox, kClosed, layers::Tray);
    body->mesh()->cornerRadius = 0.4f;
    tray_ = platform::Handle<MeshRenderer>(body);
    body_ = body->sharedMaterial();
    // All seated balls share this one material, so a single SetColor in Refresh recolours them
    // together.
    ball_ = NewMaterial("SeatBall", kClosed);
    for (int i = 0; i < seats; ++i) {
        Vector3 at = gp::CustomerComponent::SeatLocalPosition(i);
        auto* seat = Child(model, "Seat", {at.x, at.y, 0.1f}, {kSeatBall, kSeatBall, kSeatBall});
        AddMesh(seat, MeshKind::Sphere, kSeat, layers::TraySeat);
        // The seated ball is 0.52 wide against the seat's 0.46, so it covers the dark seat
        // completely once it is switched on.
        auto* seated = Child(model, "SeatBall", at, {kSeatBall + 0.06f, kSeatBall + 0.06f, kSeatBall});
        seated->AddComponent<MeshFilter>(Mesh::Primitive(MeshKind::Sphere));
        seated->AddComponent<MeshRenderer>(ball_)->sortingOrder = layers::TrayBall;
        seated->SetActive(false);
        seatBalls_.emplace_back(seated);
    }
    auto* lid = Child(model, "TrayLid", {0, 0, 0});
    auto* top = Child(lid, "TrayTop", {0, 0, 0.05f}, {kTrayWidth - 0.04f, kTrayHeight - 0.04f, 0.3f});
    MeshRenderer* lidMesh = AddMesh(top, MeshKind::RoundedBox, kClosed, layers::TrayLid);
    lidMesh->mesh()->cornerRadius = 0.4f;
    lidMaterial_ = lidMesh->sharedMaterial();
    auto* handle = Child(lid, "TrayHandle", {0, 0, 0}, {0.7f, 0.16f, 0.1f});
    AddMesh(handle, MeshKind::RoundedBox, {0.05f, 0.05f, 0.08f, 0.35f}, layers::TrayMark)->mesh()->cornerRadius = 0.5f;
    lid_ = lid->GetHandle();
    auto* mark = Child(model, "QuestionMarks", {0, 0, -0.1f});
    AddText(mark, "?", 0.62f, Color::White(), layers::TrayMark + 1, true);
    mark->SetActive(false);
    mark_ = mark->GetHandle();
    gameObject()->AddComponent<Animator>(TrayAnimations());
    if (customer) {
        // The callback captures this, so the subscription must not outlive the view; OnDestroy
        // removes it with the token.
        token_ = customer->OnLookChanged.Subscribe([this]() { Refresh(); });
        subscribed_ = true;
    }
}

void CustomerView::Start() {
    // The customer may have been set up before the first change event arrives, so its present
    // state is drawn once here.
    Refresh();
}

void CustomerView::OnDestroy() {
    // The flag is false when Awake found no customer, in which case there is no token to give
    // back.
    if (!subscribed_) return;
    if (auto* customer = gameObject()->GetComponent<gp::CustomerComponent>()) customer->OnLookChanged -= token_;
    subscribed_ = false;
}

// Compares the customer with what was last drawn and changes only the differences, so it can run
// after any event and any number of times. The lift at the end must happen once only, since it
// adds to the sorting orders.
void CustomerView::Refresh() {
    auto* customer = gameObject()->GetComponent<gp::CustomerComponent>();
    if (!customer || !tray_.Alive()) return;
    auto* animator = gameObject()->GetComponent<Animator>();
    // A hidden tray counts as colour -2. When a hidden customer of type 3 is revealed, the value
    // goes from -2 to 3 and the tray is repainted, although the item type itself has not changed.
    const int colour = customer->IsHidden ? -2 : static_cast<int>(customer->ItemType);
    if (colour != colour_) {
        colour_ = colour;
        const Color c = customer->IsHidden ? kHiddenTray : ShownColor(customer->ItemType);
        body_->SetColor(Darker(c, 0.8f));
        lidMaterial_->SetColor(c);
        // The balls take the real colour even while the tray is hidden, because they show the item
        // that was seated.
        ball_->SetColor(ShownColor(customer->ItemType));
    }
    if (hidden_ != customer->IsHidden) {
        hidden_ = customer->IsHidden;
        if (SceneObject* mark = mark_.Get()) mark->SetActive(hidden_);
    }
    // The count is held to the seats that were built. With one ball shown and three seated, the
    // loop switches on indices 1 and 2; a count that falls again hides nothing, as seatsShown_
    // only grows.
    const int seated = std::min<int>(customer->SeatedCount(), static_cast<int>(seatBalls_.size()));
    for (int i = seatsShown_; i < seated; ++i)
        if (SceneObject* b = seatBalls_[static_cast<std::size_t>(i)].Get()) b->SetActive(true);
    seatsShown_ = std::max(seatsShown_, seated);
    // lidShown_ is the opposite of LidOpen when the picture is up to date, so equal values mean
    // that the lid has to move. Without an Animator the lid is simply switched on or off.
    if (lidShown_ == customer->LidOpen) {
        lidShown_ = !customer->LidOpen;
        if (animator)
            animator->SetTrigger(lidShown_ ? "Close" : "Open");
        else if (SceneObject* lid = lid_.Get())
            lid->SetActive(lidShown_);
    }
    if (customer->CompletedFlag && !lifted_) {
        // A finished tray rises in front of the belt: everything it draws, the ball still flying in included.
        lifted_ = true;
        // The argument true asks for inactive children too, so a seat ball or mark that is
        // switched on later is already lifted with the rest.
        for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>(true))
            r->sortingOrder += layers::LiftBoost;
        for (TextMesh* t : gameObject()->GetComponentsInChildren<TextMesh>(true))
            t->sortingOrder += layers::LiftBoost;
        if (animator) animator->SetTrigger("Complete");
    }
}

// Samples the dock loop at 96 even steps and lays three tubes along the same points. An object
// without a DockLoop gets no belt.
void AddBelt(SceneObject* loopObject) {
    auto* loop = loopObject ? loopObject->GetComponent<gp::DockLoop>() : nullptr;
    if (!loop) return;
    std::vector<Vector3> path;
    for (int k = 0; k < 96; ++k) {
        // The fractions run from 0 to 95/96; 1 is left out, so the end of the loop is not added as
        // a further point. The loop's own z is replaced by 0.4, behind the dock spots' tiles at
        // 0.35.
        Vector3 p = loop->PositionAt(k / 96.0);
        path.push_back({p.x, p.y, 0.4f});
    }
    auto tube = [&](const char* name, float radius, Color c, int order) {
        auto* o = SceneObject::Create(name, loopObject->transform());
        o->AddComponent<MeshFilter>(Mesh::Tube(path, radius, true));
        o->AddComponent<MeshRenderer>(NewMaterial(name, c))->sortingOrder = order;
    };
    // The radii 0.56 and 0.46 leave a dark edge 0.1 wide on either side of the belt.
    tube("BeltRim", 0.56f, kBeltRim, layers::Belt);
    tube("Belt", 0.46f, kBelt, layers::Belt);
    tube("BeltLine", 0.05f, kBeltLine, layers::Belt);
}

void AddDockSpotLook(SceneObject& spot) {
    auto* tile = Child(&spot, "Visual", {0, 0, 0.35f}, {0.5f, 0.5f, 0.05f});
    AddMesh(tile, MeshKind::RoundedBox, kBelt, layers::DockSpot);
}

SceneObject* AddBallBlocker(Vector3 position) {
    auto* blocker = SceneObject::Create("BallBlocker");
    blocker->transform()->SetPosition({position.x, position.y, -0.2f});
    // The tag shows only while the full dock refuses a ball (see FullTag); a ball merely passing the entry holds the
    // next one back unseen.
    auto* tag = Child(blocker, "Tag");
    auto* bar = Child(tag, "Bar", {}, {1.9f, 0.5f, 0.2f});
    AddMesh(bar, MeshKind::RoundedBox, {0.9f, 0.22f, 0.22f}, layers::Blocker)->mesh()->cornerRadius = 0.5f;
    auto* label = Child(tag, "Label", {0, 0, -0.1f});
    AddText(label, "FULL", 0.36f, Color::White(), layers::Blocker + 1, true);
    // Tag and blocker are switched off separately, so the word is seen only while both are active.
    // An active blocker alone shows nothing.
    tag->SetActive(false);
    blocker->SetActive(false);
    return blocker;
}

SceneObject* AddBoardFullPopup() {
    auto* popup = SceneObject::Create("BoardFullPopup");
    // Above the refused box, so that its shake stays in sight.
    auto* panel = Child(popup, "Panel", {0, 1.45f, 0});
    // The border is 0.2 larger than the badge in both directions, which leaves a white edge of 0.1
    // all round.
    auto* border = Child(panel, "Border", {0, 0, 0.05f}, {6.5f, 1.85f, 0.2f});
    AddMesh(border, MeshKind::RoundedBox, Color::White(), layers::Popup)->mesh()->cornerRadius = 0.35f;
    auto* badge = Child(panel, "Badge", {0, 0, 0}, {6.3f, 1.65f, 0.2f});
    AddMesh(badge, MeshKind::RoundedBox, {0.86f, 0.24f, 0.26f}, layers::Popup + 1)->mesh()->cornerRadius = 0.35f;
    auto* title = Child(panel, "Title", {0, 0.22f, -0.1f});
    AddText(title, BoardFullTitle, 0.5f, Color::White(), layers::Popup + 2, true);
    auto* hint = Child(panel, "Hint", {0, -0.36f, -0.1f});
    AddText(hint, BoardFullHint, 0.3f, {1, 0.93f, 0.9f, 1}, layers::Popup + 2, false);
    popup->AddComponent<Animator>(PopupAnimations());
    popup->SetActive(false);
    return popup;
}

void RegisterCustomerCompletedParticles(const std::string& templateName) {
    // A template already registered under this name is kept, so calling this again is harmless.
    // The builder captures nothing from this call and may therefore run after it has returned.
    platform::Templates::RegisterIfMissing(templateName, [](SceneObject& root) {
        auto burst = [&](SceneObject& o, Color c, int count, float speed, float size) {
            auto* ps = o.AddComponent<ParticleSystem>();
            ps->duration = 0.1f;
            ps->startLifetime = 0.65f;
            ps->startSpeed = speed;
            ps->startSize = size;
            ps->startColor = c;
            ps->gravityModifier = 0.6f;
            ps->spreadAngle = 180;
            ps->bursts = {{0, count, 1, 0.01f}};
            ps->sortingOrder = layers::Burst;
            ps->stopAction = ParticleSystemStopAction::None;
        };
        // Two bursts go off together: 26 larger gold particles on the root and 14 smaller, slower
        // white ones on a child.
        burst(root, {1.0f, 0.84f, 0.3f, 1}, 26, 5.5f, 0.2f);
        auto* sparks = SceneObject::Create("Sparks", root.transform());
        burst(*sparks, Color::White(), 14, 3.5f, 0.12f);
    });
}

// The mesh kind comes as a plain int and is cast without a check, so it must be the value of a
// MeshKind.
SceneObject* AddLookPart(SceneObject* parent, const char* name, int meshKind, Color colour, Vector3 local,
                         Vector3 scale, int order) {
    auto* part = Child(parent, name, local, scale);
    AddMesh(part, static_cast<MeshKind>(meshKind), colour, order);
    return part;
}

// The two objects are named with BoxComponentBase's constants, so they can be found by those
// names; the names of their children are free.
void AddBoxMarkers(SceneObject& root) {
    const Color mark{1, 1, 1, 0.92f};
    auto* marker = SceneObject::Create(levels::board::BoxComponentBase::DirectionMarkerName, root.transform());
    // A flat triangle on the lid's edge of the open side (no child of its own: the box places a marker's grandchild).
    auto* arrow = Child(marker, "Arrow", {0, 0, -0.32f});
    // The tip at y 0.64 reaches the edge of the lid's 1.28-unit top. The triangle points up, which
    // is the direction of an unturned marker.
    arrow->AddComponent<MeshFilter>(Mesh::FromVertices({{-0.3f, 0.3f, 0}, {0.3f, 0.3f, 0}, {0, 0.64f, 0}}, {0, 1, 2}));
    arrow->AddComponent<MeshRenderer>(NewMaterial("DirectionArrow", mark))->sortingOrder = layers::BoxLidMark + 1;
    // A clip across the gap to the partner's edge.
    auto* link = SceneObject::Create(levels::board::BoxComponentBase::ConnectionVisualName, root.transform());
    // The clip runs from x 0.35 to 1.15. The box ends at 0.66 and a partner in the next 1.5-unit
    // cell begins at 0.84, so it overlaps both boxes by about 0.31.
    AddLookPart(link, "Clip", static_cast<int>(MeshKind::RoundedBox), Color{0.2f, 0.2f, 0.24f}, {0.75f, 0, -0.32f},
                {0.8f, 0.42f, 0.1f}, layers::BoxLidMark + 1);
    AddLookPart(link, "ClipLight", static_cast<int>(MeshKind::RoundedBox), mark, {0.75f, 0, -0.34f},
                {0.62f, 0.14f, 0.1f}, layers::BoxLidMark + 2);
}

void AddDockLockLook(SceneObject& lock) {
    // The first mesh is the ball's model, which the ball's set-up paints; the padlock sits in front of it.
    AddLookPart(&lock, "Model", static_cast<int>(MeshKind::Sphere), kClosed, {0, 0, 0}, {0.56f, 0.56f, 0.56f},
                layers::Ball);
    // The body is ordered above the shackle and hides its lower part, so only an arch shows over
    // the top.
    AddLookPart(&lock, "Padlock", static_cast<int>(MeshKind::RoundedBox), Color{0.95f, 0.76f, 0.22f},
                {0, -0.06f, -0.3f}, {0.36f, 0.3f, 0.1f}, layers::Ball + 2);
    AddLookPart(&lock, "Shackle", static_cast<int>(MeshKind::Sphere), Color{0.85f, 0.86f, 0.9f}, {0, 0.1f, -0.25f},
                {0.24f, 0.24f, 0.1f}, layers::Ball + 1);
}

} // namespace content::gameplay
