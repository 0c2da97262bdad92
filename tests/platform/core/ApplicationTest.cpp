// Pause, focus and quit reach the components of active objects and the events; the data folder falls back sensibly.
#include "platform/core/Application.h"

#include "platform/core/SceneObject.h"
#include "platform/testing/EngineHarness.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace {
// Writes the callbacks into one list in the order they arrive, so a test can check order and
// repeats together.
struct Listener : Component {
    std::vector<std::string> calls;
    void OnApplicationPause(bool p) override { calls.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { calls.push_back(f ? "focus" : "blur"); }
    void OnApplicationQuit() override { calls.push_back("quit"); }
};
} // namespace

TEST(Application, NotificationsReachActiveComponentsAndQuitComesOnceAtTheEndOfTheFrame) {
    EngineHarness h;
    auto* on = SceneObject::Create("on")->AddComponent<Listener>();
    SceneObject* offObject = SceneObject::Create("off");
    auto* off = offObject->AddComponent<Listener>();
    // The component stays attached, but its object is inactive, so none of the notifications may
    // reach it.
    offObject->SetActive(false);
    int quitEvents = 0;
    Application::quitting += [&] { ++quitEvents; };

    Application::NotifyPause(true);
    // Repeating the current state is swallowed: the list below holds one "pause" for these two
    // calls.
    Application::NotifyPause(true);
    Application::NotifyFocus(false);
    Application::NotifyPause(false);
    Application::Quit();
    // Quit only records the request; the flag, the event and the callbacks follow when a frame is
    // stepped.
    EXPECT_FALSE(Application::isQuitting());
    // The second frame shows that quitting is not announced again.
    h.StepFrames(2);
    EXPECT_TRUE(Application::isQuitting());
    EXPECT_EQ(on->calls, (std::vector<std::string>{"pause", "blur", "resume", "quit"}));
    EXPECT_TRUE(off->calls.empty());
    EXPECT_EQ(quitEvents, 1);
}

TEST(Application, DataFolderPrefersTheOverrideThenXdgThenHome) {
    EngineHarness h;
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because setenv below may invalidate the pointer; afterwards oldXdg only tells whether
    // the variable was set.
    std::string saved = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "xdg-data", 1);
    EXPECT_EQ(Application::persistentDataPath(), "xdg-data/tessaloop");
    unsetenv("XDG_DATA_HOME");
    // Without HOME there is no expected path to compare with, so the check is skipped.
    if (const char* home = std::getenv("HOME")) {
        EXPECT_EQ(Application::persistentDataPath(), std::string(home) + "/.local/share/tessaloop");
    }
    Application::SetPersistentDataPath("saves");
    EXPECT_EQ(Application::persistentDataPath(), "saves");
    // If the variable was not set at the start, the unsetenv above has already restored that
    // state.
    if (oldXdg) setenv("XDG_DATA_HOME", saved.c_str(), 1);
}
