// The scene's registry of live balls; answers the balls still in play (neither on the dock nor in a customer).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace gameplay {

class BallComponent;

class BallManager : public platform::Component {
public:
    static BallManager* Instance() { return instance_.Get(); }

    void RegisterBall(BallComponent* ball);
    void UnregisterBall(BallComponent* ball);
    // Refills and answers the same list on every call: use it before the next call.
    const std::vector<BallComponent*>& GetBallsInPlayNonAlloc();
    std::vector<BallComponent*> AllBalls() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline platform::Handle<BallManager> instance_;
    std::vector<platform::Handle<BallComponent>> ballsList_;
    std::vector<BallComponent*> cachedBallsInPlay_;
};

} // namespace gameplay
