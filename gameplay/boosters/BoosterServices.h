// What the cannon and the shuffle work with: the input controls, the dock and the customer lanes of the scene, each
// looked up once and again only while it is missing.
#pragma once

#include "platform/core/Handle.h"

namespace gameplay {

class Controls;
class CustomerManager;
class DockHandler;

struct BoosterServices {
    platform::Handle<Controls> controls;
    platform::Handle<DockHandler> dock;
    platform::Handle<CustomerManager> customers;

    // The dock and the lanes of the level just announced.
    void TakeLevel();
    // Looks up what is still missing; true when all three are there.
    bool FindMissing();
};

} // namespace gameplay
