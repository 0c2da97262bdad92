// A box frozen in ice: it cannot be revealed or played until the ice breaks. Each play of a neighbouring box costs
// the ice one point (2 by default); at zero it breaks, and after the breaking time the box is revealed. It breaks at
// once when the iced box itself is launched, and when no playable box is left around it and no tunnel or elevator
// next to it can still bring one. Taps on an iced box are swallowed.
#pragma once

#include "foundation/conditions/ICondition.h"
#include "foundation/contracts/IInteractable.h"
#include "gameplay/core/DelayList.h"
#include "gameplay/level/IBoxEventSource.h"
#include "mechanics/common/ConditionSettings.h"
#include "mechanics/common/HealthCondition.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <functional>
#include <memory>
#include <string>

namespace gameplay {
class BoxComponent;
}

namespace mechanics {

// The ice's look: a cracked overlay, one more crack per lost point; it shatters when the ice breaks.
class IceBoxVisual : public platform::Component {
public:
    // The cracks shown (lost points) and whether the ice is breaking.
    int CracksShown() const { return cracks_; }
    bool Breaking() const { return breaking_; }
    void Show(int health, int maxHealth, bool breaking);

private:
    int cracks_ = 0;
    bool breaking_ = false;
};

class IceBoxController final : public platform::Component,
                               public HealthCondition,
                               public gameplay::IBoxListener,
                               public Kettlevane::Essentials::IInteractableOverride,
                               public Kettlevane::Essentials::IConditionCollectionListener {
public:
    // Spawner mechanics answer whether one of them next to `box` can still bring a box (a side tunnel that holds
    // boxes, an elevator not yet done); the dead-end rule asks every registered answer.
    using NeighbourSpawnerRule = std::function<bool(const gameplay::BoxComponent& box)>;
    static int AddNeighbourSpawnerRule(NeighbourSpawnerRule rule);
    static void RemoveNeighbourSpawnerRule(int id);

    // Puts ice on the box (a component on the box's object, so it goes with the box).
    static IceBoxController* Create(gameplay::BoxComponent& box);

    gameplay::BoxComponent* Box() const { return box_.Get(); }
    std::shared_ptr<const IceBoxSettings> Settings() const { return settings_; }
    IceBoxVisual* Visual() const { return visual_.Get(); }

    ::Kettlevane::Essentials::ConditionType ConditionType() const override {
        return ::Kettlevane::Essentials::ConditionType::IceBox;
    }
    void Complete() override { UpdateHealth(-Health()); }
    void CompleteEarly() override;
    void Cleanup() override;

    bool ShouldOverride() override { return ConditionState() != ::Kettlevane::Essentials::ConditionState::Completed; }
    void Interact(const platform::Vector3&) override {}

    void OnBoxInteracted(gameplay::BoxComponent* box) override;
    void OnBoxFinishedSending(gameplay::BoxComponent*) override {}
    void OnConditionAdded(Kettlevane::Essentials::ICondition* condition) override;
    void OnConditionRemoved(Kettlevane::Essentials::ICondition* condition) override;

protected:
    void OnDestroy() override { Cleanup(); }
    void OnHealthUpdated() override;
    void OnHealthDepleted() override;

private:
    void Setup(gameplay::BoxComponent& box);
    void ApplyDeadEndRule();
    void StartCompletion();
    void EndCompletion();
    bool NeighbourSpawnerCanBring() const;

    platform::Handle<gameplay::BoxComponent> box_;
    std::shared_ptr<const IceBoxSettings> settings_;
    platform::Handle<IceBoxVisual> visual_;
    gameplay::DelayList delays_;
};

} // namespace mechanics
