/*
 * Builds the padlock, connection ornament, ice, crate, connector rod and keys of the customers'
 * obstacles, and keeps a tray's ornament and handle in step with its customer.
 * AddCustomerMechanicParts hangs the still parts under a tray's root and gives the customer their
 * handles and the template names to use; RegisterCustomerMechanicTemplates registers builders
 * under the same customer_templates names. The animator controllers find the parts by path, such
 * as "Model/Shackle", so renaming a child means changing the tracks too. CustomerMechanicsView is
 * the part that follows the customer's state: it subscribes to the look-changed event in Awake,
 * updates the look in Refresh and unsubscribes in OnDestroy.
 */
#include "content/gameplay/BoardViewsCustomers.h"

#include "content/gameplay/BoardViewParts.h"
#include "content/gameplay/BoardViews.h"
#include "gameplay/customers/CustomerComponent.h"
#include "gameplay/customers/CustomerLockKeyComponent.h"
#include "mechanics/customers/CustomerConnector.h"
#include "mechanics/customers/CustomerKeyCondition.h"
#include "mechanics/customers/CustomerObstacleSettings.h"
#include "mechanics/customers/CustomerObstacleVisuals.h"
#include "mechanics/flying/FlyingFeedback.h"
#include "mechanics/flying/FlyingKeyController.h"
#include "mechanics/panel/PanelController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

#include <string>
#include <vector>

