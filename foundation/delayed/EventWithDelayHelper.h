// A scene component that raises a list of delayed events when it is created, enabled, started or disabled, as its
// Type says, or on request.
#pragma once

#include "foundation/delayed/EventWithDelayList.h"
#include "foundation/delayed/RaiseType.h"
#include "platform/core/Component.h"

namespace Kettlevane::Essentials {

class EventWithDelayHelper : public platform::Component {
public:
    RaiseType Type = RaiseType::Manual;
    EventWithDelayList<> Events;

    // Whatever Type holds.
    void RaiseEvents() { Events.Invoke(); }
    void z_RaiseEvents() { RaiseEvents(); }
    void Stop() { Events.Stop(); }
    void z_Stop() { Stop(); }

protected:
    void Awake() override { RaiseOn(RaiseType::Created); }
    void OnEnable() override { RaiseOn(RaiseType::Enabled); }
    void Start() override { RaiseOn(RaiseType::Started); }
    void OnDisable() override { RaiseOn(RaiseType::Disabled); }

private:
    void RaiseOn(RaiseType moment) {
        if (HasFlag(Type, moment)) RaiseEvents();
    }
};

} // namespace Kettlevane::Essentials
