// Process-wide registry of every live box and the test whether any box on the board can still be played.
#pragma once

#include "platform/core/Handle.h"

#include <vector>

namespace gameplay {

class BoxComponent;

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

private:
    static inline std::vector<platform::Handle<BoxComponent>> allBoxes_;
};

} // namespace gameplay
