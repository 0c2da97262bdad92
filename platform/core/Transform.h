// Position, rotation and scale of a scene object and its place in the hierarchy. World values are computed from the
// parent chain on demand; scale is applied per axis (negative allowed), rotation as a quaternion.
#pragma once

#include "platform/core/Object.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

class SceneObject;

class Transform final : public Object {
public:
    SceneObject* gameObject() const { return owner_; }
    std::string name() const override;
    void SetName(std::string value) override;

    // Hierarchy. Children are kept in sibling order.
    Transform* parent() const { return parent_; }
    Transform* root();
    // Re-parents (null makes it a root of its scene). With worldPositionStays the world pose is kept, otherwise the
    // local values are. Parenting under itself or a descendant is refused with an error in the log.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    // Throws ArgumentOutOfRangeException outside [0, childCount).
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    // Clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by a path of child names ("Visuals/Lock"), inactive ones included; null when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    // Makes every child a root of the scene, keeping world poses.
    void DetachChildren();

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 v) {
        localPosition_ = v;
        Touch();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q.Normalized();
        ShapeChanged();
        Touch();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 v) {
        localScale_ = v;
        ShapeChanged();
        Touch();
    }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) {
        localRotation_ = Quaternion::Euler(degrees);
        ShapeChanged();
        Touch();
    }

    Vector3 position() const {
        if (!parent_) return localPosition_;
        // Kept while nothing up the chain changed: the same value the chain gives when worked out again.
        if (positionAt_ != 0 && UnchangedSince(positionAt_)) return position_;
        return WorkOutPosition();
    }
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q) {
        SetPosition(p);
        SetRotation(q);
    }
    // Product of the scales up the chain (exact without rotated non-uniform parents).
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
    Vector3 TransformVector(Vector3 local) const;
    Vector3 InverseTransformVector(Vector3 world) const;
    Vector3 right() const { return TransformDirection(Vector3::Right()); }
    Vector3 up() const { return TransformDirection(Vector3::Up()); }
    Vector3 forward() const { return TransformDirection(Vector3::Forward()); }
    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }

    // A process-wide count of pose changes: every change of a transform's local values or of its parent takes the
    // next count. A transform none of whose chain (itself and its parents) changed after `count` has the world pose
    // it had then, so a reader that kept what it read at `ChangeCount()` can skip reading it again.
    static std::uint64_t ChangeCount() { return changeCount_; }
    // The count taken by this transform's own last change.
    std::uint64_t ChangedAt() const { return changedAt_; }
    bool UnchangedSince(std::uint64_t count) const {
        for (const Transform* t = this; t; t = t->parent_)
            if (t->changedAt_ > count) return false;
        return true;
    }

private:
    friend class SceneObject;
    friend struct ObjectInternals;
    explicit Transform(SceneObject* owner) : owner_(owner) { Touch(); }
    void Touch() { changedAt_ = ++changeCount_; }
    // Neither turned nor scaled locally: points only move by the local position.
    bool OnlyMoves() const { return onlyMoves_; }
    void ShapeChanged();
    // Works the world position out from the parent chain and keeps it.
    Vector3 WorkOutPosition() const;
    Transform(SceneObject* owner, const Transform& other);

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    bool onlyMoves_ = true;
    std::uint64_t changedAt_ = 0;
    // The world position as worked out at change count positionAt_ (0: not yet).
    mutable Vector3 position_{};
    mutable std::uint64_t positionAt_ = 0;
    static inline std::uint64_t changeCount_ = 0;
};

} // namespace platform
