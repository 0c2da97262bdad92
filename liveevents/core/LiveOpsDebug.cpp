/*
 * Fills the debugger page of one event: it looks up the manager, then adds the state labels and
 * the action buttons for it. Their callbacks hold a plain pointer to the manager found at that
 * showing and do not keep it alive. The status picked in the radio group stays in the page until
 * its button applies it.
 */
#include "liveevents/core/LiveOpsDebug.h"

#include "liveevents/core/LiveOpsOrchestrator.h"
#include "liveevents/ui/LiveOpsEvents.h"
#include "platform/core/SceneManager.h"
#include "platform/text/Format.h"

namespace liveevents {

using platform::debugger::DebuggerScreen;

namespace {
const char* Bool(bool value) {
    return value ? "True" : "False";
}
} // namespace

// A resolver that throws is treated like one that finds nothing, so the page falls back to its
// "not initialized" label instead of passing the exception on.
LiveOpsManager* LiveOpsTolmicDebugger::ResolveManager() {
    try {
        return _resolve ? _resolve() : nullptr;
    } catch (...) {
        return nullptr;
    }
}

void LiveOpsTolmicDebugger::SetupScreen(DebuggerScreen& screen) {
    // Looked up at every showing: the page may be shown before the events exist, and a new session makes new ones.
    _manager = ResolveManager();
    if (!_manager) {
        screen.AddLabel(Title() + " not initialized");
        return;
    }
    screen.BeginFoldout("Manager Info", true);
    SetupManagerInfo(screen, *_manager);
    screen.EndFoldout();
    screen.AddSpace(10);
    SetupActions(screen, *_manager);
}

// Each label gets a function rather than a finished text, so its value is read from the manager
// whenever the screen asks for it.
void LiveOpsTolmicDebugger::SetupManagerInfo(DebuggerScreen& screen, LiveOpsManager& manager) {
    LiveOpsManager* m = &manager;
    screen.AddLiveLabel("Status", [m] { return std::string(ToString(m->Status())); });
    screen.AddLiveLabel("Window", [m] {
        const auto window = m->Window();
        if (!window) return std::string("(none)");
        return platform::Format("{0:dd/MM/yyyy HH:mm} → {1:dd/MM/yyyy HH:mm} UTC", window->Start, window->End);
    });
    screen.AddLiveLabel("IsAlive", [m] { return std::string(Bool(m->IsAlive())); });
    screen.AddLiveLabel("IsFaulty", [m] { return std::string(Bool(m->IsFaulty())); });
    screen.AddLiveLabel("IsEnabled", [m] { return std::string(Bool(m->IsEnabled())); });
    screen.AddLiveLabel("IsUnlocked", [m] { return std::string(Bool(m->IsUnlocked())); });
    screen.AddLiveLabel("IsWidgetVisible", [m] { return std::string(Bool(m->IsWidgetVisible())); });
    screen.AddLiveLabel("Level / Unlock",
                        [m] { return platform::Format("{0} / {1}", m->CurrentLevel(), m->LevelToUnlock); });
}

void LiveOpsTolmicDebugger::SetupActions(DebuggerScreen& screen, LiveOpsManager& manager) {
    LiveOpsManager* m = &manager;
    screen.AddButton("Win & Reload", [&screen] {
        screen.CloseDebugger();
        // This win goes out through the static event, and the active scene is then loaded again.
        // The plain Win and Lose buttons below call the manager directly and leave the scene
        // alone.
        if (!LiveOpsEvents::OnWinDebug.Empty()) LiveOpsEvents::OnWinDebug.Raise();
        platform::SceneManager::LoadScene(platform::SceneManager::GetActiveScene().buildIndex());
    });
    screen.AddButton("Win", [m] { m->OnLevelWin(); });
    screen.AddButton("Lose", [m] { m->OnLevelLose(); });
    screen.AddSeparator(10);
    screen.AddButton("Try Join", [m] { m->TryJoinEvent(); });
    screen.AddButton("Reset Event", [m] { m->ResetEvent(); });
    screen.AddButton("Clear Data", [m] { m->ClearData(); });
    screen.AddSeparator(10);
    // Starts from the present status, so pressing Set Status without picking anything asks for the
    // status the event had when the page was set up.
    _selectedStatus = m->Status();
    screen.BeginRadioGroup();
    for (LiveOpsStatus status :
         {LiveOpsStatus::None, LiveOpsStatus::Waiting, LiveOpsStatus::Joined, LiveOpsStatus::Expired})
        screen.AddRadioButton(ToString(status), status == m->Status(), [this, status](bool on) {
            // A call with false is ignored, so a button being switched off cannot overwrite the
            // new choice.
            if (on) _selectedStatus = status;
        });
    screen.EndRadioGroup();
    screen.AddButton("Set Status", [this, m] { m->DebugSwitchStatus(_selectedStatus); });
}

// The returned function owns its copy of the name and looks up the orchestrator at each call. It
// can therefore be made before a session exists, and it finds the new manager after a session
// change.
LiveOpsTolmicDebugger::Resolver LiveOpsManagerNamed(std::string eventName) {
    return [name = std::move(eventName)]() -> LiveOpsManager* {
        auto* orchestrator = LiveOpsOrchestrator::Instance();
        return orchestrator ? orchestrator->FindManager(name) : nullptr;
    };
}

} // namespace liveevents
