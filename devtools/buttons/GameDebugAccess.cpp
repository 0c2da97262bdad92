/*
 * Spawns the debug layer from a template, gives it one button per entry of DebugButtonTypes, and
 * shows or hides it as access changes. The bridge installs the access check before the first
 * scene, AutoSpawn then makes the layer, and Awake records it in Live() and listens for access
 * changes and scene loads. ReEvaluateAccess compares the check's answer with the last one and
 * raises OnAccessChanged on a difference, which reaches OnAccess and from there the panel and the
 * buttons. The check has to be installed before AutoSpawn runs, because without it access reads as
 * denied.
 */
#include "devtools/buttons/GameDebugAccess.h"

#include "devtools/buttons/DebugButtonTypes.h"
#include "devtools/buttons/GameplayDebugButtons.h"
#include "foundation/logging/LoggerUtils.h"
#include "platform/core/Find.h"
#include "platform/core/Object.h"
#include "platform/core/RuntimeInitialize.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <map>

namespace devtools {

namespace {
// Built on first use, so Provide works even when it is called while other statics are still being
// initialised.
std::map<std::string, GameDebugAccessSettings>& SettingsByPath() {
    static std::map<std::string, GameDebugAccessSettings> settings;
    return settings;
}
platform::Handle<GameDebugAccess>& Live() {
    static platform::Handle<GameDebugAccess> live;
    return live;
}
} // namespace

std::optional<GameDebugAccessSettings> GameDebugAccessSettings::Load(const std::string& resourcePath) {
    auto it = SettingsByPath().find(resourcePath);
    if (it == SettingsByPath().end()) return std::nullopt;
    return it->second;
}

void GameDebugAccessSettings::Provide(const std::string& resourcePath,
                                      std::optional<GameDebugAccessSettings> settings) {
    // An empty optional removes the entry, so a later Load of that path gives nullopt again.
    if (settings)
        SettingsByPath()[resourcePath] = *settings;
    else
        SettingsByPath().erase(resourcePath);
}

// --- Access ------------------------------------------------------------------------------------------------------

bool GameDebugAccess::HasAccess() {
    return accessCheck ? accessCheck() : false;
}

void GameDebugAccess::SetAccessCheck(std::function<bool()> check) {
    accessCheck = std::move(check);
    // A new check may answer differently from the old one, so listeners hear of it now and not at
    // the next scene load.
    ReEvaluateAccess();
}

void GameDebugAccess::ReEvaluateAccess() {
    const bool access = HasAccess();
    if (access == lastAccessValue) return;
    // Stored before the event is raised: a listener that calls ReEvaluateAccess itself then finds
    // no difference and does not raise it again.
    lastAccessValue = access;
    OnAccessChanged.Raise(access);
}

void GameDebugAccess::ResetStatics() {
    // Cleared directly and not through SetAccessCheck, which would announce a loss of access to
    // the listeners.
    accessCheck = nullptr;
    lastAccessValue = false;
    Live().Reset();
}

GameDebugAccess* GameDebugAccess::Instance() {
    return Live().Get();
}

void GameDebugAccess::AutoSpawn() {
    if (auto* live = Instance(); live && live->isActiveAndEnabled()) return;
    // Without debug access the layer is not made at all.
    if (!HasAccess()) return;
    auto settings = GameDebugAccessSettings::Load(SettingsResourcePath);
    if (!settings || settings->Template.empty() || !platform::Templates::Contains(settings->Template)) return;
    // The result is not kept here; the new layer enters itself into Live() in Awake.
    platform::Instantiate(settings->Template);
}

// --- The layer ---------------------------------------------------------------------------------------------------

void GameDebugAccess::Awake() {
    Live() = platform::Handle<GameDebugAccess>(this);
    platform::Object::DontDestroyOnLoad(gameObject());
    // The callbacks hold a handle and not `this`, and look the layer up at each call, so an event
    // that arrives after its destruction does nothing.
    auto self = platform::Handle<GameDebugAccess>(this);
    accessToken_ = OnAccessChanged.Subscribe([self](bool access) {
        if (auto* layer = self.Get()) layer->OnAccess(access);
    });
    // Takes the present answer as already announced, since Awake applies it itself below. The next
    // ReEvaluateAccess then raises the event only for a real change.
    lastAccessValue = HasAccess();
    sceneToken_ = platform::SceneManager::sceneLoaded.Subscribe([self](platform::Scene s, platform::LoadSceneMode m) {
        if (auto* layer = self.Get()) layer->OnSceneLoaded(s, m);
    });
    subscribed_ = true;
    if (HasAccess()) {
        LoadButtons();
        OnAccess(HasAccess());
    }
}

void GameDebugAccess::OnDestroy() {
    if (subscribed_) {
        OnAccessChanged.Unsubscribe(accessToken_);
        platform::SceneManager::sceneLoaded.Unsubscribe(sceneToken_);
        subscribed_ = false;
    }
    // A layer clears the slot only while it is the registered one; the end of an older layer must
    // not wipe out the entry of a newer one.
    if (Live().Peek() == this) Live().Reset();
}

void GameDebugAccess::OnSceneLoaded(platform::Scene, platform::LoadSceneMode) {
    ReEvaluateAccess();
}

void GameDebugAccess::OnAccess(bool hasAccess) {
    // A layer that woke without access has no buttons yet; they are made at the first change of
    // access.
    if (!loadedButtons) LoadButtons();
    if (auto* panel = hidePanel.Get()) panel->gameObject()->SetActive(hasAccess);
    for (auto& handle : debugButtons)
        if (auto* button = handle.Get()) button->SetState(hasAccess);
}

void GameDebugAccess::LoadButtons() {
    // Set before the checks below, so a load that stops at a missing panel, settings or template
    // is not tried again and warns once.
    loadedButtons = true;
    if (!hidePanel.Alive())
        hidePanel =
            platform::Handle<GameDebugHidePanel>(gameObject()->GetComponentInChildren<GameDebugHidePanel>(true));
    GameDebugHidePanel* panel = hidePanel.Get();
    if (!panel) {
        Kettlevane::Essentials::LoggerUtils::LogWarning(
            "GameDebugAccess: the template has no GameDebugHidePanel child.");
        return;
    }
    if (!localSettings) {
        Kettlevane::Essentials::LoggerUtils::LogWarning("GameDebugAccess: DebugButtonsLocalSettings is not assigned.");
        return;
    }
    if (localSettings->DebugButtonTemplate.empty() ||
        !platform::Templates::Contains(localSettings->DebugButtonTemplate)) {
        Kettlevane::Essentials::LoggerUtils::LogWarning(
            "GameDebugAccess: the DebugButtonsLocalSettings have no debug button template.");
        return;
    }
    // Static and shared by the buttons, so it is set before any of them exists: RowHeight, for
    // one, reads the button height from it.
    BaseDebugButton::Settings = localSettings;
    auto* layerRect = gameObject()->GetComponent<platform::ui::RectTransform>();
    auto* background = panel->background.Get();
    auto* hideArea = background ? background->gameObject()->GetComponent<platform::ui::RectTransform>() : nullptr;
    for (const DebugButtonType& type : DebugButtonTypes()) {
        platform::SceneObject* clone = platform::Instantiate(localSettings->DebugButtonTemplate, transform());
        if (!clone) continue;
        clone->SetName(type.name);
        auto* original = clone->GetComponent<BaseDebugButton>();
        // The clone comes with a plain BaseDebugButton that holds the template's references. The
        // concrete button is added beside it, takes over the three references, and the plain one
        // is destroyed at once so that a single button component is left.
        BaseDebugButton* button = type.add(*clone);
        if (original) {
            button->canvasGroup = original->canvasGroup;
            button->myRect = original->myRect;
            button->buttonText = original->buttonText;
            platform::Object::DestroyImmediate(original);
        }
        button->parentRT = platform::Handle<platform::ui::RectTransform>(layerRect);
        button->hideArea = platform::Handle<platform::ui::RectTransform>(hideArea);
        if (auto* rect = button->myRect.Get()) rect->SetSizeDelta(localSettings->ButtonSize);
        // Comes after the references, the parent, the hide area and the size are in place, so the
        // button's own setup can count on them.
        button->PreSetup();
        debugButtons.emplace_back(button);
    }
}

// --- Start-up -------------------------------------------------------------------------------------------------------

void GameDebugAccessBridge::Init() {
    GameDebugAccess::SetAccessCheck([] { return platform::sdk::TolmicBrask::IsDebugAccessGranted(); });
    // Access first granted at a later scene load makes the layer then.
    platform::SceneManager::sceneLoaded.Subscribe([](platform::Scene, platform::LoadSceneMode) {
        // A layer that already exists is left to follow access through its own sceneLoaded
        // subscription.
        if (!GameDebugAccess::Instance()) GameDebugAccess::AutoSpawn();
    });
}

void InstallDebugLayerHooks() {
    platform::RuntimeInitialize::Register(platform::RuntimeInitializeLoadType::BeforeSceneLoad,
                                          GameDebugAccessBridge::Init);
    platform::RuntimeInitialize::Register(platform::RuntimeInitializeLoadType::BeforeSceneLoad,
                                          DebugGameplayBridge::Init);
    platform::RuntimeInitialize::Register(platform::RuntimeInitializeLoadType::AfterSceneLoad,
                                          GameDebugAccess::AutoSpawn);
}

} // namespace devtools
