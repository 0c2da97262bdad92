/*
 * Keeps a tree of local poses and answers world-space questions by walking the parent links.
 * Points and vectors go to world space by applying the local values and then recursing into the
 * parent; the inverse calls let the parent undo its part first. Edits to the pose end in Touch(),
 * which stamps the transform with the next process-wide count, and position() relies on those
 * stamps to reuse its kept value. Re-parenting and sibling moves go through ObjectInternals and
 * the sibling lists of the parent or scene.
 */
#include "platform/core/Transform.h"

#include "platform/core/Exceptions.h"
#include "platform/core/SceneObject.h"
#include "platform/core/detail/World.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace platform {

namespace {
// Division that leaves a zero-scaled axis at zero instead of producing infinities.
float SafeDiv(float a, float b) {
    return b != 0.0f ? a / b : 0.0f;
}
Vector3 SafeDiv(Vector3 a, Vector3 b) {
    return {SafeDiv(a.x, b.x), SafeDiv(a.y, b.y), SafeDiv(a.z, b.z)};
}
} // namespace

// Copies the local pose alone: the copy starts without parent, children or a kept world position,
// so the caller has to link it into a tree.
Transform::Transform(SceneObject* owner, const Transform& other)
    : Object(other), owner_(owner), localPosition_(other.localPosition_), localRotation_(other.localRotation_),
      localScale_(other.localScale_) {
    ShapeChanged();
    Touch();
}

std::string Transform::name() const {
    return owner_->name();
}
void Transform::SetName(std::string value) {
    owner_->SetName(std::move(value));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

// The walk starts at this transform, so it counts as its own child; SetParent relies on that to
// refuse itself as parent.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Cannot parent " + name() + " under itself or one of its children");
        return;
    }
    // World pose and active state must be read before unlinking, while the old parent chain still
    // determines them.
    Vector3 pos = position(), scale = lossyScale();
    Quaternion rot = rotation();
    bool wasActive = owner_->activeInHierarchy();
    ObjectInternals::RemoveFromParent(this);
    if (newParent) ObjectInternals::SetScene(owner_, newParent->owner_->sceneHandle_);
    ObjectInternals::AddToParent(this, newParent, -1);
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        // A world scale of 6 under a parent scale of 2 becomes a local 3; an axis the parent
        // scales to zero gets a local 0.
        localScale_ = newParent ? SafeDiv(scale, newParent->lossyScale()) : scale;
        ShapeChanged();
        Touch();
    }
    if (wasActive != owner_->activeInHierarchy()) ObjectInternals::RefreshActivation(owner_);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        throw ArgumentOutOfRangeException("Transform child out of bounds: " + std::to_string(index));
    return children_[static_cast<std::size_t>(index)];
}

namespace {
// Returns the live list, so callers reorder the siblings in place. When the scene is not found,
// they get a shared list emptied on each call.
std::vector<Transform*>& Siblings(Transform* t) {
    if (t->parent()) return const_cast<std::vector<Transform*>&>(t->parent()->children());
    if (SceneData* s = detail::World::Get().FindScene(t->gameObject()->scene().handle())) return s->roots;
    static std::vector<Transform*> none;
    none.clear();
    return none;
}
} // namespace

int Transform::GetSiblingIndex() const {
    auto& list = Siblings(const_cast<Transform*>(this));
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = Siblings(this);
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Clamped after the removal, so the index counts the other siblings: moving A to 2 in A, B, C
    // leaves B, C and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    ObjectInternals::NoteStructureChange();
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(Siblings(this).size()));
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        // The first child with a matching name wins, with no return to a later namesake if the
        // rest of the path fails below it.
        for (Transform* c : t->children_)
            if (c->name() == part) {
                next = c;
                break;
            }
        t = next;
    }
    // An empty path never leaves this transform and gives null.
    return const_cast<Transform*>(t == this ? nullptr : t);
}

void Transform::DetachChildren() {
    // Iterates over a copy because SetParent takes each child out of children_.
    auto kids = children_;
    for (Transform* c : kids)
        c->SetParent(nullptr, true);
}

// Most parents neither turn nor scale: their points only move by the local position.
void Transform::ShapeChanged() {
    onlyMoves_ = localRotation_ == Quaternion::Identity() && localScale_ == Vector3{1, 1, 1};
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p =
        OnlyMoves() ? localPosition_ + local : localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ ? parent_->TransformPoint(p) : p;
}

// With position 5 and scale 2 on an axis, world 7 gives (7 - 5) / 2 = 1.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    if (OnlyMoves()) return p - localPosition_;
    return SafeDiv(Quaternion::Inverse(localRotation_) * (p - localPosition_), localScale_);
}

Vector3 Transform::TransformVector(Vector3 local) const {
    Vector3 v = localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ ? parent_->TransformVector(v) : v;
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
    Vector3 v = parent_ ? parent_->InverseTransformVector(world) : world;
    return SafeDiv(Quaternion::Inverse(localRotation_) * v, localScale_);
}

// Needs a parent; position() returns early for roots. Stamping with the process-wide count covers
// the whole chain: kept at 9, the value survives a parent last changed at 7 and is dropped once
// that parent moves and takes 10.
Vector3 Transform::WorkOutPosition() const {
    position_ = parent_->TransformPoint(localPosition_);
    positionAt_ = changeCount_;
    return position_;
}

void Transform::SetPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Touch();
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
    localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world).Normalized();
    ShapeChanged();
    Touch();
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

} // namespace platform
