// The scene's registry of live balls; answers the balls still in play (neither on the dock nor in a customer).
// It also keeps the board's ball ledger: every ball made is registered, and every ball that goes is counted by how
// it went: served (it was in a customer), removed (a rule took it through RemoveBall), or vanished (neither: a
// fault). A rule that destroys balls must go through RemoveBall, so that made = live + served + removed.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SingleInstance.h"

#include <vector>

namespace gameplay {

class BallComponent;

class BallManager : public platform::Component, public platform::SingleInstance<BallManager> {
public:
    void RegisterBall(BallComponent* ball);
    void UnregisterBall(BallComponent* ball);
    // Refills and answers the same list on every call: use it before the next call.
    const std::vector<BallComponent*>& GetBallsInPlayNonAlloc();
    std::vector<BallComponent*> AllBalls() const;
    template <typename Fn> void ForEachBall(Fn fn) const {
        for (const auto& h : ballsList_)
            if (BallComponent* b = h.Get()) fn(b);
    }

    // Destroys a ball a rule takes off the board for good (after `delay` seconds), counted as removed.
    static void RemoveBall(BallComponent* ball, float delay = 0);
    struct Ledger {
        int Made = 0, Served = 0, Removed = 0, Vanished = 0;
    };
    const Ledger& Counts() const { return ledger_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<platform::Handle<BallComponent>> ballsList_;
    std::vector<BallComponent*> cachedBallsInPlay_;
    Ledger ledger_;
};

} // namespace gameplay
