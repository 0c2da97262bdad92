/*
 * Turns six kinds of bus message into lines of text, and keeps the win, the losses and the
 * customers served beside them as plain values. The handlers pass their text to Add, which stamps
 * it with the time at which the message is handled. The random player reads the lines and the loss
 * count after each frame.
 */
#include "content/gameplay/BoardEventLog.h"

#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/box/BoxComponent.h"
#include "platform/core/SceneObject.h"
#include "platform/time/Time.h"

#include <cstdio>

namespace content::gameplay {

using Kettlevane::Essentials::MessageBusStatic;
namespace ge = Kettlevane::Essentials::GameEvents;

// The bus refers to this object from here on; events sent before the log exists are not recorded.
BoardEventLog::BoardEventLog() {
    auto& bus = MessageBusStatic::Bus();
    bus.Bind<ge::LevelInitialized>(this, &BoardEventLog::OnLevelInitialized);
    bus.Bind<ge::BoxActivated>(this, &BoardEventLog::OnBoxActivated);
    bus.Bind<ge::BoxOpened>(this, &BoardEventLog::OnBoxOpened);
    bus.Bind<ge::CustomerCompleted>(this, &BoardEventLog::OnCustomerCompleted);
    bus.Bind<ge::Completed>(this, &BoardEventLog::OnCompleted);
    bus.Bind<ge::Failed>(this, &BoardEventLog::OnFailed);
}

// Mirrors the constructor: a Bind added there needs its UnBind here, or the bus would be left with
// a handler on a destroyed log.
BoardEventLog::~BoardEventLog() {
    auto& bus = MessageBusStatic::Bus();
    bus.UnBind<ge::LevelInitialized>(this, &BoardEventLog::OnLevelInitialized);
    bus.UnBind<ge::BoxActivated>(this, &BoardEventLog::OnBoxActivated);
    bus.UnBind<ge::BoxOpened>(this, &BoardEventLog::OnBoxOpened);
    bus.UnBind<ge::CustomerCompleted>(this, &BoardEventLog::OnCustomerCompleted);
    bus.UnBind<ge::Completed>(this, &BoardEventLog::OnCompleted);
    bus.UnBind<ge::Failed>(this, &BoardEventLog::OnFailed);
}

std::string BoardEventLog::Text() const {
    std::string out;
    for (const auto& line : lines_)
        out += line + "\n";
    return out;
}

void BoardEventLog::Add(const std::string& what) {
    char stamp[32];
    // Padded to eight characters, so the text after the stamp lines up until the time reaches
    // 10000 s; 12.5 s is written as 12.500 after two spaces.
    std::snprintf(stamp, sizeof stamp, "%8.3f ", platform::Time::timeSinceLevelLoad());
    lines_.push_back(stamp + what);
}

namespace {
std::string BoxName(const ::gameplay::BoxComponent* box) {
    return box && box->gameObject() ? box->gameObject()->name() : "none";
}
} // namespace

void BoardEventLog::OnLevelInitialized(const ge::LevelInitialized&) {
    Add("LevelInitialized");
}
void BoardEventLog::OnBoxActivated(const ge::BoxActivated& m) {
    Add("BoxActivated " + BoxName(m.Box));
}
void BoardEventLog::OnBoxOpened(const ge::BoxOpened& m) {
    Add("BoxOpened " + BoxName(m.Box));
}
void BoardEventLog::OnCustomerCompleted(const ge::CustomerCompleted& m) {
    ++customersCompleted_;
    Add("CustomerCompleted " + std::to_string(static_cast<int>(m.ItemType)) + (m.WasInFirstPosition ? " front" : ""));
}
void BoardEventLog::OnCompleted(const ge::Completed& m) {
    completed_ = true;
    Add("Completed level " + std::to_string(m.Level) + " moves " + std::to_string(m.MoveUsed));
}
void BoardEventLog::OnFailed(const ge::Failed& m) {
    // A revive clears neither value, so failed_ cannot show a second loss; failures_ can, and the
    // random player plans its revives by it.
    failed_ = true;
    ++failures_;
    Add("Failed level " + std::to_string(m.Level) + " moves " + std::to_string(m.MoveUsed));
}

} // namespace content::gameplay
