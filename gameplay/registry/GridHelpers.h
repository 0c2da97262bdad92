// Process-wide registry of every live box and the test whether any box on the board can still be played.
#pragma once

#include "platform/core/Handle.h"

#include <vector>

namespace gameplay {

class BoxComponent;
class IToggleBoxLock;

class GridHelpers {
public:
    static void ResetStatics();
    // May hold destroyed boxes until they unregister.
    static const std::vector<platform::Handle<BoxComponent>>& AllBoxes() { return allBoxes_; }
    static void Register(BoxComponent* box);
    static void Unregister(BoxComponent* box);
    // Empties `destination` and appends every registered box that still exists, in registration order.
    static void CopyAllRegisteredBoxesTo(std::vector<BoxComponent*>* destination);
    static std::vector<BoxComponent*> CopyAllRegisteredBoxesToNewArray();
    static bool HasPlayableBox(const std::vector<BoxComponent*>* excludeBoxes = nullptr);
    // The per-move record of the toggle boxes: a move starts whenever a call names a played box other than the last
    // one (none counts as a box too). A flip is recorded for the move; a toggle may close its own lid when another
    // toggle that flipped in this move is now open, when another box stays playable, or when playing the played box
    // is predicted to leave progress without the toggle's own box.
    static void ToggleBoxUpdatedFromLastMove(IToggleBoxLock* toggle, BoxComponent* playedBox);
    static bool CanToggleBoxSelfLock(IToggleBoxLock* toggle, BoxComponent* playedBox);

private:
    static void StartMoveRecord(BoxComponent* playedBox);
    static inline std::vector<platform::Handle<BoxComponent>> allBoxes_;
    static inline BoxComponent* lastPlayedBox_ = nullptr;
    static inline bool moveRecordStarted_ = false;
    static inline std::vector<IToggleBoxLock*> updatedTogglesFromLastMove_;
};

} // namespace gameplay
