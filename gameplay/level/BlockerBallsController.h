// The level-wide blocker-balls condition: the boxes whose balls include blocker balls register with it, so that the
// level handler can tell them apart (their customers take two colours' worth of balls, not three). The blocker
// mechanic builds its balls and their release on it.
#pragma once

#include "foundation/conditions/ICondition.h"
#include "platform/core/Handle.h"

#include <vector>

namespace gameplay {

class BoxComponent;
class LevelHandler;

class BlockerBallsController : public Kettlevane::Essentials::ICondition {
public:
    explicit BlockerBallsController(LevelHandler* level);

    Kettlevane::Essentials::ConditionType ConditionType() const override {
        return Kettlevane::Essentials::ConditionType::BlockerBalls;
    }
    Kettlevane::Essentials::ConditionState ConditionState() const override { return state_; }
    void Complete() override { state_ = Kettlevane::Essentials::ConditionState::Completed; }
    void CompleteEarly() override { Complete(); }
    void Cleanup() override { boxes_.clear(); }

    // Registers a box once; none is ignored.
    void RegisterBox(BoxComponent* box);
    bool HasBox(const BoxComponent* box) const;
    LevelHandler* Level() const { return level_.Get(); }

private:
    platform::Handle<LevelHandler> level_;
    std::vector<platform::Handle<BoxComponent>> boxes_;
    Kettlevane::Essentials::ConditionState state_ = Kettlevane::Essentials::ConditionState::Active;
};

} // namespace gameplay
