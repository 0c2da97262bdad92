// What the board's playable-box tests need of a toggle box's lid: the toggle box mechanic implements it on its
// condition, so that the registry and the reachability predictions can skip a box whose lid is closed.
#pragma once

#include "foundation/conditions/ICondition.h"

namespace gameplay {

class BoxComponent;

class IToggleBoxLock {
public:
    virtual ~IToggleBoxLock() = default;
    // The lid is closed: the box cannot be played.
    virtual bool IsToggleLocked() const = 0;
    // The box is revealed and its lid flips with plays elsewhere.
    virtual bool IsMechanicActive() const = 0;
    virtual BoxComponent* ToggleBox() const = 0;
    // The box's first unfinished toggle condition, or none.
    static IToggleBoxLock* Of(BoxComponent* box);
    // The box holds an unfinished toggle condition whose lid is closed.
    static bool IsLocked(BoxComponent* box);
};

} // namespace gameplay
