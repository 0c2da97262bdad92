/*
 * Keeps handles to three scene objects for the boosters, replacing two of them at every level
 * start and refilling dead ones on demand.
 */
#include "gameplay/boosters/BoosterServices.h"

#include "gameplay/controls/Controls.h"
#include "gameplay/customers/CustomerManager.h"
#include "gameplay/dock/DockHandler.h"
#include "platform/core/Find.h"

namespace gameplay {

// Replaces both handles even if they are still alive, since they may belong to the previous level;
// the controls are kept.
void BoosterServices::TakeLevel() {
    dock = platform::Handle<DockHandler>(platform::FindObjectOfType<DockHandler>());
    customers = platform::Handle<CustomerManager>(platform::FindObjectOfType<CustomerManager>());
}

bool BoosterServices::FindMissing() {
    if (!controls.Alive()) controls = platform::Handle<Controls>(platform::FindObjectOfType<Controls>());
    if (!dock.Alive()) dock = platform::Handle<DockHandler>(platform::FindObjectOfType<DockHandler>());
    if (!customers.Alive())
        customers = platform::Handle<CustomerManager>(platform::FindObjectOfType<CustomerManager>());
    return controls.Alive() && dock.Alive() && customers.Alive();
}

} // namespace gameplay
