// Two process-wide events between event windows, the debug page and the main menu: an event window's Play button,
// and the debug page's "Win & Reload".
#pragma once

#include "platform/core/Event.h"

namespace liveevents {

class LiveOpsEvents {
public:
    static inline platform::Event<> OnPlayPressed;
    static inline platform::Event<> OnWinDebug;
    static void Reset() {
        OnPlayPressed.Clear();
        OnWinDebug.Clear();
    }
};

} // namespace liveevents
