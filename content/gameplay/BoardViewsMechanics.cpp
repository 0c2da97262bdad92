/*
 * Builds the box variants, the ice and toggle covers and the removable pillar out of simple mesh
 * parts, each as a builder registered under a template name. A builder adds the mechanic's
 * component, hangs coloured parts under the root and, where the component needs them, hands it the
 * parts through its handles. Depth is settled twice, by a small z offset and by a sorting order
 * counted up from the cover layer. The multi-colour bands are the exception: a component makes
 * them on waking, because they hang on objects that the box's own view creates.
 */
#include "content/gameplay/BoardViewsMechanics.h"

#include "content/gameplay/BoardViewParts.h"
#include "content/gameplay/BoardViews.h"
#include "gameplay/board/BoardLayers.h"
#include "gameplay/box/BoxComponent.h"
#include "levels/board/BoardComponents.h"
#include "mechanics/common/BoxMechanics.h"
#include "mechanics/common/ConditionSettings.h"
#include "mechanics/hidden/HiddenBoxComponent.h"
#include "mechanics/ice/IceBoxController.h"
#include "mechanics/multicolor/MultiColorBoxBase.h"
#include "mechanics/pillar/RemovablePillarController.h"
#include "mechanics/toggle/ToggleBoxController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"

#include <functional>

