/*
 * Passes the collider's reports on to the dock, dropping them when that dock is gone. Stay counts
 * as enter, so a ball refused at first is offered again, and the dock ignores repeats.
 */
#include "gameplay/dock/DockEntryTrigger.h"

#include "gameplay/dock/DockHandler.h"

namespace gameplay {

void DockEntryTrigger::Init(DockHandler* dock) {
    dock_ = platform::Handle<DockHandler>(dock);
}

void DockEntryTrigger::OnTriggerEnter2D(platform::Collider2D* other) {
    if (DockHandler* dock = dock_.Get()) dock->OnEntryEnter(other);
}

void DockEntryTrigger::OnTriggerStay2D(platform::Collider2D* other) {
    if (DockHandler* dock = dock_.Get()) dock->OnEntryEnter(other);
}

void DockEntryTrigger::OnTriggerExit2D(platform::Collider2D* other) {
    if (DockHandler* dock = dock_.Get()) dock->OnEntryExit(other);
}

} // namespace gameplay