namespace content::gameplay {

namespace gp = ::gameplay;
namespace mc = ::mechanics::customers;
using platform::Color;
using platform::SceneObject;
using platform::Vector3;
using namespace platform::render;
using namespace parts;

namespace {
// Held trays, padlocks and rods share the lid's order and stand just in front of it, behind the booster strip
// (which hides the lanes' far customers); keys fly over the balls riding the dock.
constexpr int kObstacle = 6, kObstacleMark = 6, kPadlock = 6, kRod = 6, kKey = 13;
const Color kGold{0.98f, 0.78f, 0.22f}, kGoldDark{0.72f, 0.50f, 0.10f}, kSteel{0.78f, 0.80f, 0.86f};
// The fourth number is the alpha. IceAnimations starts its fades at the alphas of kIce (0.78) and
// kCrack (0.9), so a change here needs the same change there or the ice jumps as it breaks.
const Color kIce{0.72f, 0.90f, 1.0f, 0.78f}, kIceEdge{0.9f, 0.97f, 1.0f, 0.95f}, kCrack{0.25f, 0.45f, 0.62f, 0.9f};
const Color kWood{0.67f, 0.44f, 0.22f}, kWoodDark{0.42f, 0.26f, 0.12f}, kNail{0.25f, 0.22f, 0.2f};
// Tray size, as the tray view draws it.
constexpr float kTrayW = 1.72f, kTrayH = 0.78f;

// A state entered from `from` when the bool `parameter` is set.
void EnterOnBool(AnimatorState& from, const std::string& parameter, const std::string& to) {
    AnimatorStateTransition t;
    t.destinationState = to;
    t.conditions.push_back({AnimatorConditionMode::If, parameter, 0});
    from.transitions.push_back(std::move(t));
}

// Makes a controller whose first state leads to its second once the bool is set, so `states` needs
// at least two entries in that order. Later steps come from each state's own next state. The
// controllers built here have no way back to "Rest", so their change plays once.
std::shared_ptr<AnimatorController> BoolController(std::string name, const std::string& parameter,
                                                   std::vector<AnimatorState> states) {
    auto c = Controller(std::move(name), {}, std::move(states));
    c->parameters.push_back({parameter, AnimatorControllerParameterType::Bool});
    // `states` has been moved from by now, so both the state and the name are read back from the
    // controller.
    EnterOnBool(c->layers.front().states.front(), parameter, c->layers.front().states[1].name);
    return c;
}

// Thin lines as triangles in the xy plane (pairs of points), for the cracks in the ice.
std::shared_ptr<Mesh> Lines(const std::vector<std::pair<Vector3, Vector3>>& lines, float width) {
    // Each line becomes its own quad of four vertices and two triangles. With width 0.1, the line
    // from (0, 0) to (2, 0) gives n = (0, 0.05) and the corners (0, 0.05), (0, -0.05), (2, -0.05),
    // (2, 0.05).
    std::vector<Vector3> v;
    std::vector<int> t;
    for (const auto& [a, b] : lines) {
        Vector3 d = b - a;
        const float len = d.Magnitude();
        // A line without length has no direction; skipping it avoids a division by zero in the
        // normal below.
        if (len <= 0) continue;
        // The normal uses x and y only while the length counts z as well, so both ends of a line
        // should share one z to get the full width.
        const Vector3 n{-d.y / len * width * 0.5f, d.x / len * width * 0.5f, 0};
        // Taken before the quad's vertices are added, so the indices point at this quad: the
        // second line starts at 4 and uses 4, 5, 6 and 4, 6, 7.
        const int base = static_cast<int>(v.size());
        v.insert(v.end(), {a + n, a - n, b - n, b + n});
        t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return Mesh::FromVertices(std::move(v), std::move(t));
}

// Returns the new object so that the caller can go on with it, as the ice template does to hide
// its cracks.
SceneObject* AddLines(SceneObject* parent, const char* name, const std::vector<std::pair<Vector3, Vector3>>& lines,
                      float width, Color c, int order) {
    auto* o = Child(parent, name);
    o->AddComponent<MeshFilter>(Lines(lines, width));
    o->AddComponent<MeshRenderer>(NewMaterial(name, c))->sortingOrder = order;
    return o;
}

// A golden key lying sideways: ring, shaft and two teeth.
void AddKeyLook(SceneObject* parent, int order) {
    // All parts hang under "Model": KeyAnimations turns and shrinks that child by its name, and
    // the flying keys look it up as their visual root.
    auto* model = Child(parent, "Model");
    AddMesh(Child(model, "Ring", {-0.26f, 0, 0}, {0.34f, 0.34f, 0.1f}), MeshKind::Sphere, kGold, order);
    AddMesh(Child(model, "RingHole", {-0.26f, 0, -0.01f}, {0.14f, 0.14f, 0.1f}), MeshKind::Sphere, kGoldDark,
            order + 1);
    auto* shaft = Child(model, "Shaft", {0.08f, 0, 0}, {0.46f, 0.1f, 0.1f});
    AddMesh(shaft, MeshKind::RoundedBox, kGold, order)->mesh()->cornerRadius = 0.5f;
    AddMesh(Child(model, "Tooth1", {0.2f, -0.08f, 0}, {0.07f, 0.14f, 0.1f}), MeshKind::Box, kGold, order);
    AddMesh(Child(model, "Tooth2", {0.28f, -0.07f, 0}, {0.07f, 0.11f, 0.1f}), MeshKind::Box, kGold, order);
}

// The shackle lifts from y 0.2 to 0.36 while the whole model swells to 1.2 times its size, then
// the model shrinks to 0.1 and "Gone" hides it. The controller is built on the first call and
// shared by every padlock, which is why it is const.
std::shared_ptr<const AnimatorController> PadlockAnimations() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        return BoolController(
            "Padlock", "Unlock",
            {State("Rest", 1, {}, ""),
             State("Unlock", 0.45f,
                   {Track("Model/Shackle", AnimatedProperty::LocalPosition, {Key(0, 0, 0.2f), Key(0.4f, 0, 0.36f)}),
                    Scale("Model", {{0, 1}, {0.45f, 1.2f}, {1, 0.1f}})},
                   "Gone"),
             State("Gone", 1, {Shown("Model", 0, 0)}, "")});
    }();
    return controller;
}

// The key turns a quarter at full size in the first half of "Unlock", holds that angle while it
// shrinks to 0.2, and is then hidden.
std::shared_ptr<const AnimatorController> KeyAnimations() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        return BoolController("CustomerKey", "Unlock",
                              {State("Rest", 1, {}, ""),
                               State("Unlock", 0.4f,
                                     {Track("Model", AnimatedProperty::LocalEulerAngles,
                                            {Key(0, 0, 0, 0), Key(0.5f, 0, 0, 90), Key(1, 0, 0, 90)}),
                                      Scale("Model", {{0, 1}, {0.5f, 1}, {1, 0.2f}})},
                                     "Gone"),
                               State("Gone", 1, {Shown("Model", 0, 0)}, "")});
    }();
    return controller;
}

