// Panels: group blockers over boxes that stay until enough customers have been filled. Each filled customer that
// counts sends a flying key from the customer to the panel; each key that arrives lowers the counter; the last one
// breaks the panel ("Destroy" and the fade at once, the boxes back revealDelay later, the destroy effect at
// DestroyFXDelay, the panel removed DestroyDelay after the boxes). Keys are sent only while those under way do not
// already cover the count. The coloured panel counts only customers of its colour and flies keys in it.
//
// A coloured panel whose key template is not a coloured-panel key cannot send a key: the customer counts at once
// (no key in flight), so the panel still breaks.
#pragma once

#include "foundation/conditions/ICondition.h"
#include "foundation/contracts/IKey.h"
#include "foundation/contracts/IPostBuildInitializable.h"
#include "gameplay/blockers/IBlockerController.h"
#include "gameplay/core/DelayList.h"
#include "gameplay/feedback/HapticsManager.h"
#include "gameplay/feedback/SoundManager.h"
#include "levels/board/BoardComponents.h"
#include "mechanics/flying/FlyingKeyController.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::render {
class MeshRenderer;
}
namespace gameplay {
class BoxComponent;
}
namespace Kettlevane::Essentials::GameEvents {
struct CustomerCompleted;
}

namespace mechanics {

struct PanelSettings {
    // Template (platform::Templates) of the key, a flying key.
    std::string KeyPrefab;
    platform::Vector3 HitVFXOffset{};
    float AlphaFadeDuration = 0.5f;
    float AlphaFadeDelay = 0.2f;
    gameplay::SoundManager::Clip HitSFX, DestroySFX;
    std::optional<gameplay::HapticTypes> HitHaptic, DestroyHaptic;
};

// A key flying to a coloured panel, in the panel's colour.
class ColoredPanelKey : public flying::FlyingKeyController {
public:
    void Initialize(Kettlevane::Essentials::ILock* targetLock, platform::Transform* targetTransform,
                    platform::Color colour);
    platform::Color Colour() const { return colour_; }

private:
    platform::Color colour_ = platform::Color::White();
};

template <class Base> class PanelControllerT : public Base,
                                               public Kettlevane::Essentials::ICondition,
                                               public Kettlevane::Essentials::ILock,
                                               public Kettlevane::Essentials::IPostBuildInitializable,
                                               public gameplay::IBlockerController {
public:
    // The remaining count as the panel's counter shows it.
    std::string CounterTxt;
    std::shared_ptr<const PanelSettings> Settings;
    std::vector<platform::Handle<gameplay::BoxComponent>> Boxes;
    platform::Handle<platform::SceneObject> DestroyFX;
    float revealDelay = 0.22f;
    float DestroyFXDelay = 0.33f;
    float DestroyDelay = 0.78f;
    std::vector<platform::Handle<platform::render::MeshRenderer>> FadeRenderers;
    // Raised when a key arrives and the panel stands ("Feedback"), and when it breaks ("Destroy").
    platform::Event<> OnFeedback, OnDestroyStarted;

    int InFlightKeys() const { return inFlightKeys_; }
    // The spawners under the panel that hold it as a condition.
    const std::vector<platform::Handle<platform::Component>>& Spawners() const { return spawners_; }

    Kettlevane::Essentials::ConditionState ConditionState() const override { return state_; }
    void Complete() override { StartCompletion(); }
    void CompleteEarly() override { StartCompletion(); }
    void Cleanup() override {}
    bool IsLocked() override { return this->CustomerCount > 0; }
    void Unlock() override;
    void PostBuildInitialize() override;

    Kind BlockerKind() const override { return Kind::Panel; }
    void SetUpBoxes() override;
    void Initialize() override;
    void SetCounter() { CounterTxt = std::to_string(this->CustomerCount); }
    void OnCustomerFilled(const Kettlevane::Essentials::GameEvents::CustomerCompleted& message);

protected:
    void Awake() override;
    void OnDestroy() override;
    virtual bool ShouldCountCustomer(const Kettlevane::Essentials::GameEvents::CustomerCompleted& message) const {
        (void)message;
        return true;
    }
    // Sends one key from the customer; false when no key could be sent.
    virtual bool SpawnFeedback(platform::Vector3 from);
    void SendKey(flying::FlyingKeyController& key);

private:
    void LockBox(gameplay::BoxComponent& box);
    static bool IsSpawner(const platform::Component& component);
    // One customer counted: the counter drops, and the panel breaks at 0.
    void Count();
    void StartCompletion();
    void UnlockBoxes();

    Kettlevane::Essentials::ConditionState state_ = Kettlevane::Essentials::ConditionState::Active;
    int inFlightKeys_ = 0;
    std::vector<platform::Handle<platform::Component>> spawners_;
    bool bound_ = false;
    gameplay::DelayList delays_;
};

class PanelController : public PanelControllerT<levels::board::PanelControllerBase> {
public:
    Kettlevane::Essentials::ConditionType ConditionType() const override {
        return Kettlevane::Essentials::ConditionType::Panel;
    }
};

class ColoredPanelController : public PanelControllerT<levels::board::ColoredPanelControllerBase> {
public:
    Kettlevane::Essentials::ConditionType ConditionType() const override {
        return Kettlevane::Essentials::ConditionType::ColorPanel;
    }
    platform::Color FeedbackColor() const;

protected:
    bool ShouldCountCustomer(const Kettlevane::Essentials::GameEvents::CustomerCompleted& message) const override;
    bool SpawnFeedback(platform::Vector3 from) override;
};

extern template class PanelControllerT<levels::board::PanelControllerBase>;
extern template class PanelControllerT<levels::board::ColoredPanelControllerBase>;

} // namespace mechanics
