/*
 * Connects the process-wide event signals to the main menu while this component is enabled. A Play
 * press is passed to the menu, and a debug win goes out as a Completed message on the bus.
 * OnEnable takes the tokens and OnDisable gives them back, so the two must stay paired.
 */
#include "liveevents/ui/LiveOpsPlayLevel.h"

#include "foundation/messaging/GameEvents.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "liveevents/ui/LiveOpsEvents.h"
#include "persistence/settings/Progression.h"
#include "platform/sdk/TolmicBrask.h"
#include "shell/menu/UIMainMenu.h"

namespace liveevents {

void LiveOpsPlayLevel::OnEnable() {
    _playToken = LiveOpsEvents::OnPlayPressed.Subscribe([handle = platform::Handle<LiveOpsPlayLevel>(this)] {
        if (auto* self = handle.Get()) self->OnPlayPressed();
    });
    // The shortcut wins a level without playing it: it is heard only where debug access was granted.
    if (platform::sdk::TolmicBrask::IsDebugAccessGranted()) {
        _winDebugToken = LiveOpsEvents::OnWinDebug.Subscribe([] { OnWinDebug(); });
        _winDebugSubscribed = true;
    }
}

void LiveOpsPlayLevel::OnDisable() {
    LiveOpsEvents::OnPlayPressed.Unsubscribe(_playToken);
    // The flag remembers what OnEnable did, so the debug token is returned only if it was taken,
    // even if access has changed since.
    if (_winDebugSubscribed) LiveOpsEvents::OnWinDebug.Unsubscribe(_winDebugToken);
    _winDebugSubscribed = false;
}

void LiveOpsPlayLevel::OnPlayPressed() {
    if (auto* menu = mainMenu.Get()) menu->Play();
}

void LiveOpsPlayLevel::OnWinDebug() {
    // Without a loaded progression, the message carries level 0.
    const auto progression = persistence::Progression::Load();
    Kettlevane::Essentials::MessageBusStatic::Bus().Send(
        Kettlevane::Essentials::GameEvents::Completed{progression ? progression->CurrentLevel : 0, 0, 0, 0, 0});
}

} // namespace liveevents
