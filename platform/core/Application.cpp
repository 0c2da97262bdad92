/*
 * Holds the code behind the application's pause, focus and quit notifications and its data folder.
 * A Notify call drops a repeated state, stores the new one, runs the hooks of active components
 * through Broadcast, then raises the public event. Standard exceptions from a hook are logged per
 * component, so the others still get theirs.
 */
#include "platform/core/Application.h"

#include "platform/core/detail/World.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

#include <cstdlib>

namespace platform {

Event<bool> Application::focusChanged;
Event<bool> Application::pauseChanged;
Event<> Application::quitting;

std::string Application::persistentDataPath() {
    if (!s().dataPath.empty()) return s().dataPath;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A variable set to an empty string counts as unset and falls through to the next choice.
    if (xdg && *xdg) return std::string(xdg) + "/tessaloop";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/tessaloop";
    return "tessaloop-data";
}

int Application::targetFrameRate() {
    return Time::targetFrameRate();
}
void Application::SetTargetFrameRate(int fps) {
    Time::SetTargetFrameRate(fps);
}

namespace {
// Delivers an application hook to every component of an active object, in run order.
template <typename Fn> void Broadcast(Fn fn) {
    for (auto& h : detail::World::Get().AllInRunOrder()) {
        // An earlier hook may have destroyed or disabled this component, so it is checked just
        // before its turn.
        Component* c = h.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        try {
            fn(c);
        } catch (const std::exception& e) {
            Log::Exception(e, "Application hook of " + c->name());
        }
    }
}
auto report(const char* what) {
    return [what](std::exception_ptr e) { Log::Exception(e, what); };
}
} // namespace

void Application::NotifyPause(bool paused) {
    if (s().paused == paused) return;
    // Stored before the hooks run, so isPaused() already gives the new value inside them.
    s().paused = paused;
    Broadcast([paused](Component* c) { ObjectInternals::Pause(c, paused); });
    pauseChanged.RaiseSafe(report("Application.pauseChanged"), paused);
}

void Application::NotifyFocus(bool focused) {
    if (s().focused == focused) return;
    s().focused = focused;
    Broadcast([focused](Component* c) { ObjectInternals::Focus(c, focused); });
    focusChanged.RaiseSafe(report("Application.focusChanged"), focused);
}

void Application::NotifyQuit() {
    // The flag holds until Reset, so calling again on later frames does nothing.
    if (s().quitting) return;
    s().quitting = true;
    Broadcast([](Component* c) { ObjectInternals::Quit(c); });
    quitting.RaiseSafe(report("Application.quitting"));
}

void Application::Reset() {
    s() = State{};
    focusChanged.Clear();
    pauseChanged.Clear();
    quitting.Clear();
}

} // namespace platform