// The triggers and states carry the same names, and the ice visual's stateTriggerNames must use
// them too. "Broken" turns the cracks on itself, so it looks right even when "Cracked" was not
// played before; the model grows to 1.35 while slab and cracks fade, and is hidden at the end.
std::shared_ptr<const AnimatorController> IceAnimations() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        return Controller("IceCustomer", {"Whole", "Cracked", "Broken"},
                          {State("Whole", 1, {Shown("Model/Cracks", 0, 0)}, ""),
                           State("Cracked", 0.25f,
                                 {Shown("Model/Cracks", 1, 1), Scale("Model", {{0, 1}, {0.4f, 1.06f}, {1, 1}})}, ""),
                           State("Broken", 0.5f,
                                 {Shown("Model/Cracks", 1, 1), Scale("Model", {{0, 1}, {0.3f, 1.1f}, {1, 1.35f}}),
                                  Track("Model/Slab", AnimatedProperty::ColorAlpha, {Key(0, 0.78f), Key(1, 0)}),
                                  Track("Model/Cracks", AnimatedProperty::ColorAlpha, {Key(0, 0.9f), Key(1, 0)}),
                                  Shown("Model", 1, 0)},
                                 "")});
    }();
    return controller;
}

// A short sideways shake that returns to "Rest", so the trigger can play it again for a later hit.
// It moves "Model", the parent of the planks, so they shake along while their own animators are
// free to drop them.
std::shared_ptr<const AnimatorController> CrateAnimations() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        return Controller(
            "CustomerCrate", {"Destroy"},
            {State("Rest", 1, {}, ""),
             State("Destroy", 0.3f,
                   {Track("Model", AnimatedProperty::LocalPosition,
                          {Key(0, 0), Key(0.2f, 0.08f), Key(0.45f, -0.08f), Key(0.7f, 0.04f), Key(1, 0)})},
                   "Rest")});
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> PlankAnimations(float y) {
    return BoolController(
        "CustomerCratePlank", "Destroy",
        {State("Rest", 1, {}, ""),
         State("Fall", 0.6f,
               {Track("", AnimatedProperty::LocalPosition, {Key(0, 0, y, -0.02f), Key(1, 0.2f, y - 0.9f, -0.02f)}),
                Track("", AnimatedProperty::LocalEulerAngles, {Key(0, 0, 0, 0), Key(1, 0, 0, -25)}), Shown("", 1, 0)},
               "Gone"),
         State("Gone", 1, {}, "")});
}
} // namespace

