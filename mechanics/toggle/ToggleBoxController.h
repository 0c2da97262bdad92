// A toggle box wears a lid that opens and closes: while it is closed the box cannot be played, and each play of
// another box flips it once the box is revealed. A lid may close only when the board keeps a playable box (the
// registry's self-lock rule); a magnet use that leaves no playable box opens a closed lid. Playing the toggle box
// itself ends the mechanic.
#pragma once

#include "foundation/conditions/ICondition.h"
#include "foundation/contracts/IInteractable.h"
#include "foundation/messaging/GameEvents.h"
#include "gameplay/core/DelayList.h"
#include "gameplay/level/IBoxEventSource.h"
#include "gameplay/registry/ToggleBoxLock.h"
#include "levels/data/CellData.h"
#include "mechanics/common/ConditionSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Event.h"

#include <memory>

namespace gameplay {
class BoxComponent;
}

namespace mechanics {

class ToggleBoxController;

// The lid's look: a two-tone lid over the box, shown closed or open; small while a cover holds the box.
class ToggleBoxVisual : public platform::Component {
public:
    bool Opened() const { return opened_; }
    bool Small() const { return small_; }
    void SetOpened(bool opened);
    void SetSmall(bool small);
    // Colours the lid from the box colour's entry (light top, dark rim).
    void ApplyLockedColours(const ToggleBoxSettings& settings, ItemTypesEnum itemType);

private:
    bool opened_ = true, small_ = false;
};

class ToggleBoxController final : public platform::Component,
                                  public Kettlevane::Essentials::ICondition,
                                  public gameplay::IToggleBoxLock,
                                  public gameplay::IBoxListener,
                                  public Kettlevane::Essentials::IInteractableOverride,
                                  public Kettlevane::Essentials::IConditionCollectionListener {
public:
    static constexpr const char* LogTag = "[ToggleBoxController] ";
    // Puts the toggle on the box (a component on the box's object, so it goes with the box).
    static ToggleBoxController* Create(gameplay::BoxComponent& box,
                                       const Tessaloop::LevelEditor::Data::ToggleBoxConditionData& data);

    gameplay::BoxComponent* Box() const { return box_.Get(); }
    ToggleBoxVisual* Visual() const { return visual_.Get(); }

    ::Kettlevane::Essentials::ConditionType ConditionType() const override {
        return ::Kettlevane::Essentials::ConditionType::ToggleBox;
    }
    ::Kettlevane::Essentials::ConditionState ConditionState() const override { return state_; }
    void Complete() override;
    void CompleteEarly() override { Complete(); }
    void Cleanup() override;

    bool IsToggleLocked() const override { return toggleLocked_; }
    bool IsMechanicActive() const override { return mechanicActive_; }
    gameplay::BoxComponent* ToggleBox() const override { return Box(); }

    bool ShouldOverride() override {
        return toggleLocked_ && state_ == ::Kettlevane::Essentials::ConditionState::Active;
    }
    void Interact(const platform::Vector3&) override;

    void OnBoxInteracted(gameplay::BoxComponent* played) override;
    void OnBoxFinishedSending(gameplay::BoxComponent*) override {}
    void OnConditionAdded(Kettlevane::Essentials::ICondition*) override {}
    void OnConditionRemoved(Kettlevane::Essentials::ICondition* condition) override;

    // Seconds a closed lid waits on a board with nothing else to play before it opens.
    static constexpr float StuckOpenSeconds = 1.5f;

protected:
    void OnDestroy() override { Cleanup(); }
    void Update() override;

private:
    void Setup(gameplay::BoxComponent& box, bool startsLocked);
    void OnRevealed();
    void OnUnrevealed();
    void OnPowerUpUsed(const Kettlevane::Essentials::GameEvents::PowerUpUsed& message);
    void BindPowerUpUsed(bool bind);
    void Refresh();
    void ApplyBoxColours();

    platform::Handle<gameplay::BoxComponent> box_;
    std::shared_ptr<const ToggleBoxSettings> settings_;
    platform::Handle<ToggleBoxVisual> visual_;
    bool toggleLocked_ = false, mechanicActive_ = false, busSubscribed_ = false, revealSubscribed_ = false,
         dealtColoursApplied_ = false;
    platform::EventToken revealedToken_ = 0, unrevealedToken_ = 0;
    float stuckSeconds_ = 0;
    ::Kettlevane::Essentials::ConditionState state_ = ::Kettlevane::Essentials::ConditionState::Active;
    gameplay::DelayList delays_;
};

} // namespace mechanics
