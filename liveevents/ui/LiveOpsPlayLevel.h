// On the main menu: an event window's Play button starts a level as the menu's own does. With debug access only,
// the debug page's "Win & Reload" also counts the current level as won (a tester's shortcut).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace shell {
class UIMainMenu;
}

namespace liveevents {

class LiveOpsPlayLevel : public platform::Component {
public:
    platform::Handle<shell::UIMainMenu> mainMenu;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPlayPressed();
    static void OnWinDebug();
    platform::EventToken _playToken = 0, _winDebugToken = 0;
    bool _winDebugSubscribed = false;
};

} // namespace liveevents
