// A removable pillar: a bar lying across a row or column of boxes from a cell of its own, `Size` cells long. Covered
// boxes cannot be revealed or played. Each box played next to the part still standing costs it one point; it
// shrinks back towards its base by one cell and frees the farthest box it still held. At zero it goes and frees the
// rest. Its health is one condition shared by every covered box.
#pragma once

#include "foundation/contracts/IInteractable.h"
#include "foundation/contracts/IPostBuildInitializable.h"
#include "gameplay/core/DelayList.h"
#include "gameplay/level/IBoxEventSource.h"
#include "levels/board/BoardComponents.h"
#include "mechanics/common/ConditionSettings.h"
#include "mechanics/common/HealthCondition.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

#include <memory>
#include <vector>

namespace gameplay {
class BoxComponent;
}

namespace mechanics {

class RemovablePillarController;

// The stalk's look: a bar from the base along the growth direction, as long as the health.
class RemovablePillarVisual : public platform::Component {
public:
    void Show(int health, bool animated);
    // Lost points shown as a flash; the bar's length in cells and the number of flashes played.
    float ShownLength() const { return length_; }
    int Activations() const { return activations_; }
    void PlayDestroy();

private:
    float length_ = 0;
    int activations_ = 0;
};

class RemovablePillarHealth final : public HealthCondition, public Kettlevane::Essentials::IInteractableOverride {
public:
    explicit RemovablePillarHealth(RemovablePillarController& controller, int size);
    ::Kettlevane::Essentials::ConditionType ConditionType() const override {
        return ::Kettlevane::Essentials::ConditionType::RemovablePillar;
    }
    void Complete() override { UpdateHealth(-Health()); }
    void CompleteEarly() override { Complete(); }
    void Cleanup() override {}
    bool ShouldOverride() override { return ConditionState() != ::Kettlevane::Essentials::ConditionState::Completed; }
    void Interact(const platform::Vector3&) override {}
    using HealthCondition::SetState;

protected:
    void OnHealthUpdated() override;
    void OnHealthDepleted() override;

private:
    RemovablePillarController& controller_;
};

class RemovablePillarController final : public levels::board::RemovablePillarControllerBase,
                                        public gameplay::IBoxListener,
                                        public Kettlevane::Essentials::IPostBuildInitializable {
public:
    static constexpr float CellSize = 1.5f;

    std::shared_ptr<const RemovablePillarSettings> settings;
    platform::Handle<RemovablePillarVisual> pillarVisual;

    void Initialize(Kettlevane::Essentials::WorldDirections growthDirection, int size) override;
    void PostBuildInitialize() override;
    void OnBoxInteracted(gameplay::BoxComponent* box) override;
    void OnBoxFinishedSending(gameplay::BoxComponent*) override {}

    RemovablePillarHealth* Health() const { return health_.get(); }
    const std::vector<platform::Handle<gameplay::BoxComponent>>& CoveredBoxes() const { return covered_; }
    // The growth direction's unit vector; cell k of the stalk lies at position + direction x 1.5 x k.
    platform::Vector3 Direction() const;
    platform::Vector3 CellPosition(int k) const;
    // The stalk index of a position: its projection on the direction in cells, rounded half to even.
    int StalkIndex(platform::Vector3 position) const;
    // Whether a box at `position` lies on cells 1..Size of the stalk.
    bool OnStalk(platform::Vector3 position) const;

    void UpdateCoveredBoxesByHealth();
    void OnCompletionStarted();

protected:
    void OnDestroy() override;

private:
    void Release(gameplay::BoxComponent* box);
    void ScheduleRelease(gameplay::BoxComponent* box);

    // Shared so that the template stays copyable; each built pillar makes its own in Initialize.
    std::shared_ptr<RemovablePillarHealth> health_;
    std::vector<platform::Handle<gameplay::BoxComponent>> covered_;
    gameplay::DelayList delays_;
    bool registered_ = false;
};

} // namespace mechanics