namespace content::gameplay {

namespace gp = ::gameplay;
namespace mx = ::mechanics;
using platform::Color;
using platform::SceneObject;
using platform::Vector3;
using platform::render::MeshKind;
using platform::render::MeshRenderer;

namespace {
constexpr int kRounded = static_cast<int>(MeshKind::RoundedBox);
constexpr int kSphere = static_cast<int>(MeshKind::Sphere);
constexpr int kCylinder = static_cast<int>(MeshKind::Cylinder);
// In front of the lid's marks and under the flying balls.
constexpr int kCover = layers::BoxLidMark + 1;

// The text gets a child object of its own, and that child is returned rather than the text
// component.
SceneObject* Mark(SceneObject* parent, const char* name, const std::string& text, float height, Color colour,
                  Vector3 local, int order) {
    SceneObject* o = parts::Child(parent, name, local);
    parts::AddText(o, text, height, colour, order, true);
    return o;
}

// Gives null both for a null object and for one without a renderer, so callers test only the
// result.
MeshRenderer* RendererOf(SceneObject* o) {
    return o ? o->GetComponent<MeshRenderer>() : nullptr;
}

// A box template of a variant: the variant's component, the box's look, collider and marker children, then `extra`.
template <typename TBox> void VariantTemplate(const char* name, std::function<void(SceneObject&, TBox&)> extra) {
    // `extra` is captured by value, so the stored builder keeps its own copy after this call
    // returns. A name that is already registered keeps its earlier builder.
    platform::Templates::RegisterIfMissing(name, [extra](SceneObject& root) {
        auto* box = root.AddComponent<TBox>();
        root.AddComponent<BoxView>();
        gp::BoardLayers::AddBoxCollider(root);
        AddBoxMarkers(root);
        // Runs last, so components added by `extra` come after BoxView. MultiColorBoxView depends
        // on that order, since it looks for the lid BoxView makes.
        if (extra) extra(root, *box);
    });
}

// `target` is a reference to the box component's own field, filled at the end with a handle to the
// mark's holder. Badge and glyph are both children of that holder, so switching it off hides them
// together. The sphere is flattened to 0.1 in z and reads as a disc.
void QuestionMarkBadge(SceneObject& root, platform::Handle<SceneObject>& target, Color badge, Color text) {
    auto* mark = SceneObject::Create("QuestionMark", root.transform());
    mark->transform()->SetLocalPosition({0, 0, -0.3f});
    AddLookPart(mark, "Badge", kSphere, badge, {0, 0, 0}, {0.66f, 0.66f, 0.1f}, kCover);
    Mark(mark, "Glyph", "?", 0.5f, text, {0, 0.02f, -0.1f}, kCover + 1);
    target = mark->GetHandle();
}

void RegisterHidden() {
    VariantTemplate<mx::HiddenBoxComponent>(mechanic_templates::HiddenBox, [](SceneObject& root, auto& box) {
        QuestionMarkBadge(root, box.QuestionMark, Color{1, 1, 1, 0.92f}, Color{0.24f, 0.32f, 0.4f});
    });
    VariantTemplate<mx::SuperHiddenBoxComponent>(mechanic_templates::SuperHiddenBox, [](SceneObject& root, auto& box) {
        // A dark shell with a golden rim and mark: its colour shows only on the balls once it is open.
        auto* rim = AddLookPart(&root, "GoldRim", kRounded, Color{0.86f, 0.68f, 0.24f}, {0, 0, 0.32f},
                                {1.4f, 1.4f, 0.2f}, layers::BoxShell);
        (void)rim;
        QuestionMarkBadge(root, box.SuperHiddenQuestionMark, Color{0.1f, 0.1f, 0.13f, 0.95f}, Color{0.98f, 0.8f, 0.3f});
        // Uses the holder whose handle the call above has just stored, so the two calls can't be
        // swapped. As a child of that holder, the small second mark shows and hides with the
        // first.
        Mark(box.SuperHiddenQuestionMark.Get(), "Glyph2", "?", 0.26f, Color{0.98f, 0.8f, 0.3f, 0.7f},
             {0.38f, 0.38f, -0.1f}, kCover + 1);
    });
}

// A multi-colour box's bands, made when the box wakes (after its BoxView has made the lid): one band per row of
// balls on the lid (gone with it when the box opens), then one per row on the container behind the balls; each
// takes the colour of its row's balls. The three-colour box marks its lid "3".
class MultiColorBoxView : public platform::Component {
public:
    // Read once, in Awake, so it has to be set before the box wakes; a later change adds no mark.
    bool MarkThree = false;

protected:
    void Awake() override {
        auto* box = gameObject()->GetComponent<mx::MultiColorBoxBase>();
        platform::Transform* lid = transform()->Find("Model/Lid");
        platform::Transform* model = transform()->Find("Model");
        // Without the component, the model or the lid no band is made and SectionMeshes stays as
        // it was.
        if (!box || !lid || !model) return;
        // The order of the loops fixes the order in SectionMeshes: lid bands first, then container
        // bands, each from the top row down. Starting from an empty list, entry n belongs to row n
        // % 3; pass 1 with i = 2 gives entry 5, the container's bottom row.
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < 3; ++i) {
                // Rows 0, 1 and 2 lie at y = 0.42, 0 and -0.42. Lid bands 0.36 high leave a gap of
                // 0.06 between rows, container bands 0.4 high one of 0.02.
                const float y = 0.42f * static_cast<float>(1 - i);
                SceneObject* band = pass == 0 ? AddLookPart(lid->gameObject(), "LidBand", kRounded, Color::White(),
                                                            {0, y, -0.02f}, {1.18f, 0.36f, 0.1f}, layers::BoxLidMark)
                                              : AddLookPart(model->gameObject(), "Band", kRounded, Color::White(),
                                                            {0, y, 0.05f}, {1.24f, 0.4f, 0.1f}, layers::Box);
                if (MeshRenderer* r = RendererOf(band)) box->SectionMeshes.emplace_back(r);
            }
        if (MarkThree)
            Mark(lid->gameObject(), "Three", "3", 0.34f, Color{1, 1, 1, 0.85f}, {0.5f, -0.5f, -0.1f},
                 layers::BoxLidMark + 1);
    }
};

void RegisterThreeColor() {
    VariantTemplate<mx::ThreeColorBoxComponent>(mechanic_templates::ThreeColorBox, [](SceneObject& root, auto& box) {
        // Read inside the builder, so the box gets the settings current when it is built, not
        // those at registration.
        box.localSettings = mx::BoxMechanicsSettings::Default().MultiColor;
        root.AddComponent<MultiColorBoxView>()->MarkThree = true;
    });
    VariantTemplate<mx::MultiColorBoxBase>(mechanic_templates::MultiColorBox, [](SceneObject& root, auto& box) {
        box.localSettings = mx::BoxMechanicsSettings::Default().MultiColor;
        root.AddComponent<MultiColorBoxView>();
    });
}

void RegisterIce() {
    platform::Templates::RegisterIfMissing(mechanic_templates::IceVisual, [](SceneObject& root) {
        root.AddComponent<mx::IceBoxVisual>();
        // Moves the whole sheet forward in z; the parts below are placed relative to it.
        root.transform()->SetLocalPosition({0, 0, -0.35f});
        AddLookPart(&root, "Ice", kRounded, Color{0.72f, 0.9f, 1.0f, 0.62f}, {0, 0, 0}, {1.46f, 1.46f, 0.2f}, kCover);
        AddLookPart(&root, "Frost", kRounded, Color{1, 1, 1, 0.45f}, {-0.25f, 0.42f, -0.05f}, {0.7f, 0.12f, 0.1f},
                    kCover + 1);
        // Each lost point shows one more crack: jagged strokes across the ice.
        struct Stroke {
            // The stroke's centre, its length along its own x axis and its turn about z in
            // degrees. The first one, 0.62 long at 35 degrees, spans about 0.51 across and 0.36
            // up.
            float x, y, length, angle;
        };
        const Stroke cracks[2][3] = {
            {{-0.18f, 0.1f, 0.62f, 35}, {0.14f, -0.12f, 0.45f, -40}, {0.3f, 0.2f, 0.3f, 80}},
            {{0.2f, 0.25f, 0.6f, -30}, {-0.15f, -0.28f, 0.55f, 25}, {-0.38f, 0.0f, 0.32f, 95}}};
        for (int c = 0; c < 2; ++c) {
            // Names count from 1, so c = 0 makes "Crack1". The strokes hang under this object and
            // appear together when it is activated.
            auto* crack = SceneObject::Create(("Crack" + std::to_string(c + 1)).c_str(), root.transform());
            for (const Stroke& s : cracks[c]) {
                SceneObject* line = AddLookPart(crack, "Line", kRounded, Color{1, 1, 1, 0.95f}, {s.x, s.y, -0.12f},
                                                {s.length, 0.08f, 0.05f}, kCover + 2);
                line->transform()->SetLocalEulerAngles({0, 0, s.angle});
            }
            // Both cracks start hidden, so new ice looks whole.
            crack->SetActive(false);
        }
    });
}

void RegisterToggle() {
    platform::Templates::RegisterIfMissing(mechanic_templates::ToggleVisual, [](SceneObject& root) {
        root.AddComponent<mx::ToggleBoxVisual>();
        root.transform()->SetLocalPosition({0, 0, -0.3f});
        // Everything of the closed look hangs under this one object, so it can be switched against
        // "OpenLid" as a whole.
        auto* lid = SceneObject::Create("Lid", root.transform());
        // At 1.42 wide under a top of 1.22, the rim shows as a border 0.1 wide on each side.
        AddLookPart(lid, "Rim", kRounded, Color{0.3f, 0.3f, 0.3f}, {0, 0, 0.02f}, {1.42f, 1.42f, 0.15f}, kCover);
        AddLookPart(lid, "Top", kRounded, Color{0.8f, 0.8f, 0.8f}, {0, 0, 0}, {1.22f, 1.22f, 0.15f}, kCover + 1);
        // Crossed straps over the closed lid, held by a white clasp.
        for (float angle : {45.0f, -45.0f})
            AddLookPart(lid, "Strap", kRounded, Color{0, 0, 0, 0.3f}, {0, 0, -0.05f}, {1.45f, 0.12f, 0.05f}, kCover + 2)
                ->transform()
                ->SetLocalEulerAngles({0, 0, angle});
        AddLookPart(lid, "Clasp", kSphere, Color{1, 1, 1, 0.9f}, {0, 0, -0.06f}, {0.32f, 0.32f, 0.05f}, kCover + 3);
        // Open: the lid stands folded back along the top edge.
        auto* open = SceneObject::Create("OpenLid", root.transform());
        // Centred at y = 0.74 and 0.2 high, the flap covers only 0.64 to 0.84 and leaves the
        // middle of the box in view.
        AddLookPart(open, "Flap", kRounded, Color{0.3f, 0.3f, 0.3f}, {0, 0.74f, 0}, {1.38f, 0.2f, 0.15f}, kCover);
        // The template starts closed: the lid is active and the flap hidden.
        open->SetActive(false);
    });
}

void RegisterPillar() {
    platform::Templates::RegisterIfMissing(mechanic_templates::RemovablePillar, [](SceneObject& root) {
        // The looks and the visual component sit on this child, the controller on the root, so
        // scaling the child leaves the root's own transform alone.
        auto* scaler = SceneObject::Create("Scaler", root.transform());
        scaler->transform()->SetLocalPosition({0, 0, -0.45f});
        const Color stone{0.5f, 0.44f, 0.38f}, dark{0.32f, 0.27f, 0.23f};
        AddLookPart(scaler, "Base", kRounded, dark, {0, 0, 0.05f}, {1.2f, 1.2f, 0.3f}, kCover);
        AddLookPart(scaler, "BaseTop", kCylinder, stone, {0, 0, -0.02f}, {0.8f, 0.8f, 0.1f}, kCover + 1);
        // Longer than the 1.2 base, the stalk sticks out 0.15 at both ends along local x, so its
        // direction follows the root's rotation.
        AddLookPart(scaler, "Stalk", kRounded, stone, {0, 0, 0}, {1.5f, 0.62f, 0.2f}, kCover + 2);
        AddLookPart(scaler, "Tip", kSphere, dark, {0, 0, -0.05f}, {0.56f, 0.56f, 0.1f}, kCover + 3);
        auto* visual = scaler->AddComponent<mx::RemovablePillarVisual>();
        auto* controller = root.AddComponent<mx::RemovablePillarController>();
        // The visual must exist before this link is made, which is why it is added ahead of the
        // controller.
        controller->pillarVisual = platform::Handle<mx::RemovablePillarVisual>(visual);
    });
}
} // namespace

// The first registration of a name wins, so this has to run before other code registers the same
// names if these looks are to be used. A repeated call leaves the templates here unchanged.
void RegisterMechanicTemplates() {
    mx::RegisterBoxMechanics();
    RegisterHidden();
    RegisterThreeColor();
    RegisterIce();
    RegisterToggle();
    RegisterPillar();
}

} // namespace content::gameplay
