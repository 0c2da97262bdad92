/*
 * Relays level messages from the shared message bus to the live events' listeners, from Start
 * until Dispose. Each handler logs the message and then raises the matching event. Reading the
 * level and tracking do not depend on Start.
 */
#include "liveevents/core/LiveOpsBridge.h"

#include "foundation/logging/DelegateExtentions.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "persistence/settings/Progression.h"
#include "platform/sdk/TolmicBrask.h"

namespace liveevents {

using Kettlevane::Essentials::DelegateExtentions;
using Kettlevane::Essentials::LoggerUtils;
using Kettlevane::Essentials::MessageBusStatic;
namespace ge = Kettlevane::Essentials::GameEvents;

void LiveOpsBridge::Start() {
    // Keeps a repeated Start from binding the handlers a second time.
    if (_bound) return;
    auto& bus = MessageBusStatic::Bus();
    bus.Bind<ge::LevelInitialized>(this, &LiveOpsBridge::LevelStarted);
    bus.Bind<ge::Completed>(this, &LiveOpsBridge::LevelWin);
    bus.Bind<ge::FailConfirmed>(this, &LiveOpsBridge::LevelLose);
    _bound = true;
}

// The destructor calls this too, so it must stand being run twice; _bound skips the second
// unbinding. The bus was given this object's address, so the handlers have to be unbound before
// the object goes.
void LiveOpsBridge::Dispose() {
    if (_bound) {
        auto& bus = MessageBusStatic::Bus();
        bus.UnBind<ge::LevelInitialized>(this, &LiveOpsBridge::LevelStarted);
        bus.UnBind<ge::Completed>(this, &LiveOpsBridge::LevelWin);
        bus.UnBind<ge::FailConfirmed>(this, &LiveOpsBridge::LevelLose);
        _bound = false;
    }
    _onLevelStarted.Clear();
    _onLevelWin.Clear();
    _onLevelLose.Clear();
}

void LiveOpsBridge::LevelStarted(const ge::LevelInitialized&) {
    LoggerUtils::LogCustom("Level Started", "");
    DelegateExtentions::InvokeSafe(_onLevelStarted);
}

void LiveOpsBridge::LevelWin(const ge::Completed&) {
    LoggerUtils::LogCustom("Level Win", "");
    DelegateExtentions::InvokeSafe(_onLevelWin);
}

void LiveOpsBridge::LevelLose(const ge::FailConfirmed&) {
    LoggerUtils::LogCustom("Level Lose", "");
    DelegateExtentions::InvokeSafe(_onLevelLose);
}

// A saved level of 4 is reported as 5. Without saved progression the answer is 1, the same as for
// a saved 0.
std::int32_t LiveOpsBridge::GetCurrentLevel() const {
    auto progression = persistence::Progression::Load();
    return progression ? progression->CurrentLevel + 1 : 1;
}

void LiveOpsBridge::TrackEvent(const std::string& eventName, const platform::sdk::ContextMap& eventContextProperties) {
    platform::sdk::TolmicBrask::TrackCustomEventWithContext(eventName, eventContextProperties);
}

} // namespace liveevents
