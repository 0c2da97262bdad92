#include "content/gameplay/BoardViews.h"

#include "gameplay/ball/BallComponent.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/customers/CustomerComponent.h"
#include "gameplay/dock/DockLoop.h"
#include "gameplay/render/ItemMaterials.h"
#include "levels/resources/ResourceManager.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

#include <memory>
#include <string>

namespace content::gameplay {

namespace gp = ::gameplay;
using platform::Color;
using platform::SceneObject;
using platform::Vector3;
using namespace platform::render;

namespace {
const Color kClosed{0.55f, 0.57f, 0.64f}, kPanel{0.22f, 0.24f, 0.33f}, kBelt{0.36f, 0.39f, 0.48f};

MeshRenderer* AddMesh(SceneObject* o, MeshKind kind, Color c, int order) {
    o->AddComponent<MeshFilter>(Mesh::Primitive(kind));
    auto* r = o->AddComponent<MeshRenderer>(std::make_shared<Material>("Standard", o->name()));
    r->sharedMaterial()->SetColor(c);
    r->sortingOrder = order;
    return r;
}

SceneObject* Child(SceneObject* parent, const char* name, Vector3 local, Vector3 scale) {
    auto* o = SceneObject::Create(name, parent->transform());
    o->transform()->SetLocalPosition(local);
    o->transform()->SetLocalScale(scale);
    return o;
}

Color Darker(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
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
    return v >= 1 && v <= 18 ? palette[v - 1] : kClosed;
}

platform::Color ShownColor(Dravelin::Common::ItemTypesEnum type) {
    if (Dravelin::Common::ResourceManager::Instance())
        if (auto visuals = gp::ItemMaterials::VisualsOf(type); visuals && visuals->BallMat)
            return visuals->BallMat->color;
    return ItemColor(type);
}

void BallView::Awake() {
    auto* model = Child(gameObject(), "Model", {}, {0.56f, 0.56f, 0.56f});
    MeshRenderer* r = AddMesh(model, MeshKind::Sphere, kClosed, 4);
    renderer_ = platform::Handle<MeshRenderer>(r);
    own_ = r->sharedMaterial();
}

void BallView::LateUpdate() {
    auto* ball = gameObject()->GetComponent<gp::BallComponent>();
    MeshRenderer* r = renderer_.Get();
    if (!ball || !r || static_cast<int>(ball->ItemType) == shown_) return;
    shown_ = static_cast<int>(ball->ItemType);
    if (r->sharedMaterial() == own_) own_->SetColor(ItemColor(ball->ItemType));
}

void BoxView::Awake() {
    auto* box = gameObject()->GetComponent<gp::BoxComponent>();
    auto* shell = Child(gameObject(), "Container", {0, 0, 0.2f}, {1.35f, 1.35f, 0.3f});
    MeshRenderer* edge = AddMesh(shell, MeshKind::RoundedBox, kClosed, 1);
    container_ = platform::Handle<MeshRenderer>(edge);
    own_.push_back(edge->sharedMaterial());
    if (box) box->EdgeMesh = container_;
    for (int i = 0; i < gp::BoxComponent::MaxSlots; ++i) {
        auto* slot = Child(gameObject(), "Slot", gp::BoxComponent::SlotLocalPosition(i), {0.34f, 0.34f, 0.34f});
        MeshRenderer* r = AddMesh(slot, MeshKind::Sphere, kClosed, 2);
        own_.push_back(r->sharedMaterial());
        slots_.emplace_back(slot);
        supplied_.emplace_back();
        if (box) box->SlotMeshes.emplace_back(r);
    }
}

void BoxView::LateUpdate() {
    auto* box = gameObject()->GetComponent<gp::BoxComponent>();
    if (!box) return;
    const Color colour = ItemColor(box->ItemType);
    const bool open = box->IsRevealed();
    int state = static_cast<int>(box->ItemType) * 4 + (open ? 2 : 0);
    if (state != shown_) {
        shown_ = state;
        if (MeshRenderer* r = container_.Get(); r && r->sharedMaterial() == own_[0])
            own_[0]->SetColor(open ? Darker(colour, 0.75f) : kClosed);
        for (std::size_t i = 0; i < slots_.size(); ++i)
            own_[i + 1]->SetColor(open && !supplied_[i] ? colour : Darker(kClosed, 0.8f));
    }
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        SceneObject* slot = slots_[i].Get();
        auto* r = slot ? slot->GetComponent<MeshRenderer>() : nullptr;
        if (!r) continue;
        // A material the box gave its slot (its colour's ball) shows once the box is open; a closed box shows its
        // balls under the lid, in the view's own closed colour.
        if (r->sharedMaterial() != own_[i + 1]) supplied_[i] = r->sharedMaterial();
        if (supplied_[i]) {
            const auto& wanted = open ? supplied_[i] : own_[i + 1];
            if (r->sharedMaterial() != wanted) r->SetSharedMaterial(wanted);
        }
        if (slot->activeSelf() != box->SlotVisible[i]) slot->SetActive(box->SlotVisible[i]);
    }
}

void CustomerView::Start() {
    auto* tray = Child(gameObject(), "Tray", {0, 0, 0.2f}, {1.5f, 0.7f, 0.3f});
    MeshRenderer* r = AddMesh(tray, MeshKind::RoundedBox, kClosed, 1);
    tray_ = platform::Handle<MeshRenderer>(r);
    own_ = r->sharedMaterial();
}

void CustomerView::LateUpdate() {
    auto* customer = gameObject()->GetComponent<gp::CustomerComponent>();
    MeshRenderer* r = tray_.Get();
    if (!customer || !r) return;
    int state = customer->IsHidden ? -2 : static_cast<int>(customer->ItemType);
    if (state == shown_) return;
    shown_ = state;
    if (r->sharedMaterial() == own_) own_->SetColor(customer->IsHidden ? kClosed : ShownColor(customer->ItemType));
}

void AddBelt(SceneObject* loopObject) {
    auto* loop = loopObject ? loopObject->GetComponent<gp::DockLoop>() : nullptr;
    if (!loop) return;
    std::vector<Vector3> path;
    for (int k = 0; k < 64; ++k) {
        Vector3 p = loop->PositionAt(k / 64.0);
        path.push_back({p.x, p.y, 0.4f});
    }
    auto* belt = SceneObject::Create("Belt", loopObject->transform());
    belt->AddComponent<MeshFilter>(Mesh::Tube(path, 0.42f, true));
    auto* r = belt->AddComponent<MeshRenderer>(std::make_shared<Material>("Standard", "Belt"));
    r->sharedMaterial()->SetColor(kBelt);
}

void AddDockSpotLook(SceneObject& spot) {
    auto* tile = Child(&spot, "Visual", {0, 0, 0.35f}, {0.5f, 0.5f, 0.05f});
    AddMesh(tile, MeshKind::RoundedBox, kBelt, 1);
}

SceneObject* AddBoardFullHint() {
    auto* hint = SceneObject::Create("BoardFullPopup");
    auto* badge = Child(hint, "Badge", {0, 0, 0}, {1.6f, 1.6f, 0.2f});
    AddMesh(badge, MeshKind::RoundedBox, Color{0.85f, 0.2f, 0.2f, 0.85f}, 5);
    hint->SetActive(false);
    return hint;
}

SceneObject* AddLookPart(SceneObject* parent, const char* name, int meshKind, Color colour, Vector3 local,
                         Vector3 scale, int order) {
    auto* part = Child(parent, name, local, scale);
    AddMesh(part, static_cast<MeshKind>(meshKind), colour, order);
    return part;
}

void AddDockLockLook(SceneObject& lock) {
    // The first mesh is the ball's model, which the ball's set-up paints; the padlock sits in front of it.
    AddLookPart(&lock, "Model", static_cast<int>(MeshKind::Sphere), kClosed, {0, 0, 0}, {0.56f, 0.56f, 0.56f}, 3);
    AddLookPart(&lock, "Padlock", static_cast<int>(MeshKind::RoundedBox), Color{0.95f, 0.76f, 0.22f},
                {0, -0.06f, -0.3f}, {0.36f, 0.3f, 0.1f}, 5);
    AddLookPart(&lock, "Shackle", static_cast<int>(MeshKind::Sphere), Color{0.85f, 0.86f, 0.9f}, {0, 0.1f, -0.25f},
                {0.24f, 0.24f, 0.1f}, 4);
}

void AddBoardPanel(Vector3 centre, platform::Vector2 size) {
    auto* panel = SceneObject::Create("Board Panel");
    panel->transform()->SetPosition({centre.x, centre.y, 1.75f});
    panel->transform()->SetLocalScale({size.x + 0.4f, size.y + 0.4f, 1});
    AddMesh(panel, MeshKind::RoundedBox, kPanel, 0)->mesh()->cornerRadius = 0.06f;
}

} // namespace content::gameplay