// Expects the customer component to be on the root already. Without it the parts are still built,
// but nothing is linked to them.
void AddCustomerMechanicParts(SceneObject& root) {
    auto* customer = root.GetComponent<gp::CustomerComponent>();
    // The padlock: its first child marks where a key docks.
    auto* lock = Child(&root, "Lock", {0, 0.02f, -0.12f});
    Child(lock, "KeyDock", {0.02f, -0.08f, -0.05f});
    auto* model = Child(lock, "Model");
    // The padlock's parts share one sorting order, so their z decides what covers what: shackle at
    // 0.02, its dark hole at 0.01, body at 0, keyhole and slot at -0.01 in front.
    auto* shackle = Child(model, "Shackle", {0, 0.2f, 0.02f}, {0.38f, 0.22f, 0.1f});
    AddMesh(shackle, MeshKind::Capsule, kSteel, kPadlock);
    AddMesh(Child(model, "ShackleHole", {0, 0.22f, 0.01f}, {0.2f, 0.12f, 0.1f}), MeshKind::Capsule,
            {0.18f, 0.19f, 0.24f}, kPadlock);
    auto* body = Child(model, "Body", {0, -0.07f, 0}, {0.62f, 0.46f, 0.1f});
    AddMesh(body, MeshKind::RoundedBox, kGold, kPadlock)->mesh()->cornerRadius = 0.25f;
    AddMesh(Child(model, "Keyhole", {0, -0.03f, -0.01f}, {0.12f, 0.12f, 0.1f}), MeshKind::Sphere, kGoldDark, kPadlock);
    AddMesh(Child(model, "KeySlot", {0, -0.13f, -0.01f}, {0.05f, 0.14f, 0.1f}), MeshKind::Box, kGoldDark, kPadlock);
    // The animator sits on the lock, not on the root, because its paths start at "Model" below the
    // lock.
    lock->AddComponent<Animator>(PadlockAnimations());
    lock->SetActive(false);
    // The connection ornament: a ring at the tray's side, in the partner's colour.
    auto* ornament = Child(&root, "ConnectedLock", {0.95f, 0, -0.14f});
    // The ring comes before the centre because CustomerMechanicsView takes the first renderer
    // under the ornament as the one to colour. White stands until the partner's colour is set.
    AddMesh(Child(ornament, "Ring", {}, {0.44f, 0.44f, 0.1f}), MeshKind::Sphere, Color::White(), kRod);
    AddMesh(Child(ornament, "Centre", {0, 0, -0.01f}, {0.2f, 0.2f, 0.1f}), MeshKind::Sphere, kSteel, kRod);
    ornament->SetActive(false);
    if (customer) {
        customer->Lock = lock->GetHandle();
        customer->ConnectedLock = ornament->GetHandle();
        auto ice = std::make_shared<mc::IceCustomerLocalSettings>();
        ice->VisualPrefab = customer_templates::IceVisual;
        // Longer than the 0.5 of the "Broken" state, which leaves the ice room to fade out in
        // full.
        ice->CompletionDuration = 0.6f;
        customer->IceCustomerLocalSettings = ice;
        auto crate = std::make_shared<mc::CrateCustomerLocalSettings>();
        crate->VisualPrefab = customer_templates::CrateVisual;
        // Equal to the length of a plank's "Fall" state; lengthen both together.
        crate->CompletionDuration = 0.6f;
        crate->DestroyFX = customer_templates::CrateBurst;
        customer->CrateCustomerLocalSettings = crate;
    }
    // Added last because its Awake reads the customer's ConnectedLock, which has to be set by
    // then.
    root.AddComponent<CustomerMechanicsView>();
}

// Does no drawing itself: the look is first brought up to date when the customer fires its event.
// On an object without a customer the view stays idle.
void CustomerMechanicsView::Awake() {
    auto* customer = gameObject()->GetComponent<gp::CustomerComponent>();
    if (!customer) return;
    if (SceneObject* ornament = customer->ConnectedLock.Get())
        // Its own material: the template's is shared by every tray.
        if (auto* ring = ornament->GetComponentInChildren<MeshRenderer>(true)) ornament_ = ring->material();
    // The callback holds a bare `this`, so the token is kept and given back in OnDestroy;
    // otherwise the event could call a view that is gone.
    token_ = customer->OnLookChanged.Subscribe([this]() { Refresh(); });
    subscribed_ = true;
}

void CustomerMechanicsView::OnDestroy() {
    if (!subscribed_) return;
    if (auto* customer = gameObject()->GetComponent<gp::CustomerComponent>()) customer->OnLookChanged -= token_;
    subscribed_ = false;
}

