// A scene component that, each time it is enabled, destroys (or deactivates) its object after Time seconds of
// scaled time. The wait ends with the component when the object goes away or is deactivated first.
#pragma once

#include "foundation/Essentials.h"
#include "platform/core/Component.h"
#include "platform/runtime/ComponentRoutines.h"

namespace Kettlevane::Essentials {

class DestroyAfterTime : public platform::Component {
public:
    DestroyAfterTime() = default;
    DestroyAfterTime(const DestroyAfterTime& other)
        : platform::Component(other), Time(other.Time), DisableInstead(other.DisableInstead) {}

    float Time = 5.0f;
    bool DisableInstead = false;

protected:
    void OnEnable() override;
};

} // namespace Kettlevane::Essentials
