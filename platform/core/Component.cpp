/*
 * Implements component state changes and the per-type lists of enabled components. SetEnabled
 * records the flag and calls the enable or disable hook only when the component is ready for it.
 * Join and Leave keep each list sorted by instance id, which their binary searches depend on.
 */
#include "platform/core/Component.h"

#include "platform/core/SceneObject.h"
#include "platform/core/StructureChanges.h"
#include "platform/core/detail/World.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace platform {

// The owner, list membership and lifecycle flags keep their defaults, so a copy starts unattached
// and not awake.
Component::Component(const Component& other)
    : Object(other), cloner_(other.cloner_), enabledList_(other.enabledList_), executionOrder_(other.executionOrder_),
      enabled_(other.enabled_) {}

Component::~Component() {
    // The list holds raw pointers, so a component still in it must leave before its memory goes.
    if (listed_ && enabledList_) enabledList_->Leave(this);
}

namespace detail {

namespace {
bool ByInstanceId(const Component* a, const Component* b) {
    return a->InstanceId() < b->InstanceId();
}
} // namespace

void EnabledList::Join(Component* c) {
    if (c->listed_) return;
    c->listed_ = true;
    ++changes_;
    // A higher id than the last is simply appended: with ids 3 and 9, 12 goes at the end, while 5
    // is inserted between them.
    if (items_.empty() || items_.back()->InstanceId() < c->InstanceId())
        items_.push_back(c);
    else
        items_.insert(std::lower_bound(items_.begin(), items_.end(), c, ByInstanceId), c);
}

void EnabledList::Leave(Component* c) {
    if (!c->listed_) return;
    c->listed_ = false;
    ++changes_;
    auto it = std::lower_bound(items_.begin(), items_.end(), c, ByInstanceId);
    if (it != items_.end() && *it == c) items_.erase(it);
}

} // namespace detail

std::string Component::name() const {
    return owner_ ? owner_->name() : Object::name();
}
void Component::SetName(std::string value) {
    if (owner_) owner_->SetName(std::move(value));
}
const std::string& Component::tag() const {
    static const std::string none;
    return owner_ ? owner_->tag() : none;
}
bool Component::CompareTag(std::string_view t) const {
    return owner_ && owner_->CompareTag(t);
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    StructureChanges::Note();
    // Before Awake only the flag changes; no hook is called from here.
    if (!owner_ || IsDestroyed() || !awoken_) return;
    if (value && owner_->activeInHierarchy())
        ObjectInternals::Enable(this);
    else if (!value)
        ObjectInternals::Disable(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && owner_ && owner_->activeInHierarchy();
}

CancellationToken Component::DestroyCancellationToken() {
    if (!destroySource_) {
        destroySource_ = std::make_unique<CancellationTokenSource>();
        // Teardown has already passed, so a source made this late is cancelled at once.
        if (torndown_) destroySource_->Cancel();
    }
    return destroySource_->Token();
}

std::unique_ptr<Component> Component::Clone() const {
    return cloner_ ? cloner_(*this) : nullptr;
}

} // namespace platform
