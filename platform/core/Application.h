// Facts about the running application and its pause, focus and quit notifications. The engine raises the events
// and the matching component hooks; Quit() asks the frame loop to stop after the current frame.
#pragma once

#include "platform/core/Event.h"

#include <string>

namespace platform {

class Application {
public:
    static std::string version() { return s().version; }
    static void SetVersion(std::string v) { s().version = std::move(v); }
    static std::string productName() { return "Tessaloop"; }
    // Folder for saves and settings: the --data-dir folder if set, else $XDG_DATA_HOME/tessaloop, else
    // ~/.local/share/tessaloop (or a relative "tessaloop-data" when neither variable is set).
    static std::string persistentDataPath();
    static void SetPersistentDataPath(std::string folder) { s().dataPath = std::move(folder); }
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool isEditor() { return false; }
    static bool isDevelopmentBuild() { return s().development; }
    static void SetDevelopmentBuild(bool value) { s().development = value; }
    // --dev-tools: the debug-access answer and the developer screens are allowed.
    static bool devToolsEnabled() { return s().devTools; }
    static void SetDevToolsEnabled(bool value) { s().devTools = value; }
    static bool isHeadless() { return s().headless; }
    static void SetHeadless(bool value) { s().headless = value; }
    static bool isPlaying() { return true; }
    static bool isQuitting() { return s().quitting; }
    static bool isFocused() { return s().focused; }
    static bool isPaused() { return s().paused; }
    // Requests the end of the loop; the quit notifications run once, at the end of the current frame.
    static void Quit() { s().quitRequested = true; }
    static bool quitRequested() { return s().quitRequested; }

    static Event<bool> focusChanged;
    static Event<bool> pauseChanged;
    static Event<> quitting;

    // Engine side: deliver a pause/focus change (the components' hooks and the events) or the quit.
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    static void NotifyQuit();
    static void Reset();

private:
    struct State {
        std::string version = "0.1.0";
        std::string dataPath;
        bool development = false, devTools = false, headless = false, quitting = false, focused = true, paused = false;
        bool quitRequested = false;
    };
    static State& s() {
        static State state;
        return state;
    }
};

} // namespace platform
