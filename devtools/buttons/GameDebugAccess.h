// The debug layer: one object for the whole run that survives scene loads and floats the debug buttons over every
// screen while the publisher SDK grants debug access (--dev-tools). Without access at start nothing is created; access
// is read again at every scene load, and the layer is made at the first load that finds it granted.
#pragma once

#include "devtools/buttons/BaseDebugButton.h"
#include "devtools/buttons/DebugButtonsLocalSettings.h"
#include "devtools/buttons/GameDebugHidePanel.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace devtools {

// Which template the layer is made from (found under the settings' resource path).
struct GameDebugAccessSettings {
    std::string Template;

    static std::optional<GameDebugAccessSettings> Load(const std::string& resourcePath);
    static void Provide(const std::string& resourcePath, std::optional<GameDebugAccessSettings> settings);
};

class GameDebugAccess : public platform::Component {
public:
    static constexpr const char* SettingsResourcePath = "GameDebugAccessSettings";

    std::shared_ptr<const DebugButtonsLocalSettings> localSettings;
    platform::Handle<GameDebugHidePanel> hidePanel;

    static inline platform::Event<bool> OnAccessChanged;

    // Creates the layer from the settings' template (once; nothing without access or without the template).
    static void AutoSpawn();
    static void SetAccessCheck(std::function<bool()> check);
    // The access function's answer, asked at every read; false without one.
    static bool HasAccess();
    static void ReEvaluateAccess();
    // The live layer, or null.
    static GameDebugAccess* Instance();

    const std::vector<platform::Handle<BaseDebugButton>>& Buttons() const { return debugButtons; }
    bool LoadedButtons() const { return loadedButtons; }

    // Tests: no access function, no announced value.
    static void ResetStatics();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnAccess(bool hasAccess);
    void OnSceneLoaded(platform::Scene, platform::LoadSceneMode);
    void LoadButtons();

    static inline std::function<bool()> accessCheck;
    static inline bool lastAccessValue = false;
    std::vector<platform::Handle<BaseDebugButton>> debugButtons;
    bool loadedButtons = false;
    platform::EventToken accessToken_{}, sceneToken_{};
    bool subscribed_ = false;
};

// Installs the SDK's debug-access answer as the access check, and makes the layer at the first scene load that finds
// access granted.
struct GameDebugAccessBridge {
    static void Init();
};

// The layer's start-up hooks, as the engine runs them: the bridges before the first scene loads, the layer after it.
void InstallDebugLayerHooks();

} // namespace devtools
