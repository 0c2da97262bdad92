// The controller of a group blocker (a key lock, a pin, a crate or a panel) as the box lock component on the same
// object reaches it: the controller locks the boxes under the blocker as a board condition and runs its own opening
// sequence. The board mechanics implement it; the lock component only forwards.
#pragma once

namespace gameplay {

class IBlockerController {
public:
    enum class Kind { Lock, Panel, Pin, Crate };

    virtual ~IBlockerController() = default;
    virtual Kind BlockerKind() const = 0;
    // Collects the boxes under the blocker's collider.
    virtual void SetUpBoxes() = 0;
    // Locks the collected boxes; the condition becomes active.
    virtual void Initialize() = 0;
    // Starts the opening sequence, only while the condition is active.
    virtual void Complete() = 0;
};

// A blocker that counts planks (the crate): the level's count is handed over before Initialize.
class IPlankCount {
public:
    virtual ~IPlankCount() = default;
    virtual void SetPlanksCount(int count) = 0;
};

} // namespace gameplay
