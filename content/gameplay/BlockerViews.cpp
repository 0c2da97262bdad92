/*
 * Registers the templates for the board's blockers: pins, crates, panels, chains and the key look.
 * Except for the key, a builder puts a BoxLockComponent, a mechanics controller and a query
 * collider on the root, then assembles the look from simple meshes in child objects. A view
 * component on the same root subscribes to the controller's events in Start and answers them with
 * tweens, so the rules stay in the controller and the motion here. Builders and views meet through
 * child names such as "Look", "Chain" and "Visuals/Lock": if one is renamed on one side only, Find
 * returns null and the animation is silently skipped.
 */
#include "content/gameplay/BlockerViews.h"

#include "content/gameplay/BoardViewParts.h"
#include "content/gameplay/BoardViews.h"
#include "content/gameplay/BoardViewsCustomers.h"
#include "gameplay/blockers/BoxLockComponent.h"
#include "mechanics/chainkey/ChainKey.h"
#include "mechanics/crate/CrateController.h"
#include "mechanics/lock/LockController.h"
#include "mechanics/panel/PanelController.h"
#include "mechanics/pin/PinController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/TweenExtensions.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

namespace content::gameplay {

using platform::Color;
using platform::SceneObject;
using platform::Vector3;
using platform::render::MeshKind;
namespace TE = platform::TweenExtensions;

namespace {

// Side of a board cell in local units; pin offsets and chain lengths are derived from it.
constexpr float kCell = 1.5f;
// Base sorting order, one above the box lid marks. Parts add 0 to 5 to it to stack within a
// blocker, so a new layer has to fit into that ladder.
constexpr int kBlockerOrder = layers::BoxLidMark + 1;
const Color kSteel{0.78f, 0.8f, 0.86f}, kSteelDark{0.42f, 0.45f, 0.52f}, kPinHead{0.9f, 0.22f, 0.24f};
const Color kGold{0.98f, 0.78f, 0.2f}, kGoldDark{0.78f, 0.55f, 0.1f};

int Kind(MeshKind k) {
    return static_cast<int>(k);
}

platform::BoxCollider* AddQueryCollider(SceneObject& o, Vector3 size, Vector3 centre) {
    // On the default layer: the neighbour rays and taps look at the box layer only.
    auto* c = o.AddComponent<platform::BoxCollider>();
    c->SetSize(size);
    c->SetCenter(centre);
    return c;
}

// The look follows the pin: "Unlock" pulls the rod out along its length, "Done" shrinks it away.
class PinView : public platform::Component {
protected:
    // Needs the controller on the same object and stays idle without it. The listeners capture a
    // handle, not this, so an event that comes after the view is gone does nothing.
    void Start() override {
        auto* pin = gameObject()->GetComponent<mechanics::PinController>();
        if (!pin) return;
        platform::Handle<PinView> self(this);
        pin->OnUnlock.Subscribe([self]() {
            PinView* v = self.Get();
            // The target is an absolute local position. Its z of -0.4 repeats the depth the
            // template gives "Look", so the rod moves along y alone and the head goes from -1.5 to
            // 0.7.
            if (platform::Transform* look = v ? v->transform()->Find("Look") : nullptr)
                TE::DOLocalMove(look, {0, 2.2f, -0.4f}, 0.5f).SetEase(platform::Ease::InCubic);
        });
        pin->OnDone.Subscribe([self]() {
            PinView* v = self.Get();
            if (platform::Transform* look = v ? v->transform()->Find("Look") : nullptr)
                TE::DOScale(look, 0.0f, 0.25f).SetEase(platform::Ease::InBack);
        });
    }
};

// The chain drops and the padlock springs open and shrinks once the key is in.
class ChainLockView : public platform::Component {
protected:
    void Start() override {
        auto* lock = gameObject()->GetComponent<mechanics::LockController>();
        if (!lock) return;
        platform::Handle<ChainLockView> self(this);
        lock->OnKeyArrived.Subscribe([self]() {
            ChainLockView* v = self.Get();
            // A short pop to 1.25; this view does not bring it back to 1, and the shrink below
            // takes over from the current scale.
            if (platform::Transform* pad = v ? v->transform()->Find("Visuals/Lock") : nullptr)
                TE::DOScale(pad, 1.25f, 0.1f).SetEase(platform::Ease::OutQuad);
        });
        lock->OnDone.Subscribe([self]() {
            ChainLockView* v = self.Get();
            if (!v) return;
            // Chain and padlock are looked up separately, so a missing one does not stop the
            // other. The chain falls and shrinks within the same 0.3 seconds; the padlock starts
            // 0.1 later and is gone at 0.4.
            if (platform::Transform* chain = v->transform()->Find("Chain")) {
                TE::DOLocalMove(chain, {0, -0.6f, 0}, 0.3f).SetEase(platform::Ease::InQuad);
                TE::DOScale(chain, 0.0f, 0.3f).SetEase(platform::Ease::InQuad);
            }
            if (platform::Transform* pad = v->transform()->Find("Visuals/Lock"))
                TE::DOScale(pad, 0.0f, 0.3f).SetDelay(0.1f).SetEase(platform::Ease::InBack);
        });
    }
};

// A knocked-off plank tips and drops; the crate falls apart when it breaks.
class CrateView : public platform::Component {
protected:
    void Start() override {
        auto* crate = gameObject()->GetComponent<mechanics::CrateController>();
        if (!crate) return;
        // A copy of the full plank list, taken before planks are knocked off. The event does not
        // say which plank went, so the listener has to compare this copy with the controller's
        // current list.
        planks_ = crate->Planks;
        platform::Handle<CrateView> self(this);
        platform::Handle<mechanics::CrateController> owner(crate);
        crate->OnPlankRemoved.Subscribe([self, owner]() {
            CrateView* v = self.Get();
            mechanics::CrateController* c = owner.Get();
            if (!v || !c) return;
            for (const auto& plank : v->planks_) {
                platform::SceneObject* p = plank.Get();
                // Passes over planks that are destroyed or still in the controller's list. If the
                // copy holds four and the controller keeps three, the one left over is the plank
                // that drops.
                if (!p ||
                    std::any_of(c->Planks.begin(), c->Planks.end(), [p](const auto& kept) { return kept.Get() == p; }))
                    continue;
                // The fall is measured from where the plank is now, so one target works for every
                // height. The top plank at (0, 1.02, 0) ends at (0.4, -0.18, -0.2).
                const Vector3 at = p->transform()->localPosition();
                TE::DOLocalMove(p->transform(), {at.x + 0.4f, at.y - 1.2f, at.z - 0.2f}, 0.6f)
                    .SetEase(platform::Ease::InQuad);
                TE::DOLocalRotate(p->transform(), {0, 0, -35}, 0.6f);
            }
        });
        crate->OnDone.Subscribe([self]() {
            CrateView* v = self.Get();
            // The planks are children of "Look" too, so those that remain shrink along with the
            // crate's back.
            if (platform::Transform* look = v ? v->transform()->Find("Look") : nullptr)
                TE::DOScale(look, 0.0f, 0.3f).SetEase(platform::Ease::InBack);
        });
    }

private:
    // Handles, because a plank may be destroyed while this list still names it.
    std::vector<platform::Handle<SceneObject>> planks_;
};

// A crate over a 2 x 2 block of cells with up to four planks across it.
void RegisterCrate() {
    platform::Templates::RegisterIfMissing("Levels/Crate", [](SceneObject& root) {
        auto* lock = root.AddComponent<::gameplay::BoxLockComponent>();
        auto* crate = root.AddComponent<mechanics::CrateController>();
        // Two cells make 3.0, so a side of 2.6 leaves 0.2 free all round and the collider does not
        // reach into the neighbouring cells.
        AddQueryCollider(root, {2.6f, 2.6f, 1.0f}, {});
        // Everything drawn hangs under this object, so scaling it leaves the collider on the root
        // at full size.
        auto* look = SceneObject::Create("Look", root.transform());
        look->transform()->SetLocalPosition({0, 0, -0.3f});
        crate->ScaleRoot = platform::Handle<platform::Transform>(look->transform());
        const Color wood{0.62f, 0.4f, 0.2f}, woodDark{0.38f, 0.22f, 0.1f}, plankColour{0.8f, 0.56f, 0.3f};
        AddLookPart(look, "Back", Kind(MeshKind::RoundedBox), woodDark, {0, 0, 0.05f}, {2.9f, 2.9f, 0.1f},
                    kBlockerOrder);
        AddLookPart(look, "Inside", Kind(MeshKind::RoundedBox), wood, {0, 0, 0.04f}, {2.6f, 2.6f, 0.1f},
                    kBlockerOrder + 1);
        for (int i = 0; i < 4; ++i) {
            // Gives -1.02, -0.34, 0.34 and 1.02, centred on the crate. With edges 0.56 high the
            // gaps are 0.12, and the outer planks end at 1.30 above and below, just where the 2.6
            // high "Inside" ends.
            const float y = -1.02f + 0.68f * static_cast<float>(i);
            auto* plank = SceneObject::Create("Plank", look->transform());
            plank->transform()->SetLocalPosition({0, y, 0});
            AddLookPart(plank, "Edge", Kind(MeshKind::RoundedBox), woodDark, {0, 0, 0.01f}, {2.84f, 0.56f, 0.1f},
                        kBlockerOrder + 2);
            AddLookPart(plank, "Board", Kind(MeshKind::RoundedBox), plankColour, {0, 0.02f, 0}, {2.76f, 0.46f, 0.1f},
                        kBlockerOrder + 3);
            for (float x : {-1.15f, 1.15f})
                AddLookPart(plank, "Nail", Kind(MeshKind::Sphere), Color{0.3f, 0.3f, 0.34f}, {x, 0, -0.01f},
                            {0.1f, 0.1f, 0.05f}, kBlockerOrder + 4);
            // Controller and lock get the same planks in the same order, and the same count below;
            // a change to one has to be made to the other.
            crate->Planks.push_back(plank->GetHandle());
            lock->Planks.push_back(plank->GetHandle());
        }
        // The most a level asks for; the level's count arrives before the crate is initialised.
        crate->PlanksCount = 4;
        lock->PlanksCount = 4;
        root.AddComponent<CrateView>();
    });
}

// The panel's counter follows its keys; the slab pulses on each key and shrinks away when it breaks.
template <class Panel> class PanelView : public platform::Component {
protected:
    void Start() override {
        auto* panel = gameObject()->template GetComponent<Panel>();
        if (!panel) return;
        // Chosen at compile time, so FeedbackColor is required of the coloured controller alone
        // and the plain panel compiles without it.
        if constexpr (std::is_same_v<Panel, mechanics::ColoredPanelController>) {
            // The coloured panel wears the colour it counts.
            const Color colour = panel->FeedbackColor();
            if (platform::Transform* slab = transform()->Find("Look/Slab"))
                if (auto* r = slab->gameObject()->template GetComponent<platform::render::MeshRenderer>())
                    if (auto m = r->sharedMaterial()) m->SetColor(colour);
            if (platform::Transform* rim = transform()->Find("Look/Rim"))
                if (auto* r = rim->gameObject()->template GetComponent<platform::render::MeshRenderer>())
                    if (auto m = r->sharedMaterial()) m->SetColor(parts::Darker(colour, 0.55f));
        }
        platform::Handle<PanelView> self(this);
        platform::Handle<Panel> owner(panel);
        // Copied into both listeners below, which is why it holds handles to the view and the
        // panel and checks both on each call.
        auto refresh = [self, owner]() {
            PanelView* v = self.Get();
            Panel* p = owner.Get();
            if (!v || !p) return;
            for (auto* text : v->gameObject()->template GetComponentsInChildren<platform::render::TextMesh>(true))
                text->text = p->CounterTxt;
        };
        // Runs once now, so the panel shows its real count before the first key and not the
        // template's "3".
        refresh();
        panel->OnFeedback.Subscribe([self, refresh]() {
            refresh();
            PanelView* v = self.Get();
            if (platform::Transform* look = v ? v->transform()->Find("Look") : nullptr) {
                // The scale is set outright rather than multiplied, so quick hits do not add up;
                // each pulse starts from 1.06 and settles at 1.
                look->SetLocalScale({1.06f, 1.06f, 1});
                TE::DOScale(look, 1.0f, 0.2f).SetEase(platform::Ease::OutQuad);
            }
        });
        panel->OnDestroyStarted.Subscribe([self, refresh]() {
            // Brings the text up to date first, since the counter stays in view for the 0.2 second
            // delay and the 0.5 second shrink.
            refresh();
            PanelView* v = self.Get();
            if (platform::Transform* look = v ? v->transform()->Find("Look") : nullptr)
                TE::DOScale(look, 0.0f, 0.5f).SetDelay(0.2f).SetEase(platform::Ease::InBack);
        });
    }
};

// A panel over a 3 x 3 block of cells: a slab with the customers still needed on it. The coloured panel is tinted
// in its colour and flies keys in it.
template <class Panel> void RegisterPanel(const char* name, bool coloured) {
    // The flag and the Panel type must agree: the flag picks the key template and the starting
    // slab colour, while PanelView decides by type whether to repaint. True belongs with
    // ColoredPanelController.
    platform::Templates::RegisterIfMissing(name, [coloured](SceneObject& root) {
        root.AddComponent<::gameplay::BoxLockComponent>();
        auto* panel = root.AddComponent<Panel>();
        auto settings = std::make_shared<mechanics::PanelSettings>();
        settings->KeyPrefab = coloured ? customer_templates::ColoredPanelKey : customer_templates::FlyingKey;
        settings->HitHaptic = ::gameplay::HapticTypes::Selection;
        panel->Settings = settings;
        // Three cells make 4.5; the collider stops 0.25 short of that on each side, and the drawn
        // rim 0.05.
        AddQueryCollider(root, {4.0f, 4.0f, 1.0f}, {});
        auto* look = SceneObject::Create("Look", root.transform());
        look->transform()->SetLocalPosition({0, 0, -0.3f});
        // For the coloured panel this near-white lasts until PanelView's Start paints the slab
        // with the feedback colour.
        const Color slab = coloured ? Color{0.92f, 0.92f, 0.96f} : Color{0.3f, 0.33f, 0.42f};
        AddLookPart(look, "Rim", Kind(MeshKind::RoundedBox), Color{0.12f, 0.13f, 0.18f}, {0, 0, 0.05f},
                    {4.4f, 4.4f, 0.1f}, kBlockerOrder);
        auto* face = AddLookPart(look, "Slab", Kind(MeshKind::RoundedBox), slab, {0, 0, 0.04f}, {4.2f, 4.2f, 0.1f},
                                 kBlockerOrder + 1);
        // The slab alone is listed for fading; rim, badge and counter are not.
        if (auto* r = face->GetComponent<platform::render::MeshRenderer>()) panel->FadeRenderers.emplace_back(r);
        AddLookPart(look, "Badge", Kind(MeshKind::Sphere), Color{0.1f, 0.11f, 0.15f, 0.85f}, {0, 0, 0.02f},
                    {1.5f, 1.5f, 0.1f}, kBlockerOrder + 2);
        auto* label = SceneObject::Create("Counter", look->transform());
        label->transform()->SetLocalPosition({0, -0.02f, -0.05f});
        // The text is a filler that PanelView replaces on start. Its order is one above the badge,
        // so the digits are drawn over it.
        parts::AddText(label, "3", 0.9f, Color::White(), kBlockerOrder + 3, true);
        root.AddComponent<PanelView<Panel>>();
    });
}

// A pin spanning three cells along its local y: its head on the anchor cell (local y = -1.5), the two cells it
// holds behind it. The builder turns it to face its direction.
void RegisterPin() {
    platform::Templates::RegisterIfMissing("Levels/Pin", [](SceneObject& root) {
        root.AddComponent<::gameplay::BoxLockComponent>();
        root.AddComponent<mechanics::PinController>();
        // Spans y from -0.25 to 1.75, which takes in the centres of the two held cells at 0 and
        // 1.5 but not the head cell at -1.5.
        AddQueryCollider(root, {0.5f, 2.0f, 1.0f}, {0, 0.75f, 0});
        // The head cell gets its own object and a small collider, from -1.7 to -1.3 along y, so a
        // query there meets the detector and not the pin's body.
        auto* detector = SceneObject::Create("PinDetector", root.transform());
        detector->transform()->SetLocalPosition({0, -kCell, 0});
        detector->AddComponent<mechanics::DetectPinLock>();
        AddQueryCollider(*detector, {0.4f, 0.4f, 1.0f}, {});
        auto* look = SceneObject::Create("Look", root.transform());
        look->transform()->SetLocalPosition({0, 0, -0.4f});
        AddLookPart(look, "Shadow", Kind(MeshKind::RoundedBox), Color{0.1f, 0.1f, 0.14f, 0.45f}, {0.07f, 0.22f, 0.05f},
                    {0.3f, 3.5f, 0.1f}, kBlockerOrder);
        // A length of 3.5 centred on 0.25 runs from -1.5 to 2.0, that is from the middle of the
        // head to the middle of the tip. Changing the length means moving the centre and the tip
        // as well.
        AddLookPart(look, "Rod", Kind(MeshKind::RoundedBox), kSteel, {0, 0.25f, 0}, {0.28f, 3.5f, 0.12f},
                    kBlockerOrder + 1);
        AddLookPart(look, "Shine", Kind(MeshKind::RoundedBox), Color{0.96f, 0.97f, 1.0f}, {-0.04f, 0.3f, -0.02f},
                    {0.05f, 3.2f, 0.05f}, kBlockerOrder + 2);
        AddLookPart(look, "Tip", Kind(MeshKind::Sphere), kSteelDark, {0, 2.0f, 0}, {0.22f, 0.22f, 0.1f},
                    kBlockerOrder + 1);
        AddLookPart(look, "HeadRim", Kind(MeshKind::Sphere), Color{0.55f, 0.08f, 0.1f}, {0, -kCell, -0.02f},
                    {0.66f, 0.66f, 0.1f}, kBlockerOrder + 3);
        AddLookPart(look, "Head", Kind(MeshKind::Sphere), kPinHead, {0, -kCell, -0.04f}, {0.56f, 0.56f, 0.1f},
                    kBlockerOrder + 4);
        AddLookPart(look, "HeadShine", Kind(MeshKind::Sphere), Color{1, 0.7f, 0.7f}, {-0.1f, -kCell + 0.1f, -0.06f},
                    {0.16f, 0.16f, 0.05f}, kBlockerOrder + 5);
        root.AddComponent<PinView>();
    });
}

// A chain of `cells` cells along x (or y when vertical) with the padlock body ("Visuals/Lock") in the middle.
void RegisterChain(const char* name, int cells, bool vertical) {
    platform::Templates::RegisterIfMissing(name, [cells, vertical](SceneObject& root) {
        root.AddComponent<::gameplay::BoxLockComponent>();
        auto* controller = root.AddComponent<mechanics::LockController>();
        // The chain stops 0.35 short of its outer cells' edges at both ends: five cells give 7.5 -
        // 0.7 = 6.8, three give 3.8.
        const float length = static_cast<float>(cells) * kCell - 0.7f;
        AddQueryCollider(root, vertical ? Vector3{0.5f, length, 1} : Vector3{length, 0.5f, 1}, {});
        auto* chain = SceneObject::Create("Chain", root.transform());
        chain->transform()->SetLocalPosition({0, 0, -0.4f});
        // Rounds to a whole number of links, about one per 0.34: 7.1 / 0.34 = 20.9 gives 21 for
        // five cells, and 4.1 / 0.34 = 12.06 gives 12 for three.
        const int links = static_cast<int>(std::lround((length + 0.3f) / 0.34f));
        for (int i = 0; i < links; ++i) {
            // Puts the links at the middles of equal steps, so the row is symmetric. With 21 links
            // over 6.8 the step is 0.324 and the centres run from -3.24 to 3.24; links are 0.4 or
            // 0.46 long, so they overlap.
            const float along = -length * 0.5f + (static_cast<float>(i) + 0.5f) * length / static_cast<float>(links);
            // Even links lie flat, dark and behind; odd ones are thin, light and one order in
            // front, which makes the row look interlocked.
            const bool flat = i % 2 == 0;
            const Vector3 size = flat ? Vector3{0.46f, 0.3f, 0.1f} : Vector3{0.4f, 0.14f, 0.1f};
            AddLookPart(chain, "Link", Kind(MeshKind::RoundedBox), flat ? kSteelDark : kSteel,
                        vertical ? Vector3{0, along, 0} : Vector3{along, 0, 0},
                        vertical ? Vector3{size.y, size.x, size.z} : size, kBlockerOrder + (flat ? 0 : 1));
        }
        auto* visuals = SceneObject::Create("Visuals", root.transform());
        // The padlock is kept apart from "Chain", so ChainLockView can drop the chain while the
        // padlock stays in place and shrinks.
        auto* pad = SceneObject::Create("Lock", visuals->transform());
        pad->transform()->SetLocalPosition({0, 0, -0.5f});
        AddLookPart(pad, "Shackle", Kind(MeshKind::Sphere), kSteel, {0, 0.22f, 0}, {0.46f, 0.5f, 0.1f},
                    kBlockerOrder + 2);
        // A dark ellipse over the steel one makes it read as a ring. The body, one order higher,
        // covers everything below y = 0.2, so just the upper arc is seen.
        AddLookPart(pad, "ShackleHole", Kind(MeshKind::Sphere), Color{0.2f, 0.2f, 0.25f}, {0, 0.22f, -0.01f},
                    {0.26f, 0.3f, 0.1f}, kBlockerOrder + 3);
        AddLookPart(pad, "Body", Kind(MeshKind::RoundedBox), kGold, {0, -0.08f, -0.02f}, {0.7f, 0.56f, 0.12f},
                    kBlockerOrder + 4);
        AddLookPart(pad, "Keyhole", Kind(MeshKind::Sphere), Color{0.25f, 0.15f, 0.05f}, {0, -0.04f, -0.04f},
                    {0.14f, 0.14f, 0.05f}, kBlockerOrder + 5);
        AddLookPart(pad, "KeySlot", Kind(MeshKind::RoundedBox), Color{0.25f, 0.15f, 0.05f}, {0, -0.16f, -0.04f},
                    {0.06f, 0.16f, 0.05f}, kBlockerOrder + 5);
        controller->LockModel = pad->GetHandle();
        root.AddComponent<ChainLockView>();
    });
    // The group's visual the builder puts under "Visuals/Lock": the padlock already carries the look.
    platform::Templates::RegisterIfMissing("Levels/ChainLockVisual", [](SceneObject&) {});
}

// The golden key on a key box, in front of its lid.
void RegisterChainKeyLook() {
    platform::Templates::RegisterIfMissing("Levels/ChainKey", [](SceneObject& root) {
        auto* look = SceneObject::Create("KeyLook", root.transform());
        look->transform()->SetLocalPosition({0, 0, -0.7f});
        // The tilt is on the look, so the parts below are laid out for an upright key and turn
        // together.
        look->transform()->SetLocalEulerAngles({0, 0, 35});
        const Color outline{0.28f, 0.16f, 0.03f};
        // Outlines are larger copies drawn one order below the gold: 0.56 against 0.44 leaves a
        // border of 0.06 around the bow. These orders are fixed numbers, not steps from
        // kBlockerOrder.
        AddLookPart(look, "BowOutline", Kind(MeshKind::Sphere), outline, {0, 0.26f, 0.01f}, {0.56f, 0.56f, 0.1f}, 19);
        // Shifted 0.03 towards the teeth, so its right edge reaches 0.18, where the longer tooth
        // ends.
        AddLookPart(look, "BladeOutline", Kind(MeshKind::RoundedBox), outline, {0.03f, -0.16f, 0.01f},
                    {0.3f, 0.74f, 0.1f}, 19);
        AddLookPart(look, "Bow", Kind(MeshKind::Sphere), kGoldDark, {0, 0.26f, 0}, {0.44f, 0.44f, 0.1f}, 20);
        AddLookPart(look, "BowHole", Kind(MeshKind::Sphere), Color{0.98f, 0.93f, 0.7f}, {0, 0.26f, -0.01f},
                    {0.18f, 0.18f, 0.05f}, 21);
        AddLookPart(look, "Blade", Kind(MeshKind::RoundedBox), kGold, {0, -0.14f, 0}, {0.12f, 0.6f, 0.1f}, 20);
        AddLookPart(look, "Tooth1", Kind(MeshKind::RoundedBox), kGold, {0.1f, -0.34f, 0}, {0.16f, 0.08f, 0.1f}, 20);
        AddLookPart(look, "Tooth2", Kind(MeshKind::RoundedBox), kGold, {0.08f, -0.2f, 0}, {0.12f, 0.07f, 0.1f}, 20);
    });
}

} // namespace

// The one entry point of these templates. Nothing is built here: the calls store builders under
// their names, and the looks are made when a template is used.
void RegisterBlockerTemplates() {
    mechanics::ChainKey::Register();
    RegisterPin();
    RegisterCrate();
    RegisterPanel<mechanics::PanelController>("Levels/Panel", false);
    RegisterPanel<mechanics::ColoredPanelController>("Levels/ColoredPanel", true);
    // Length and direction come from the arguments, not from the name, so the two have to be kept
    // in step by hand. Five cells make the long chain and three the short one.
    RegisterChain("Levels/LockedChainHorizontal", 5, false);
    RegisterChain("Levels/LockedChainVertical", 5, true);
    RegisterChain("Levels/LockedChainShortHorizontal", 3, false);
    RegisterChain("Levels/LockedChainShortVertical", 3, true);
    RegisterChainKeyLook();
}

} // namespace content::gameplay