// Safe to run repeatedly: it sets the look from the customer's present state. An Empty lock type
// leaves the ring's last colour, and the handle is switched only when its state differs from
// OutlineEnabled.
void CustomerMechanicsView::Refresh() {
    auto* customer = gameObject()->GetComponent<gp::CustomerComponent>();
    if (!customer) return;
    if (ornament_ && customer->ConnectedLockType != Dravelin::Common::ItemTypesEnum::Empty)
        ornament_->SetColor(ShownColor(customer->ConnectedLockType));
    // A held tray shows no handle through its ice or planks.
    if (platform::Transform* handle = transform()->Find("Model/TrayLid/TrayHandle"))
        if (handle->gameObject()->activeSelf() != customer->OutlineEnabled)
            handle->gameObject()->SetActive(customer->OutlineEnabled);
    // The ornament stands on the side that faces the partner, so the rod runs across the gap between the trays.
    SceneObject* ornament = customer->ConnectedLock.Get();
    gp::CustomerComponent* partner = customer->ConnectedCustomer.Get();
    // The ornament is moved only while it is a direct child of this tray, since the position set
    // below is local to the tray.
    if (ornament && partner && ornament->transform()->parent() == transform()) {
        // World positions are compared: with the tray at x 5 and its partner at x 2, side is -1
        // and the ornament goes to x -0.95. At equal x it stays on the right.
        const float side = partner->transform()->position().x < transform()->position().x ? -1.0f : 1.0f;
        ornament->transform()->SetLocalPosition({0.95f * side, 0, -0.14f});
    }
}

