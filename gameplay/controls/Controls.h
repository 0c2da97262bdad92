// Turns a tap on the board into an interaction with the tapped element. Taps are ignored while the level is lost,
// for a short time after some interface actions, and while any board sequence holds a disable token: the disable
// is counted per holder, so one sequence ending cannot let taps through in the middle of another.
#pragma once

#include "foundation/contracts/IInteractable.h"
#include "foundation/messaging/GameEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <functional>

namespace gameplay {

class Controls;

// Held by a board sequence while taps must not reach the board; releasing (or destroying) it gives the hold back.
class ControlsDisableToken {
public:
    ControlsDisableToken() = default;
    ControlsDisableToken(ControlsDisableToken&& other) noexcept;
    ControlsDisableToken& operator=(ControlsDisableToken&& other) noexcept;
    ControlsDisableToken(const ControlsDisableToken&) = delete;
    ControlsDisableToken& operator=(const ControlsDisableToken&) = delete;
    ~ControlsDisableToken() { Release(); }
    void Release();
    bool Held() const { return held_; }

private:
    friend class Controls;
    explicit ControlsDisableToken(Controls* controls);
    platform::Handle<Controls> controls_;
    bool held_ = false;
};

class Controls : public platform::Component {
public:
    // True while at least one disable token is held.
    bool ControlsDisabled() const { return disableHolders_ > 0; }
    ControlsDisableToken AcquireDisable() { return ControlsDisableToken(this); }
    void SetUIPreventTimer(float timer) { uiPreventTimer_ = timer; }
    // Answers whether the interface lies under the pointer this frame (the interface toolkit plugs in here).
    std::function<bool()> IsPointerOverInterface;

    Kettlevane::Essentials::IInteractable* TryGetInteractable(platform::Vector3& hitPoint) const;
    void HandleInteractable(Kettlevane::Essentials::IInteractable* interactable, platform::Vector3 hitPoint);
    // The element under a world point (the board's boxes), or none.
    static Kettlevane::Essentials::IInteractable* InteractableAt(platform::Vector3 world);
    bool FirstInput() const { return firstInput_; }
    // Seconds since 1970 of the level's first interaction, also written to the saved progression.
    std::uint32_t LevelStarted = 0;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    friend class ControlsDisableToken;
    void OnFailed(const Kettlevane::Essentials::GameEvents::Failed&) { failed_ = true; }
    void OnRevive(const Kettlevane::Essentials::GameEvents::Revive&) { failed_ = false; }
    void OnLevelInitialized(const Kettlevane::Essentials::GameEvents::LevelInitialized&) { firstInput_ = false; }
    void MarkLevelAsStarted();

    bool failed_ = false;
    float uiPreventTimer_ = 0;
    int disableHolders_ = 0;
    bool tapDown_ = false;
    bool firstInput_ = false;
};

} // namespace gameplay
