#include "platform/core/Component.h"

#include "platform/core/SceneObject.h"
#include "platform/core/detail/World.h"
#include "platform/log/Log.h"

namespace platform {

Component::Component(const Component& other)
    : Object(other), cloner_(other.cloner_), executionOrder_(other.executionOrder_), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform* Component::transform() const {
    return owner_ ? owner_->transform() : nullptr;
}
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
        if (torndown_) destroySource_->Cancel();
    }
    return destroySource_->Token();
}

std::unique_ptr<Component> Component::Clone() const {
    return cloner_ ? cloner_(*this) : nullptr;
}

} // namespace platform
