// What the loss test asks of a booster on the board: whether its effect is running now.
#pragma once

#include <string>

namespace gameplay {

class IBoosterState {
public:
    virtual ~IBoosterState() = default;
    virtual bool PowerUpInUse() const = 0;
    virtual std::string BoosterName() const = 0;
};

} // namespace gameplay