void RegisterCustomerMechanicTemplates() {
    using platform::Templates;
    Templates::RegisterIfMissing(customer_templates::IceVisual, [](SceneObject& root) {
        auto* visual = root.AddComponent<mc::IceCustomerVisual>();
        visual->stateTriggerNames = {"Broken", "Cracked", "Whole"};
        root.transform()->SetLocalPosition({0, 0, -0.1f});
        auto* model = Child(&root, "Model");
        // The slab stands out 0.1 past the tray on every side: 1.92 by 0.98 around a tray of 1.72
        // by 0.78.
        auto* slab = Child(model, "Slab", {}, {kTrayW + 0.2f, kTrayH + 0.2f, 0.1f});
        AddMesh(slab, MeshKind::RoundedBox, kIce, kObstacle)->mesh()->cornerRadius = 0.35f;
        // Frost highlights on the block.
        AddLines(model, "Shine",
                 {{{-0.72f, 0.12f, -0.02f}, {-0.5f, 0.34f, -0.02f}},
                  {{-0.6f, -0.05f, -0.02f}, {-0.28f, 0.27f, -0.02f}},
                  {{0.48f, -0.3f, -0.02f}, {0.7f, -0.08f, -0.02f}}},
                 0.07f, kIceEdge, kObstacleMark);
        // One crack from the top edge to the bottom with branches to both sides, just in front of
        // the frost lines. It starts hidden, and the animations find it as "Model/Cracks".
        AddLines(model, "Cracks",
                 {{{-0.1f, 0.44f, -0.03f}, {0.05f, 0.1f, -0.03f}},
                  {{0.05f, 0.1f, -0.03f}, {-0.12f, -0.18f, -0.03f}},
                  {{-0.12f, -0.18f, -0.03f}, {0.02f, -0.44f, -0.03f}},
                  {{0.05f, 0.1f, -0.03f}, {0.42f, 0.2f, -0.03f}},
                  {{-0.12f, -0.18f, -0.03f}, {-0.5f, -0.28f, -0.03f}},
                  {{0.42f, 0.2f, -0.03f}, {0.7f, 0.38f, -0.03f}}},
                 0.05f, kCrack, kObstacleMark)
            ->SetActive(false);
        visual->animator = root.AddComponent<Animator>(IceAnimations());
    });
    Templates::RegisterIfMissing(customer_templates::CrateVisual, [](SceneObject& root) {
        auto* visual = root.AddComponent<mc::CrateCustomerVisual>();
        root.transform()->SetLocalPosition({0, 0, -0.1f});
        auto* model = Child(&root, "Model");
        // The frame: two posts and the rails top and bottom; the planks run across the tray between them.
        for (float x : {-0.92f, 0.92f})
            AddMesh(Child(model, "Post", {x, 0, -0.05f}, {0.18f, kTrayH + 0.24f, 0.1f}), MeshKind::Box, kWoodDark,
                    kObstacle);
        for (float y : {0.45f, -0.45f})
            AddMesh(Child(model, "Rail", {0, y, -0.05f}, {kTrayW + 0.2f, 0.12f, 0.1f}), MeshKind::Box, kWoodDark,
                    kObstacle);
        // The lower plank is added first, so it comes first in the visual's Planks.
        for (float y : {-0.18f, 0.18f}) {
            auto* plank = Child(model, "Plank", {0, y, -0.02f});
            // The board is 1.67 wide and so ends at x 0.835, just behind the posts, whose inner
            // edges are at 0.83; no gap shows between them.
            AddMesh(Child(plank, "Board", {}, {kTrayW - 0.05f, 0.3f, 0.1f}), MeshKind::Box, kWood, kObstacle);
            for (float x : {-0.72f, 0.72f})
                AddMesh(Child(plank, "Nail", {x, 0, -0.04f}, {0.07f, 0.07f, 0.1f}), MeshKind::Sphere, kNail, kObstacle);
            // Each plank has its own animator, so one can fall while the other stays. It gets the
            // same `y` as the child's position above.
            plank->AddComponent<Animator>(PlankAnimations(y));
            visual->Planks.emplace_back(plank);
        }
        visual->Anim = root.AddComponent<Animator>(CrateAnimations());
    });
    // The rod's mesh is centred at y 1 and reaches from 0 to 2, so the pivot belongs at one end:
    // for a distance of 3, a scale y of 1.5 makes it reach from 0 to 3.
    Templates::RegisterIfMissing(customer_templates::Connector, [](SceneObject& root) {
        root.AddComponent<mc::CustomerConnector>()->DestroyFX = customer_templates::ConnectorBurst;
        // A capsule of length 2 from the pivot along the rod's up axis: at scale y = half the distance it spans it.
        AddMesh(Child(&root, "Rod", {0, 1, 0.1f}, {1.1f, 1, 1}), MeshKind::Capsule, kSteel, kRod);
    });
    // The connector and the crate burst with the same particles as a finished tray, each under its
    // own template name.
    RegisterCustomerCompletedParticles(customer_templates::ConnectorBurst);
    RegisterCustomerCompletedParticles(customer_templates::CrateBurst);
    Templates::RegisterIfMissing(customer_templates::LockKey, [](SceneObject& root) {
        root.AddComponent<gp::CustomerLockKeyComponent>();
        AddKeyLook(&root, kKey);
        root.AddComponent<Animator>(KeyAnimations());
    });
    // The part the two flying keys have in common. It is captured by copy below, so the stored
    // builders do not depend on this function's locals. Unlike the lock key, these keys get no
    // animator here.
    auto flyingKey = [](SceneObject& root) {
        auto* feedback = root.AddComponent<::mechanics::flying::FlyingFeedback>();
        auto settings = std::make_shared<::mechanics::flying::FlyingFeedbackSettings>();
        settings->AllowedArcDirections = {::mechanics::flying::ArcDirection::Left,
                                          ::mechanics::flying::ArcDirection::Right};
        settings->ArcIntensity = 0.6f;
        feedback->DefaultSettings = settings;
        AddKeyLook(&root, kKey);
        // Must follow AddKeyLook, which creates the "Model" child; the result of Find is used
        // without a check.
        feedback->VisualRoot = root.transform()->Find("Model")->gameObject()->GetHandle();
    };
    Templates::RegisterIfMissing(customer_templates::FlyingKey, [flyingKey](SceneObject& root) {
        flyingKey(root);
        root.AddComponent<::mechanics::flying::FlyingKeyController>();
    });
    Templates::RegisterIfMissing(customer_templates::ColoredPanelKey, [flyingKey](SceneObject& root) {
        flyingKey(root);
        root.AddComponent<::mechanics::ColoredPanelKey>();
    });
}

// Appends one entry without looking for an earlier one, so call it once per container. KeyPrefab
// names the lock key template registered above, and the offset puts the key to the lower right and
// well in front.
void AddCustomerMechanicSettings(Kettlevane::Essentials::ConditionsSettingsContainer& container) {
    auto key = std::make_shared<mc::CustomerLockKeySettings>();
    key->KeyPrefab = customer_templates::LockKey;
    key->KeySpawnOffset = {0.32f, -0.3f, -0.7f};
    container.ConditionSettings.push_back(key);
}

} // namespace content::gameplay
