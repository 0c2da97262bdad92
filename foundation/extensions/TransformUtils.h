// A scene component whose operations, wired from designer events, set its own local scale.
#pragma once

#include "foundation/Essentials.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace Kettlevane::Essentials {

class TransformUtils : public platform::Component {
public:
    void SetScale(platform::Vector3 scale) { transform()->SetLocalScale(scale); }
    void SetScale(const platform::Transform* reference) {
        if (reference && !reference->IsDestroyed()) transform()->SetLocalScale(reference->localScale());
    }
};

} // namespace Kettlevane::Essentials
