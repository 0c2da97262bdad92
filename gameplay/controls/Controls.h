// Turns a tap on the board into an interaction with the tapped element. Taps are ignored while the level is lost,
// for a short time after some interface actions, and while any board sequence holds a disable token: the disable
// is counted per holder, so one sequence ending cannot let taps through in the middle of another.
#pragma once

#include "foundation/contracts/IInteractable.h"
#include "foundation/messaging/GameEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"

#include <cstdint>
#include <functional>

namespace platform {
class Collider;
namespace render {
class Camera;
}
} // namespace platform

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

// A disable token kept by a component: a copy (a component cloned from a template) holds nothing.
class HeldControlsDisable {
public:
    HeldControlsDisable() = default;
    HeldControlsDisable(const HeldControlsDisable&) {}
    HeldControlsDisable& operator=(const HeldControlsDisable&) { return *this; }
    HeldControlsDisable& operator=(ControlsDisableToken&& token) {
        token_ = std::move(token);
        return *this;
    }
    void Release() { token_.Release(); }
    bool Held() const { return token_.Held(); }

private:
    ControlsDisableToken token_;
};

class Controls : public platform::Component {
public:
    // True while at least one disable token is held.
    bool ControlsDisabled() const { return disableHolders_ > 0; }
    ControlsDisableToken AcquireDisable() { return ControlsDisableToken(this); }
    void SetUIPreventTimer(float timer) { uiPreventTimer_ = timer; }
    // Answers whether the interface lies under the pointer this frame (the interface toolkit plugs in here).
    std::function<bool()> IsPointerOverInterface;

    // The element a 3D ray from the camera through the pointer hits first on the interactable layers, with the hit
    // point in `hitPoint` (the zero vector when nothing is hit); none when the hit object is not interactable.
    Kettlevane::Essentials::IInteractable* TryGetInteractable(platform::Vector3& hitPoint) const;
    void HandleInteractable(Kettlevane::Essentials::IInteractable* interactable, platform::Vector3 hitPoint);
    // The collider of the coloured box under the pointer (the ray's hits on the box layer in query order, at most
    // TestHitCapacity of them; boxes without colour and helper boxes are passed over), or none.
    platform::Collider* TestHit();
    static constexpr int TestHitCapacity = 10;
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

    // The ray from the camera through the pointer; false when the scene has no camera.
    bool PointerRay(platform::Ray& ray) const;

    // The camera taps are cast from: the main camera, else any camera of the scene (taken again when it is gone).
    platform::Handle<platform::render::Camera> cam_;
    bool failed_ = false;
    float uiPreventTimer_ = 0;
    int disableHolders_ = 0;
    bool tapDown_ = false;
    bool firstInput_ = false;
    platform::RaycastHit testHits_[TestHitCapacity];
};

} // namespace gameplay
