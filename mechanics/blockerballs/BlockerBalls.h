// Blocker balls: a box launches, in some of its slots, blocker balls instead of balls of its colour. No customer
// takes them, so they sit on the dock and take room there, until every blocker ball of the level has arrived and the
// level's blocker-balls condition (gameplay::BlockerBallsController) takes them all off together.
//
// The level file carries the box's condition record ({"Type": "BlockerBalls", "BallsAmount": 3}); Install() teaches
// the board to build the box's condition from it. The condition takes over the look and the creation of its slots
// through the box's ball overrides, and registers the box with the level handler when the box is first set up,
// before the level works out its customers (a blocker box counts two customers, not three).
#pragma once

#include "foundation/conditions/ConditionsSettingsContainer.h"
#include "foundation/conditions/ICondition.h"
#include "gameplay/ball/BallComponent.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/registry/TessaloopConditionsExtensions.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <memory>
#include <string>

namespace mechanics::blockerballs {

// The ball spawned in a blocker slot; it adds nothing to a ball.
class BlockerBall : public gameplay::BallComponent {};

class BlockerBallsLocalSettings : public Kettlevane::Essentials::IConditionSettings {
public:
    static constexpr const char* DefaultBlockerBallPrefab = "Mechanics/BlockerBall";
    // Template (platform::Templates) of the blocker ball; it should carry a BlockerBall.
    std::string BlockerBallPrefab = DefaultBlockerBallPrefab;
    // Blocker slots are the box's last slots rather than its first.
    bool FromLastIndexes = true;

    Kettlevane::Essentials::ConditionType ConditionType() const override {
        return Kettlevane::Essentials::ConditionType::BlockerBalls;
    }
};

class BlockerBallsBox : public platform::Component,
                        public Kettlevane::Essentials::ICondition,
                        public gameplay::IBallSetupOverride,
                        public gameplay::IBallSpawnOverride {
public:
    // Adds the condition to the box's object with its count and settings (the level's, else the defaults).
    static BlockerBallsBox* Create(gameplay::BoxComponent& box, int ballsAmount,
                                   std::shared_ptr<const BlockerBallsLocalSettings> settings);

    gameplay::BoxComponent* Box() const { return box_.Get(); }
    int BallsAmount() const { return ballsAmount_; }
    const BlockerBallsLocalSettings& LocalSettings() const { return *settings_; }
    // Whether the slot launches a blocker ball, by the box's current ball count.
    bool IsBlockerSlot(int ballIndex) const;

    Kettlevane::Essentials::ConditionType ConditionType() const override {
        return Kettlevane::Essentials::ConditionType::BlockerBalls;
    }
    Kettlevane::Essentials::ConditionState ConditionState() const override { return state_; }
    void Complete() override { state_ = Kettlevane::Essentials::ConditionState::Completed; }
    void CompleteEarly() override { Complete(); }
    void Cleanup() override {}

    bool TryOverrideBallSetup(int ballIndex) override;
    bool TryOverrideBallSpawn(int ballIndex, gameplay::BallComponent*& ball, platform::Vector3 position) override;

private:
    platform::Handle<gameplay::BoxComponent> box_;
    int ballsAmount_ = 0;
    std::shared_ptr<const BlockerBallsLocalSettings> settings_;
    Kettlevane::Essentials::ConditionState state_ = Kettlevane::Essentials::ConditionState::Active;
};

// Registers how a box's blocker-balls record becomes its condition (idempotent).
void Install();

} // namespace mechanics::blockerballs
