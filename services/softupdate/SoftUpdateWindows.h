// The three soft-update windows: the update prompt (with an optional reward bubble and, unless the update is forced,
// a close button), the reward for having left a broken version, and the broken-version warning.
#pragma once

#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/tasks/Task.h"
#include "shell/windows/Window.h"

#include <string>

namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui
namespace shell {
class Translator;
}
namespace persistence {
class CoinBurster;
}

namespace services {

class SoftUpdateService;

// Without a service the window still opens, but StartShowProcess leaves the widgets as they are.
class SoftUpdateWindow : public Kettlevane::Windows::Window {
public:
    // Localization keys for the description; StartShowProcess picks this one when the reward
    // amount is above 0 and the other one otherwise.
    static constexpr const char* DescriptionWithRewardKey = "ForceUpdate_description2";
    static constexpr const char* DescriptionNoRewardKey = "ForceUpdate_description_noReward";

    platform::Handle<platform::ui::Button> updateNowButton;
    platform::Handle<platform::SceneObject> closeButton;
    platform::Handle<platform::SceneObject> rewardBubble;
    platform::Handle<platform::ui::Text> rewardAmountText;
    platform::Handle<shell::Translator> descriptionTranslator;

    // Stores a plain pointer without taking ownership, so the service must outlive its use here.
    // Call it before the window is shown, since StartShowProcess reads the service.
    void Construct(SoftUpdateService* service) { _service = service; }
    void OnUpdateNowPressed();
    bool HasReward() const { return _hasReward; }

protected:
    void OnAwake() override;
    void StartShowProcess() override;
    void BeforeClosing() override;

private:
    SoftUpdateService* _service = nullptr;
    // Refreshed by StartShowProcess when a service is set, so HasReward() is meaningful only after
    // that.
    bool _hasReward = false;
    std::string _targetVersion;
    bool _didPressUpdate = false;
};

class SoftUpdateRewardWindow : public Kettlevane::Windows::Window {
public:
    platform::Handle<platform::ui::Button> claimButton;
    platform::Handle<platform::ui::Text> rewardAmountText;

    // Either pointer may be null: without the service nothing is granted, and without the burster
    // no coins fly. Neither is owned.
    void Construct(SoftUpdateService* service, persistence::CoinBurster* coinBurster) {
        _service = service;
        _coinBurster = coinBurster;
    }
    void OnClaimPressed();

protected:
    void OnAwake() override;
    void StartShowProcess() override;
    void BeforeClosing() override;

private:
    // Started by OnClaimPressed and left to finish on its own; it must handle its own exceptions.
    platform::Task<void> GrantAndClose();

    SoftUpdateService* _service = nullptr;
    persistence::CoinBurster* _coinBurster = nullptr;
    // Set at the press, before the grant completes. It blocks repeated claims and keeps
    // BeforeClosing from reporting the popup a second time.
    bool _didClaim = false;
};

// Needs no service: its button just reports the action and closes the window.
class SoftUpdateErrorWindow : public Kettlevane::Windows::Window {
public:
    platform::Handle<platform::ui::Button> gotItButton;

protected:
    void OnAwake() override;
};

} // namespace services
