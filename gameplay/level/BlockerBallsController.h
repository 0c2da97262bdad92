// The level-wide blocker-balls condition: the boxes whose balls include blocker balls register with it, so that the
// level handler can tell them apart (their customers take two colours' worth of balls, not three). It counts the
// blocker balls that take a dock place, and once every blocker ball of the level has arrived it takes them all off
// the dock together half a second later, the last arrived first.
#pragma once

#include "foundation/conditions/ICondition.h"
#include "gameplay/core/DelayList.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <vector>

namespace gameplay {

class BallComponent;
class BoxComponent;
class DockHandler;
class LevelHandler;

class BlockerBallsController : public Kettlevane::Essentials::ICondition {
public:
    static constexpr int BlockerBallsPerBox = 3;
    static constexpr float RemoveDelaySeconds = 0.5f;

    explicit BlockerBallsController(LevelHandler* level);
    ~BlockerBallsController() override;
    BlockerBallsController(const BlockerBallsController&) = delete;
    BlockerBallsController& operator=(const BlockerBallsController&) = delete;

    Kettlevane::Essentials::ConditionType ConditionType() const override {
        return Kettlevane::Essentials::ConditionType::BlockerBalls;
    }
    Kettlevane::Essentials::ConditionState ConditionState() const override { return state_; }
    // Both start the removal of the blocker balls on the dock, whatever the state.
    void Complete() override { StartCompletion(); }
    void CompleteEarly() override { StartCompletion(); }
    void Cleanup() override {}

    // Registers a box once (a second registration adds nothing); none is ignored. `ballsAmount` is the box's count
    // of blocker balls, added to the level's total.
    void RegisterBox(BoxComponent* box, int ballsAmount = 0);
    bool HasBox(const BoxComponent* box) const;
    LevelHandler* Level() const { return level_.Get(); }
    int TotalBlockerBallsInLevel() const { return total_; }
    int BlockerBallsInDock() const { return static_cast<int>(inDock_.size()); }

private:
    void OnBallEnteredDock(BallComponent* ball);
    void StartCompletion();
    void RemoveFromDock();

    platform::Handle<LevelHandler> level_;
    platform::Handle<DockHandler> dock_;
    platform::EventToken dockToken_{};
    bool subscribed_ = false;
    std::vector<platform::Handle<BoxComponent>> boxes_;
    int total_ = 0;
    std::vector<platform::Handle<BallComponent>> inDock_;
    DelayList delays_;
    Kettlevane::Essentials::ConditionState state_ = Kettlevane::Essentials::ConditionState::Active;
};

} // namespace gameplay
