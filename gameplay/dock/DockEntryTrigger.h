// The dock's entry trigger: hands the trigger reports of its collider to the dock it belongs to.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/Receivers2D.h"

namespace gameplay {

class DockHandler;

class DockEntryTrigger : public platform::Component, public platform::ITriggerReceiver2D {
public:
    void Init(DockHandler* dock);

    void OnTriggerEnter2D(platform::Collider2D* other) override;
    void OnTriggerStay2D(platform::Collider2D* other) override;
    void OnTriggerExit2D(platform::Collider2D* other) override;

private:
    platform::Handle<DockHandler> dock_;
};

} // namespace gameplay
